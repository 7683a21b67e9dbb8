#pragma once
// The island camera as stories see it: glides and jumps on the ground plane, through the
// camera controller of the island scene while it lives.
#include "engine/core/Object.h"
#include "game/island/IStoryCamera.h"

namespace MapControl {
class MapCameraController;
}

class MapStoryCamera : public IStoryCamera {
public:
    explicit MapStoryCamera(MapControl::MapCameraController* controller);

    // A camera already gone still lets the story go on.
    void ForceMoveTo(engine::Vector3 target, std::function<void()> onArrive) override;
    void SetCameraPos(engine::Vector3 target) override;

private:
    engine::Ref<MapControl::MapCameraController> controller_;
};
