#pragma once
// What stories need of the island camera (MapControl::MapCameraController): a forced
// glide with an arrival callback and an instant placement, both on the ground plane.
#include "engine/math/Math.h"

#include <functional>

class IStoryCamera {
public:
    virtual ~IStoryCamera() = default;
    virtual void ForceMoveTo(engine::Vector3 target, std::function<void()> onArrive) = 0;
    virtual void SetCameraPos(engine::Vector3 target) = 0;
};
