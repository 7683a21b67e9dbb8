#pragma once
// The avatar or the maid sits down for a while and stands up again; the last StandUp_AniTime seconds play the
// getting-up clip.
#include "game/island/ActionStateBase.h"

class PlayerSitAction : public ActionStateBase {
public:
    explicit PlayerSitAction(ActionMachine* machine) : ActionStateBase(ActionState::PlayerSit, machine) {}
    float _actTime = 0;
    float sitTime = 0;

    void Enter() override;
    void Update() override;
    ActionState IsCanTransform() override { return _actTime > 0 ? State : ActionState::PlayerIdle; }
};
