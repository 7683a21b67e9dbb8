/*
 * Gives stories access to SoundManager without ever creating it. Every call goes through Sound(),
 * which is null while no manager exists: the volumes then read as full (1.0) and playing, stopping
 * and logging do nothing.
 */
#include "game/island/StorySound.h"

#include "game/framework/fx/SoundManager.h"

namespace {
SoundManager* Sound() { return SoundManager::IsExistNoCreate() ? SoundManager::Instance() : nullptr; }
}  // namespace

float StorySound::MusicVolume() { return Sound() ? Sound()->BGMVolume : 1.0f; }

float StorySound::EffectVolume() { return Sound() ? Sound()->SEVolume : 1.0f; }

void StorySound::PlayMapMusic(bool restart) {
    if (SoundManager* s = Sound()) s->PlayBGM(BGM::Map, restart);
}

// Stopping is a change of track to BGM::None.
void StorySound::StopMusic() {
    if (SoundManager* s = Sound()) s->PlayBGM(BGM::None, false);
}

// Only writes to the log, and only while IsLog is on; commands without a case here leave no entry.
void StorySound::LogSound(engine::vn::AdvCommandType command, const std::string& key) {
    SoundManager* s = Sound();
    if (!s || !s->IsLog) return;
    using engine::vn::AdvCommandType;
    switch (command) {
        case AdvCommandType::Bgm: s->LogSound("PlayBGM", key); break;
        case AdvCommandType::StopBgm: s->LogSound("StopBGM", key); break;
        case AdvCommandType::Ambience: s->LogSound("PlayAmbience", key); break;
        case AdvCommandType::StopAmbience: s->LogSound("StopAmbience", key); break;
        case AdvCommandType::Se: s->LogSound("PlaySE", key); break;
        case AdvCommandType::Voice: s->LogSound("PlayVoice", key); break;
        default: break;
    }
}
