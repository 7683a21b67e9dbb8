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

void StorySound::StopMusic() {
    if (SoundManager* s = Sound()) s->PlayBGM(BGM::None, false);
}
