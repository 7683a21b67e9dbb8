#pragma once
// The avatar or the maid stands for its idle time, then walks, naps, reads, sings or sits
// (equal chances).
#include "game/island/ActionStateBase.h"

class PlayerIdleAction : public ActionStateBase {
public:
    explicit PlayerIdleAction(ActionMachine* machine) : ActionStateBase(ActionState::PlayerIdle, machine) {}
    float _time = 0;

    void Enter() override;
    void Update() override;
    ActionState IsCanTransform() override;
};
