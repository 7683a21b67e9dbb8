#pragma once
// What a finished story reports to the one who started it.
class ADVOverParam {
public:
    int StoryId = 0;       // 0 the opening story, -1 a test play
    int Category = 0;      // the story master row's category; -1 for a test play
    bool IsFirstPlay = true;  // false for a replay
};
