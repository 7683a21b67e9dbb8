/*
 * Starts the agent in Init, draws the time limit in Enter and stops the cat in Quit. The walk clip
 * waits until the agent really moves.
 */
#include "game/island/CatMoveAction.h"

#include "game/island/CatActionData.h"
#include "game/island/Character.h"

void CatMoveAction::Init(Para asp) {
    // Must read the parameter before the next line moves it away.
    WalkToGivenOrNearbyPos(asp);
    CatActionStateBase::Init(std::move(asp));
}

void CatMoveAction::Enter() {
    if (CatActionData* d = catAData()) _time = d->Move_time.Get();
}

void CatMoveAction::Update() {
    CountDown(_time);
    CountDown(minTime);
    if (IsMoving() && NowClip() != Clip::Cat_Walk) Play(Clip::Cat_Walk, 0.2f);
    CatActionStateBase::Update();
}

ActionStateBase::Para CatMoveAction::Quit() {
    if (Character* c = chara()) c->SetPos(c->Position());
    return CatActionStateBase::Quit();
}

ActionState CatMoveAction::IsCanTransform() {
    // With minTime 0.5, a cat that stops after 0.2 s stays in this state until the half second is
    // over, then goes idle.
    if (minTime <= 0 && (!IsMoving() || _time <= 0)) return ActionState::CatIdle;
    return State;
}
