/*
 * Waits out a drawn idle time and then picks the cat's next action at random. While time remains,
 * the clip is matched to whether the cat is moving.
 */
#include "game/island/CatIdleAction.h"

#include "game/framework/util/Helper.h"
#include "game/island/BaseActionData.h"

#include <vector>

void CatIdleAction::Enter() {
    if (BaseActionData* d = AData()) _time = d->Idle_time.Get();
    Play(Clip::Cat_ldle, 0.2f);
}

void CatIdleAction::Update() {
    CountDown(_time);
    if (_time > 0) {
        const bool moving = IsMoving();
        // Comparing with NowClip first keeps the cross-fade from restarting every frame.
        if (moving && NowClip() != Clip::Cat_Walk) Play(Clip::Cat_Walk, 0.2f);
        else if (!moving && NowClip() != Clip::Cat_ldle) Play(Clip::Cat_ldle, 0.2f);
    }
    // Comes last because it may switch a moving cat to its move state, which replaces this one.
    CatActionStateBase::Update();
}

ActionState CatIdleAction::IsCanTransform() {
    if (_time > 0) return State;
    // Idle is not in the list, so a finished idle leads to a different action.
    static const std::vector<ActionState> next = {ActionState::CatEat, ActionState::CatMove, ActionState::CatSitdown,
                                                  ActionState::CatSleep};
    return Helper::Random(next);
}
