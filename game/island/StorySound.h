#pragma once
// The sound service as stories use it. Kept in its own unit: the sound service's header
// and the cat master's header both declare a CatVoice, so no file may include both.
class StorySound {
public:
    static float MusicVolume();
    static float EffectVolume();
    static void PlayMapMusic(bool restart);
    static void StopMusic();
};
