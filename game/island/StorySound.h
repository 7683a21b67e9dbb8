#pragma once
// The sound service as stories use it.
class StorySound {
public:
    static float MusicVolume();
    static float EffectVolume();
    static void PlayMapMusic(bool restart);
    static void StopMusic();
};
