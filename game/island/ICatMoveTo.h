#pragma once
// Something a player character can send a cat to (the cat's or kitten's move-to component).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ICatMoveTo : public engine::Behaviour {
public:
    virtual void MoveTo(engine::Vector3 /*wPos*/) {}
};
