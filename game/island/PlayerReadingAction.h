#pragma once
// The avatar or the maid reads the book it carries (its child "book") for its reading time.
#include "engine/core/GameObject.h"
#include "game/island/ActionStateBase.h"

class PlayerReadingAction : public ActionStateBase {
public:
    explicit PlayerReadingAction(ActionMachine* machine) : ActionStateBase(ActionState::PlayerReading, machine) {}
    float _time = 0;
    engine::Ref<engine::GameObject> book;

    void Enter() override;
    void Update() override { CountDown(_time); }
    Para Quit() override;
    ActionState IsCanTransform() override { return _time > 0 ? State : ActionState::PlayerIdle; }
};
