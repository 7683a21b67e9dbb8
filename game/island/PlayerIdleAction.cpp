/*
 * Enter draws the idle time, Update runs it down while matching the clip to the character's real
 * movement, and IsCanTransform names a random successor once it is used up.
 */
#include "game/island/PlayerIdleAction.h"

#include "game/framework/util/Helper.h"
#include "game/island/BaseActionData.h"

#include <vector>

void PlayerIdleAction::Enter() {
    // Without action data _time keeps its value, at first 0, which lets the state end at once.
    if (BaseActionData* d = AData()) _time = d->Idle_time.Get();
    Play(Clip::Idle, 0.2f);
}

void PlayerIdleAction::Update() {
    if (_time <= 0) return;
    CountDown(_time);
    const bool moving = IsMoving();
    // Comparing with the current clip keeps Play from restarting it every frame.
    if (moving && NowClip() != Clip::Walk) Play(Clip::Walk, 0.2f);
    else if (!moving && NowClip() != Clip::Idle) Play(Clip::Idle, 0.2f);
}

ActionState PlayerIdleAction::IsCanTransform() {
    if (_time > 0) return State;
    static const std::vector<ActionState> next = {ActionState::PlayerMove, ActionState::PlayerNap,
                                                  ActionState::PlayerReading, ActionState::PlayerSing,
                                                  ActionState::PlayerSit};
    return Helper::Random(next);
}
