/*
 * Pans the camera by the ground distance that a smoothed pointer, trailing the real one, covers
 * each frame. Update drags until the release or until the pointer is over the interface; from then
 * on it only runs the inertia, which InertiaStep wears down until it sets IsEnd.
 */
#include "game/island/MoveController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/island/MapCameraController.h"

#include <algorithm>

namespace MapControl {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

MoveController::MoveController(MapCameraController* mcc) : BaseController(mcc) {
    if (camera) target = camera->transform()->position();
    lastFingerPos = PointerPos();
    ShowMark(1, true, GetWorldPos(lastFingerPos));
    ShowMark(2, false);
}

Vector2 MoveController::PointerPos() const {
    // With no finger down, the last smoothed position stands in, so the pointer does not jump.
    if (IsMobile()) return Input::touchCount() > 0 ? Input::GetTouch(0).position : lastFingerPos;
    Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}

void MoveController::Update() {
    if (IsInInertiaMoving) {
        InertiaStep();
        return;
    }
    const bool released = IsMobile() ? Input::touchCount() == 0 : Input::GetMouseButtonUp(0);
    if (released || IsTouchUI()) {
        Release();
        return;
    }
    const Vector2 f = PointerPos();
    const Vector3 p = GetWorldPos(f);
    ShowMark(1, true, p);
    // Must be read before lastFingerPos moves below: the step is measured from this old point to
    // the new one.
    const Vector3 w = GetWorldPos(lastFingerPos);
    // Normalizing a zero vector would give NaN, which would then stay in target for good.
    const Vector3 d = glm::length(p - w) > 0 ? glm::normalize(p - w) : Vector3(0);
    // Closes 40% of the gap per frame: a resting finger 100 pixels ahead is 60 away after one
    // frame, then 36.
    lastFingerPos += (f - lastFingerPos) * lerp;
    const Vector3 step = d * glm::length(GetWorldPos(lastFingerPos) - w);
    lastMoveDirAndSpeed = step;
    target -= step;
    if (camera && mc && mc->CameraViewSize)
        camera->transform()->SetPosition(mc->CameraViewSize->Clamp(*mc, target));
}

void MoveController::Release() {
    const float sq = glm::dot(lastMoveDirAndSpeed, lastMoveDirAndSpeed);
    // Grows with the square of the last step, up to the maximum. Without a controller it is 0 and
    // the inertia ends on its first step.
    inertiaSpeed = std::min(mc ? mc->Move_InertiaForce * sq : 0.0f, mc ? mc->Move_MaxInertiaSpeed : 0.0f);
    IsInInertiaMoving = true;
    ShowMark(1, false);
}

void MoveController::InertiaStep() {
    if (inertiaSpeed <= 0) {
        IsEnd = true;
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (camera && mc && mc->CameraViewSize) {
        engine::Transform* t = camera->transform();
        // Starts from the camera's real position, not from target, so any excess beyond the bounds
        // is dropped here.
        t->SetPosition(mc->CameraViewSize->Clamp(*mc, t->position() - lastMoveDirAndSpeed * inertiaSpeed * dt));
    }
    inertiaSpeed -= (mc ? mc->Move_Deceleration : 0.0f) * dt;
    if (inertiaSpeed <= 0) IsEnd = true;
}

}  // namespace MapControl
