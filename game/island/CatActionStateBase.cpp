/*
 * Lets movement override whatever else a cat is doing, from within the running state's own step.
 */
#include "game/island/CatActionStateBase.h"

#include "game/island/ActionMachine.h"

void CatActionStateBase::Update() {
    MoveCheck();
    ActionStateBase::Update();
}

void CatActionStateBase::MoveCheck() {
    // The move state is left out, or it would restart itself every frame while walking.
    if (State == ActionState::CatMove || !IsMoving()) return;
    // This replaces the state whose Update is still running; the machine keeps the old object
    // alive until the step ends.
    am->ChangeState(ActionState::CatMove, nullptr);
}
