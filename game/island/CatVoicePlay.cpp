/*
 * Voices a cat when it is tapped, then ignores further taps until Update has run the cooldown
 * down.
 */
#include "game/island/CatVoicePlay.h"

#include "engine/core/Time.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/util/THelper.h"
#include "game/island/Character.h"

LUMORA_REGISTER(CatVoicePlay);

void CatVoicePlay::Update() {
    const Character* c = chara.get();
    // A paused character's cooldown stands still too.
    if (c && c->IsPauseUpdate) return;
    if (nowVoiceCooldown > 0) nowVoiceCooldown -= engine::Time::deltaTime();
}

void CatVoicePlay::VoicePlay() {
    if (THelper::IsPointerOverGameObject() || nowVoiceCooldown > 0) return;
    const Character* c = chara.get();
    if (c && c->MasterData)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCatVoice(static_cast<CatVoice>(c->VoicePattern()));
    // Starts even if no master row or sound manager was there to give a voice.
    nowVoiceCooldown = voiceCooldown;
}
