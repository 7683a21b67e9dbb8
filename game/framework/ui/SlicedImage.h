#pragma once
// Makes the Image on its object draw 9-sliced. A prefab cannot say so on the Image itself:
// the component's "type" key already names the component.
#include "engine/core/Component.h"

class SlicedImage : public engine::Behaviour {
public:
    void Awake() override;
};
