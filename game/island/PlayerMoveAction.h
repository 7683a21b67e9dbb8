#pragma once
// The avatar or the maid walks to the tapped point, or near the current area's centre when
// the idle state chose to wander. The walk lasts at least minTime and ends on arrival.
#include "game/island/ActionStateBase.h"

class PlayerMoveAction : public ActionStateBase {
public:
    explicit PlayerMoveAction(ActionMachine* machine) : ActionStateBase(ActionState::PlayerMove, machine) {}
    float minTime = 0.5f;

    void Init(Para asp) override;
    void Update() override;
    // No parameter, and the agent keeps going: a new move simply takes over.
    Para Quit() override { return nullptr; }
    ActionState IsCanTransform() override;
};
