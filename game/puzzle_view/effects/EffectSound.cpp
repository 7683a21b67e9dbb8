#include "game/puzzle_view/effects/EffectSound.h"

#include "engine/core/GameObject.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/fx/SoundManager.h"

LUMORA_REGISTER(EffectSound);

void EffectSound::OnEnable() {
    if (se <= 0) return;
    // The pool also switches a fresh instance on before it parks it; only a play has its
    // life time running.
    EffectBase* effect = gameObject()->GetComponent<EffectBase>();
    if (effect && effect->now_liveTime <= 0) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(static_cast<SE>(se), forcePlay);
}
