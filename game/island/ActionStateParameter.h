#pragma once
// What one action state hands to the next: the state it came from, or a destination for a
// move (the zero vector stands for none).
#include "engine/math/Math.h"
#include "game/island/ActionState.h"

class ActionStateParameter {
public:
    explicit ActionStateParameter(ActionState lastState) : LastState(lastState) {}
    explicit ActionStateParameter(engine::Vector3 movePos) : MovePos(movePos) {}

    ActionState LastState = ActionState::PlayerIdle;
    engine::Vector3 MovePos{0};
    // Carried along; no state sets or reads them.
    float MoveStateSpeed = 0;
    bool IsRunning = false;

    bool HasMovePos() const { return MovePos != engine::Vector3(0); }
};
