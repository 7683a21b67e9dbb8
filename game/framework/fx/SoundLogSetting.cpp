#include "game/framework/fx/SoundLogSetting.h"

#include "game/framework/fx/SoundManager.h"

LUMORA_REGISTER(SoundLogSetting);

namespace {
// The setting of the scene loaded last; a scene that goes takes its log with it unless
// the next scene has already set its own.
engine::Ref<SoundLogSetting> g_active;
}  // namespace

void SoundLogSetting::Awake() {
    if (!Allowed()) return;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->IsLog = IsLog;
    g_active = this;
}

void SoundLogSetting::OnDestroy() {
    if (g_active.get() != this) return;
    g_active.Reset();
    if (SoundManager::IsExistNoCreate())
        if (SoundManager* sound = SoundManager::Instance()) sound->IsLog = false;
}
