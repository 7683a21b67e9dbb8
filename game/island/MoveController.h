#pragma once
// One-finger (or mouse) drag of the island camera, with inertia after the release. The
// finger position is smoothed; the camera follows a target that may run past the map
// bounds, so dragging back first undoes the excess.
#include "game/island/BaseController.h"

namespace MapControl {

class MoveController : public BaseController {
public:
    explicit MoveController(MapCameraController* mcc);

    engine::Vector3 target{0};
    engine::Vector2 lastFingerPos{0};  // screen pixels
    engine::Vector3 lastMoveDirAndSpeed{0};  // the last drag step, world units
    float lerp = 0.4f;
    float inertiaSpeed = 0;
    bool IsInInertiaMoving = false;

    void Update() override;

private:
    void Release();
    void InertiaStep();
    engine::Vector2 PointerPos() const;
};

}  // namespace MapControl
