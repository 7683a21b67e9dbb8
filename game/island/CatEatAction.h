/*
 * Holds a cat in place until a countdown runs out, then asks the machine for idle; being moved can
 * end it earlier.
 */
#pragma once
// A cat eats for its eating time.
#include "game/island/CatActionStateBase.h"

class CatEatAction : public CatActionStateBase {
public:
    explicit CatEatAction(ActionMachine* machine) : CatActionStateBase(ActionState::CatEat, machine) {}
    // Seconds left to eat; drawn in Enter, so it means nothing before that.
    float _time = 0;

    void Enter() override;
    void Update() override;
    ActionState IsCanTransform() override { return _time > 0 ? State : ActionState::CatIdle; }
};
