#pragma once
// The island camera's size record: the view in world units when the island was built and
// the clamp that keeps the camera inside the map bounds. The bounds are named X and Y
// after their rectangle; their "Y" is world z.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace MapControl {

class MapCameraController;

class CameraViewSize {
public:
    explicit CameraViewSize(engine::Camera* camera);

    engine::Ref<engine::Camera> main_camera;
    float viewWidth = 0;   // world units at construction
    float viewHeight = 0;
    float cameraOrtSizePrec = 1;  // current size / starting size
    float def_orthographicSize = 0;
    engine::Rect BigRect;  // view rectangles: empty, so only the centre is kept inside
    engine::Rect Rect;

    engine::Camera* Camera() const { return main_camera.get(); }
    float orthographicSize() const;

    // Clamps the camera's own position.
    void Clamp(const MapCameraController& mcc) const;
    // A clamped copy of position; y is kept.
    engine::Vector3 Clamp(const MapCameraController& mcc, engine::Vector3 position) const;
};

}  // namespace MapControl
