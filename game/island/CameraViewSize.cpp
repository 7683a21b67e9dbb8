/*
 * Measures the camera's view once at construction and limits positions to the map bounds. The
 * camera overload of Clamp reads the position, passes it through the other overload and writes it
 * back.
 */
#include "game/island/CameraViewSize.h"

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "game/island/MapCameraController.h"

namespace MapControl {

CameraViewSize::CameraViewSize(engine::Camera* camera) : main_camera(camera) {
    if (!camera) return;
    def_orthographicSize = camera->orthographicSize;
    viewHeight = 2 * def_orthographicSize;
    const float h = static_cast<float>(camera->pixelHeight());
    // Width follows the pixel aspect: size 5 at 1920x1080 gives height 10 and width about 17.8. A
    // pixel height of 0 would divide by zero, so the view is then taken as square.
    viewWidth = h > 0 ? viewHeight * static_cast<float>(camera->pixelWidth()) / h : viewHeight;
}

float CameraViewSize::orthographicSize() const {
    engine::Camera* c = main_camera.get();
    return c ? c->orthographicSize : def_orthographicSize;
}

void CameraViewSize::Clamp(const MapCameraController& mcc) const {
    engine::Camera* c = main_camera.get();
    if (!c) return;
    engine::Transform* t = c->transform();
    t->SetPosition(Clamp(mcc, t->position()));
}

engine::Vector3 CameraViewSize::Clamp(const MapCameraController& mcc, engine::Vector3 p) const {
    // With a Rect width of 4, w is 2: for MapXMin -10, x = -9 moves to -8 so that the left edge
    // sits on the bound.
    const float w = Rect.width / 2, h = Rect.height / 2;
    if (p.x - w < mcc.MapXMin) p.x = mcc.MapXMin + w;
    if (p.z - h < mcc.MapYMin) p.z = mcc.MapYMin + h;
    // Tested after the minimum, so on a map narrower than the rectangle the maximum side wins.
    if (p.x + w > mcc.MapXMax) p.x = mcc.MapXMax - w;
    if (p.z + h > mcc.MapYMax) p.z = mcc.MapYMax - h;
    return p;
}

}  // namespace MapControl
