/*
 * Starts the walk when the parameter arrives and reports idle once the time is up and the agent
 * has practically stopped.
 */
#include "game/island/PlayerMoveAction.h"

#include "game/island/Character.h"

void PlayerMoveAction::Init(Para asp) {
    // Has to come first, since the next line moves asp away.
    WalkToGivenOrNearbyPos(asp);
    ActionStateBase::Init(std::move(asp));
}

void PlayerMoveAction::Update() {
    CountDown(minTime);
    if (IsMoving() && NowClip() != Clip::Walk) Play(Clip::Walk, 0.02f);
}

ActionState PlayerMoveAction::IsCanTransform() {
    // A squared speed of 0.001 is about 0.03 units per second. minTime covers the start, when the
    // agent may not be moving yet.
    if (minTime <= 0 && SquaredSpeed() <= 0.001f) return ActionState::PlayerIdle;
    return State;
}
