/*
 * Turns a two-finger pinch, or a mouse drag with Left Alt held, into changes of the camera's
 * orthographic size. The constructor takes the starting point, Update feeds each change in
 * distance through SetSize, and End hides both marks and allows another controller to take over.
 * lastFingerDis carries the distance from one update to the next, so it is stored again after each
 * use.
 */
#include "game/island/ScaleController.h"

#include "engine/input/Input.h"
#include "game/island/MapCameraController.h"

#include <algorithm>
#include <optional>

namespace MapControl {

using engine::Input;
using engine::Vector2;

namespace {

Vector2 Mouse() {
    engine::Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}

}  // namespace

bool ScaleController::IsAltHeld() {
    // The name is looked up on the first call only and the result kept; an unknown name reads as
    // not held.
    static const std::optional<engine::KeyCode> alt = Input::KeyFromName("LeftAlt");
    return alt && Input::GetKey(*alt);
}

ScaleController::ScaleController(MapCameraController* mcc) : BaseController(mcc) {
    if (IsMobile()) {
        firstFingerPos = Input::touchCount() > 0 ? Input::GetTouch(0).position : Vector2(0);
        if (Input::touchCount() > 1) lastFingerDis = glm::length(Input::GetTouch(1).position - firstFingerPos);
    } else {
        firstFingerPos = Mouse();
    }
    const engine::Vector3 at = GetWorldPos(firstFingerPos);
    ShowMark(1, true, at);
    ShowMark(2, true, at);
    IsCanEnd = false;
}

void ScaleController::Update() {
    if (IsMobile()) UpdateTouches();
    else UpdateMouse();
}

void ScaleController::UpdateTouches() {
    if (Input::touchCount() < 2 || IsTouchUI()) {
        End();
        return;
    }
    firstFingerPos = Input::GetTouch(0).position;
    secondFingerPos = Input::GetTouch(1).position;
    ShowMark(1, true, GetWorldPos(firstFingerPos));
    ShowMark(2, true, GetWorldPos(secondFingerPos));
    const float d = glm::length(secondFingerPos - firstFingerPos);
    // Fingers closing from 200 to 150 add 50 * Scale_Mul, and a larger orthographic size shows
    // more of the map.
    if (camera) SetSize(camera->orthographicSize + (lastFingerDis - d) * mc->Scale_Mul);
    lastFingerDis = d;
}

void ScaleController::UpdateMouse() {
    if (!IsAltHeld() || IsTouchUI()) {
        End();
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        secondFingerPos = Mouse();
        const float d = glm::length(secondFingerPos - firstFingerPos);
        // The press sets a new base distance, so the first drag step adds only the movement since
        // the press.
        fingerStartDis = lastFingerDis = d;
    } else if (Input::GetMouseButton(0) && secondFingerPos != Vector2(0)) {
        secondFingerPos = Mouse();
        const float d = glm::length(secondFingerPos - firstFingerPos);
        if (camera) SetSize(camera->orthographicSize + (d - lastFingerDis) * mc->Scale_Mul);
        lastFingerDis = d;
    }
    ShowMark(2, true, GetWorldPos(secondFingerPos));
}

void ScaleController::SetSize(float size) const {
    if (!camera || !mc) return;
    camera->orthographicSize = std::clamp(size, mc->Scale_MinSize, mc->Scale_MaxSize);
}

void ScaleController::End() {
    ShowMark(1, false);
    ShowMark(2, false);
    IsEnd = true;
    IsCanEnd = true;
}

}  // namespace MapControl
