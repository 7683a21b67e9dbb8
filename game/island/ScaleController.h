#pragma once
// Zoom of the island camera: two fingers on a phone (apart = closer), or Left Alt with the
// mouse elsewhere (away from the press point = farther). It cannot be replaced until it
// ends; the size is held between the controller's limits.
#include "game/island/BaseController.h"

namespace MapControl {

class ScaleController : public BaseController {
public:
    explicit ScaleController(MapCameraController* mcc);

    engine::Plane plane2{engine::Vector3(0, 0, -1), engine::Vector3(0, 0, 0)};  // not used for picking
    engine::Vector2 firstFingerPos{0};
    engine::Vector2 secondFingerPos{0};  // zero until a second point is known
    float fingerStartDis = 0;
    float lastFingerDis = 0;

    void Update() override;

    // The Left Alt key, once the input layer knows it.
    static bool IsAltHeld();

private:
    void UpdateTouches();
    void UpdateMouse();
    void SetSize(float size) const;
    void End();
};

}  // namespace MapControl
