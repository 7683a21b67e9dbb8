/*
 * Steers the island view one frame at a time. A running glide has first claim on the frame;
 * without one, the platform's input may replace the gesture controller, the current controller is
 * stepped, and listeners and touch marks follow. Assigning a new playerController destroys the old
 * one, so both switch methods wait until the old one allows it through IsCanEnd. Init has to run
 * first, since it sets the map bounds, the view size and the input source.
 */
#include "game/island/MapCameraController.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/island/MoveController.h"
#include "game/island/ScaleController.h"

namespace MapControl {

LUMORA_REGISTER_AS(MapControl::MapCameraController, "MapCameraController");

using engine::Input;

void MapCameraController::Init(const MapControl::CameraViewSize& cameraViewSize) {
    CameraViewSize = cameraViewSize;
    // MapRect holds its centre, so half the size goes to each side: x = 10 with width 40 gives -10
    // to 30. The bounds are worked out here from the values of the moment, so a later change to
    // MapRect needs another Init.
    MapXMin = MapRect.x - MapRect.width / 2;
    MapXMax = MapRect.x + MapRect.width / 2;
    MapYMin = MapRect.y - MapRect.height / 2;
    MapYMax = MapRect.y + MapRect.height / 2;
    const auto p = engine::Application::platform();
    isMobile = p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
    if (touchMark1) touchMark1->SetActive(false);
    if (touchMark2) touchMark2->SetActive(false);
    playerController = std::make_unique<BaseController>(this);
}

engine::Transform* MapCameraController::CameraTransform() const {
    // Before Init, or when the view has no camera, this object's own transform stands in.
    engine::Camera* c = CameraViewSize ? CameraViewSize->Camera() : nullptr;
    return c ? c->transform() : transform();
}

void MapCameraController::MCCUpdate() {
    if (!IsActive) return;
    if (forceMoveTo) {
        // Held aside while it steps: once done it is cleared before its callback runs,
        // and the callback may start the next glide.
        std::unique_ptr<MapControl::ForceMoveTo> glide = std::move(forceMoveTo);
        glide->Update();
        // A finished glide is not put back, which leaves a new glide started by its callback in
        // place.
        if (!glide->IsDone()) forceMoveTo = std::move(glide);
        return;
    }
    if (!playerController) playerController = std::make_unique<BaseController>(this);
    if (isMobile) SwitchByTouches();
    else SwitchByMouse();
    // Tested before the step, so the step in which a controller ends still fires OnMoveEvent.
    if (playerController->IsEnd) return;
    playerController->Update();
    if (OnMoveEvent) OnMoveEvent();
    const float s = CameraViewSize ? CameraViewSize->cameraOrtSizePrec : 1.0f;
    for (engine::GameObject* mark : {touchMark1.get(), touchMark2.get()})
        if (mark && mark->activeSelf()) mark->transform()->SetLocalScale(engine::Vector3(s));
}

void MapCameraController::SwitchByTouches() {
    if (!playerController->IsCanEnd) return;
    if (Input::touchCount() == 2) {
        auto* zoom = dynamic_cast<ScaleController*>(playerController.get());
        // A zoom in progress is kept, because a new one each frame would lose what it has built
        // up; an ended one is replaced while both fingers are still down.
        if (!zoom || zoom->IsEnd) playerController = std::make_unique<ScaleController>(this);
    } else if (Input::touchCount() == 1 && Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        // The finger left over from a zoom is past its Began phase, so it does not turn into a
        // drag.
        playerController = std::make_unique<MoveController>(this);
    }
}

void MapCameraController::SwitchByMouse() {
    if (!playerController->IsCanEnd) return;
    // Alt is tested first because the same button press would otherwise start a drag.
    if (ScaleController::IsAltHeld() && Input::GetMouseButtonDown(0))
        playerController = std::make_unique<ScaleController>(this);
    else if (Input::GetMouseButtonDown(0))
        playerController = std::make_unique<MoveController>(this);
}

void MapCameraController::ForceMoveTo(float x, float /*y*/, float z, NoParameterDel onMoveOver) {
    engine::Transform* t = CameraTransform();
    const engine::Vector3 end(x, t->position().y, z);
    // A replaced glide is dropped with its callback.
    forceMoveTo = std::make_unique<MapControl::ForceMoveTo>(t->gameObject(), end, std::move(onMoveOver));
}

void MapCameraController::SetCameraPos(float x, float /*y*/, float z) {
    engine::Transform* t = CameraTransform();
    t->SetPosition(engine::Vector3(x, t->position().y, z));
}

engine::Vector3 MapCameraController::CameraPos() const { return CameraTransform()->position(); }

}  // namespace MapControl
