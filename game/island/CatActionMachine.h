#pragma once
// The adult cat's machine: idle, walk, eat, sit down and sleep.
#include "game/island/ActionMachine.h"

class CatActionMachine : public ActionMachine {
public:
    using ActionMachine::ActionMachine;
    std::unique_ptr<ActionStateBase> GetNewState(ActionState state) override;
};
