/*
 * Init hashes aniName once, so the name must be set before it; Play restarts that state from time
 * 0 and skips a missing animator.
 */
#include "game/puzzle_view/effects/AniEffectBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

LUMORA_REGISTER(AniEffectBase);

void AniEffectBase::Init(EffectManagerName name, float live, float callbackAt) {
    EffectBase::Init(name, live, callbackAt);
    stateNameHash = engine::Animator::StringToHash(aniName);
}

void AniEffectBase::Play(Callback cb) {
    EffectBase::Play(std::move(cb));
    if (engine::Animator* a = animator.get()) a->Play(stateNameHash, 0, 0);
}
