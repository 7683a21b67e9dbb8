#pragma once
// Every island character carries one: cats refresh their mood badge, the others do nothing.
#include "engine/core/Component.h"

class IMoodChange : public engine::Behaviour {
public:
    virtual void ChangeMood() {}
};
