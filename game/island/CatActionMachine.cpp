/*
 * Builds a fresh state object for each cat action. The base machine calls this factory whenever it
 * needs a state and takes ownership of the result.
 */
#include "game/island/CatActionMachine.h"

#include "game/island/CatEatAction.h"
#include "game/island/CatIdleAction.h"
#include "game/island/CatMoveAction.h"
#include "game/island/CatSitdownAction.h"
#include "game/island/CatSleepAction.h"

std::unique_ptr<ActionStateBase> CatActionMachine::GetNewState(ActionState state) {
    switch (state) {
        case ActionState::CatEat: return std::make_unique<CatEatAction>(this);
        // The walk's minimum of 0.5 s gives the agent time to pick up speed before standing still
        // can end the state.
        case ActionState::CatMove: return std::make_unique<CatMoveAction>(this, 0.5f);
        case ActionState::CatSleep: return std::make_unique<CatSleepAction>(this);
        case ActionState::CatIdle: return std::make_unique<CatIdleAction>(this);
        case ActionState::CatSitdown: return std::make_unique<CatSitdownAction>(this);
        // Null tells the machine that it cannot build this state, as with the Player* actions.
        default: return nullptr;
    }
}
