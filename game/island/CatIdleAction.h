#pragma once
// A cat stands for its idle time, then eats, walks, sits down or sleeps (equal chances).
#include "game/island/CatActionStateBase.h"

class CatIdleAction : public CatActionStateBase {
public:
    explicit CatIdleAction(ActionMachine* machine) : CatActionStateBase(ActionState::CatIdle, machine) {}
    float _time = 0;

    void Enter() override;
    void Update() override;
    ActionState IsCanTransform() override;
};
