#pragma once
// The sound service as stories use it.
#include "engine/vn/AdvCommand.h"

#include <string>

class StorySound {
public:
    // The story engine's sounds in the sound log, as the game's own are logged.
    static void LogSound(engine::vn::AdvCommandType command, const std::string& key);
    static float MusicVolume();
    static float EffectVolume();
    static void PlayMapMusic(bool restart);
    static void StopMusic();
};
