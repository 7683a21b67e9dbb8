/*
 * Wraps a point in a move parameter and passes it to the machine of its controller; without either
 * one the call does nothing.
 */
#include "game/island/CatMoveTo.h"

#include "game/island/ActionStateParameter.h"

LUMORA_REGISTER(CatMoveTo);

ActionMachine* CatMoveTo::actionMachine() const {
    const CharaControllerBase* c = controller.get();
    return c ? c->ActMachine() : nullptr;
}

void CatMoveTo::MoveTo(engine::Vector3 wPos) {
    // The machine restarts even a cat that is already walking, so the newest point wins.
    if (ActionMachine* m = actionMachine())
        m->ChangeState(ActionState::CatMove, std::make_shared<ActionStateParameter>(wPos));
}
