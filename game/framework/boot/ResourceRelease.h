#pragma once
// The release scene's component: frees unreferenced assets between two scenes.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ResourceRelease : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine Release();
};
