/*
 * Eases a camera toward a point, one step per Update, and reports the end once. After the start
 * delay each step covers a fixed share of what remains, until the time or the distance runs out.
 */
#include "game/island/ForceMoveTo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace MapControl {

ForceMoveTo::ForceMoveTo(engine::GameObject* camera, engine::Vector3 t, NoParameterDel over)
    : _camera(camera), target(t), onOver(std::move(over)), endPos(t) {
    if (camera) startPos = camera->transform()->position();
}

void ForceMoveTo::Update() {
    if (done_) return;
    if (nowTime < moveToTime) nowTime += engine::Time::deltaTime();
    engine::GameObject* cam = _camera.get();
    // Stays zero without a camera, so the glide then ends on its first update and still calls
    // back.
    float distance = 0;
    if (cam) {
        engine::Transform* t = cam->transform();
        engine::Vector3 p = t->position();
        if (nowTime > startDelay) {
            // The share is per frame, not per second: 10 units away becomes 9, then 8.1.
            p += (endPos - p) * lerp;
            t->SetPosition(p);
        }
        distance = glm::length(endPos - p);
    }
    if (nowTime > moveToTime || distance < 0.01f) {
        done_ = true;
        // The callback may start the next glide, which replaces this one.
        NoParameterDel cb = std::move(onOver);
        onOver = nullptr;
        if (cb) cb();
    }
}

}  // namespace MapControl
