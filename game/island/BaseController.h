#pragma once
// The base of the island camera's input controllers: exactly one is active at a time,
// stepped each frame until it ends. The base does nothing and may be replaced at once.
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace MapControl {

class MapCameraController;

class BaseController {
public:
    explicit BaseController(MapCameraController* mcc);
    virtual ~BaseController() = default;

    engine::Plane plane{engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 0)};  // the ground
    MapCameraController* mc = nullptr;
    engine::Camera* camera = nullptr;
    bool IsEnd = false;    // the controller has finished
    bool IsCanEnd = true;  // another controller may replace it

    virtual void Update() {}

    // Where the camera's ray through a screen point (pixels, origin bottom-left) meets
    // the ground plane.
    engine::Vector3 GetWorldPos(engine::Vector2 screenPoint) const;
    // The pointer is over a UI element for any of the pointer ids -1, 0, 1 or 2.
    static bool IsTouchUI();

protected:
    // Touches on a mobile platform, the mouse otherwise.
    bool IsMobile() const;
    void ShowMark(int which, bool show, engine::Vector3 at = engine::Vector3(0)) const;
};

}  // namespace MapControl
