#pragma once
// The avatar or the maid lies down for a nap and wakes up again; the last WakeUp_AniTime seconds play the
// getting-up clip.
#include "game/island/ActionStateBase.h"

class PlayerNapAction : public ActionStateBase {
public:
    explicit PlayerNapAction(ActionMachine* machine) : ActionStateBase(ActionState::PlayerNap, machine) {}
    float _actTime = 0;
    float liedownTime = 0;

    void Enter() override;
    void Update() override;
    ActionState IsCanTransform() override { return _actTime > 0 ? State : ActionState::PlayerIdle; }
};
