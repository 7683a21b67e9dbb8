/*
 * Enter starts the clip and hangs an effect on the character; Quit has to hand that effect back.
 */
#include "game/island/PlayerSingAction.h"

#include "engine/core/Transform.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/fx/EffectManager.h"
#include "game/island/CharaActionData.h"
#include "game/island/Character.h"

void PlayerSingAction::Enter() {
    if (CharaActionData* d = playerAData()) _time = d->Sing_time.Get();
    Play(Clip::Singing, 0.2f);
    Character* c = chara();
    EffectManager* fx = EffectManager::Instance.get();
    // The time and the clip are already set, so the character sings even when no effect can be
    // played.
    if (!c || !fx) return;
    if (EffectBase* e = fx->PlayAndGet(EffectManager::Name::PlayerSingEffect, c->Position())) {
        // Parented to the character, the effect moves along with it, at the small sideways offset
        // set next.
        e->transform()->SetParent(c->transform(), false);
        e->transform()->SetLocalPosition(engine::Vector3(0.128f, 0, 0));
        eb = e;
    }
}

ActionStateBase::Para PlayerSingAction::Quit() {
    if (EffectBase* e = eb.get()) {
        // Back into the pool at once, and out of the character, which may go before it.
        if (EffectManager* fx = EffectManager::Instance.get()) e->transform()->SetParent(fx->transform(), false);
        e->StopImmediately();
    }
    // Forgets the effect, so that a second Quit cannot stop it after the pool has given it to
    // someone else.
    eb.Reset();
    return ActionStateBase::Quit();
}
