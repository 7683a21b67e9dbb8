#pragma once
// A cat lies down for its sleeping time and wakes up again; the last WakeUp_AniTime seconds play the getting-up clip.
#include "game/island/CatActionStateBase.h"

class CatSleepAction : public CatActionStateBase {
public:
    explicit CatSleepAction(ActionMachine* machine) : CatActionStateBase(ActionState::CatSleep, machine) {}
    float _actTime = 0;
    float sitTime = 0;

    void Enter() override;
    void Update() override;
    ActionState IsCanTransform() override { return _actTime > 0 ? State : ActionState::CatIdle; }
};
