/*
 * Supplies the input controllers with what they share: the camera taken from the map controller at
 * construction, the projection of screen points onto the ground, the interface test and the two
 * touch marks. Without a map controller there is no camera, and the helpers fall back to fixed
 * results.
 */
#include "game/island/BaseController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/island/MapCameraController.h"

namespace MapControl {

BaseController::BaseController(MapCameraController* mcc) : mc(mcc) {
    if (mcc && mcc->CameraViewSize) camera = mcc->CameraViewSize->Camera();
}

engine::Vector3 BaseController::GetWorldPos(engine::Vector2 screenPoint) const {
    if (!camera) return engine::Vector3(0);
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint, 0));
    float enter = 0;
    // A ray that misses the ground gives the point at height 0 directly above or below its origin.
    if (!plane.Raycast(ray, enter)) return engine::Vector3(ray.origin.x, 0, ray.origin.z);
    return ray.GetPoint(enter);
}

bool BaseController::IsTouchUI() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    for (int id : {-1, 0, 1, 2})
        if (es->IsPointerOverGameObject(id)) return true;
    return false;
}

// Counts as mobile when there is no map controller.
bool BaseController::IsMobile() const { return !mc || mc->isMobile; }

void BaseController::ShowMark(int which, bool show, engine::Vector3 at) const {
    if (!mc) return;
    // Any number other than 1 selects the second mark.
    engine::GameObject* mark = which == 1 ? mc->touchMark1.get() : mc->touchMark2.get();
    if (!mark) return;
    mark->SetActive(show);
    // A mark being hidden keeps its last position.
    if (show) mark->transform()->SetPosition(at);
}

}  // namespace MapControl
