#pragma once
// A kitten's idle: the cat idle, always followed by a walk.
#include "game/island/CatIdleAction.h"

class KittyIdleAction : public CatIdleAction {
public:
    using CatIdleAction::CatIdleAction;
    ActionState IsCanTransform() override { return _time > 0 ? State : ActionState::CatMove; }
};
