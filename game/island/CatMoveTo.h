#pragma once
// Sends its cat walking to a point: the machine starts a fresh move there.
#include "game/island/CharaControllerBase.h"
#include "game/island/ICatMoveTo.h"

class CatMoveTo : public ICatMoveTo {
public:
    // The controller whose machine moves the cat.
    engine::Ref<CharaControllerBase> controller;
    ActionMachine* actionMachine() const;

    void MoveTo(engine::Vector3 wPos) override;
};
