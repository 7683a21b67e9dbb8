#pragma once
// The island camera's controller, on the scene object "Map Camera": one finger (or the
// mouse) drags the view with inertia, two fingers (or Left Alt and the mouse) zoom, and
// stories glide or jump it to a point. The camera looks straight down on the ground
// plane y = 0 and keeps its height in every move. Stepped each frame by the island's
// driver once the island is built.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/island/BaseController.h"
#include "game/island/CameraViewSize.h"
#include "game/island/ForceMoveTo.h"

#include <memory>
#include <optional>

namespace MapControl {

class MapCameraController : public engine::Behaviour {
public:
    std::unique_ptr<BaseController> playerController;  // exactly one after Init
    // After each step of the active controller while it has not ended.
    NoParameterDel OnMoveEvent;
    float Move_MaxInertiaSpeed = 30;
    float Move_InertiaForce = 30;  // inertia speed per squared world unit of the last step
    float Move_Deceleration = 5;   // per second
    engine::Ref<engine::GameObject> touchMark1;
    engine::Ref<engine::GameObject> touchMark2;
    float Scale_Mul = 1;  // orthographic size per screen pixel of finger distance
    float Scale_MinSize = 3;
    float Scale_MaxSize = 12;
    engine::Rect MapRect;  // x, y: the centre; y is world z
    float MapXMin = 0, MapXMax = 0, MapYMin = 0, MapYMax = 0;
    std::optional<MapControl::CameraViewSize> CameraViewSize;
    bool IsActive = true;
    std::unique_ptr<MapControl::ForceMoveTo> forceMoveTo;
    // Input source: touches on a mobile platform (the game's target), else the mouse.
    bool isMobile = true;

    void Init(const MapControl::CameraViewSize& cameraViewSize);
    void MCCUpdate();
    void ForceMoveTo(float x, float y, float z, NoParameterDel onMoveOver);
    // The camera jumps to (x, its own height, z), without clamp.
    void SetCameraPos(float x, float y, float z);
    engine::Vector3 CameraPos() const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("Move_MaxInertiaSpeed", Move_MaxInertiaSpeed);
        v("Move_InertiaForce", Move_InertiaForce);
        v("Move_Deceleration", Move_Deceleration);
        v("touchMark1", touchMark1);
        v("touchMark2", touchMark2);
        v("Scale_Mul", Scale_Mul);
        v("Scale_MinSize", Scale_MinSize);
        v("Scale_MaxSize", Scale_MaxSize);
        v("MapRect", MapRect);
        v("IsActive", IsActive);
    }

private:
    void SwitchByTouches();
    void SwitchByMouse();
    engine::Transform* CameraTransform() const;
};

}  // namespace MapControl
