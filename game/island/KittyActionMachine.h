#pragma once
// The kitten's machine: only idle (always followed by a walk) and walk.
#include "game/island/ActionMachine.h"

class KittyActionMachine : public ActionMachine {
public:
    using ActionMachine::ActionMachine;
    std::unique_ptr<ActionStateBase> GetNewState(ActionState state) override;
};
