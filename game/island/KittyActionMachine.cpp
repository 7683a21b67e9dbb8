/*
 * Makes the action object for a requested state. Each call returns a fresh object owned by the
 * caller, and states other than idle and move give null.
 */
#include "game/island/KittyActionMachine.h"

#include "game/island/CatMoveAction.h"
#include "game/island/KittyIdleAction.h"

std::unique_ptr<ActionStateBase> KittyActionMachine::GetNewState(ActionState state) {
    switch (state) {
        case ActionState::CatIdle: return std::make_unique<KittyIdleAction>(this);
        case ActionState::CatMove: return std::make_unique<CatMoveAction>(this, 0.5f);
        default: return nullptr;
    }
}
