#pragma once
// A cat walks to the parameter's destination, or near the current area's centre. The walk
// lasts at least minTime and ends when the cat stands or its move time is up; the cat is
// then stopped where it is.
#include "game/island/CatActionStateBase.h"

class CatMoveAction : public CatActionStateBase {
public:
    CatMoveAction(ActionMachine* machine, float minMoveTime)
        : CatActionStateBase(ActionState::CatMove, machine), minTime(minMoveTime) {}
    float _time = 0;
    float minTime = 0.5f;

    void Init(Para asp) override;
    void Enter() override;
    void Update() override;
    Para Quit() override;
    ActionState IsCanTransform() override;
};
