#pragma once
// The avatar or the maid sings for its singing time, with notes floating up beside it.
#include "engine/core/Object.h"
#include "game/island/ActionStateBase.h"

class EffectBase;

class PlayerSingAction : public ActionStateBase {
public:
    explicit PlayerSingAction(ActionMachine* machine) : ActionStateBase(ActionState::PlayerSing, machine) {}
    float _time = 0;
    engine::Ref<EffectBase> eb;

    void Enter() override;
    void Update() override { CountDown(_time); }
    Para Quit() override;
    ActionState IsCanTransform() override { return _time > 0 ? State : ActionState::PlayerIdle; }
};
