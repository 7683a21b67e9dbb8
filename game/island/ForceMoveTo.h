#pragma once
// A forced glide of the island camera to a point (story camera focus): it starts after a
// short delay, closes a tenth of the distance each frame, and is done when it is close or
// its time is up. It is not held to the map bounds.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"

namespace engine {
class GameObject;
}

namespace MapControl {

class ForceMoveTo {
public:
    ForceMoveTo(engine::GameObject* camera, engine::Vector3 target, NoParameterDel onOver);

    engine::Ref<engine::GameObject> _camera;
    engine::Vector3 target{0};
    NoParameterDel onOver;
    float moveToTime = 1.5f;
    float startDelay = 0.2f;
    float nowTime = 0;
    float lerp = 0.1f;
    engine::Vector3 startPos{0};
    engine::Vector3 endPos{0};

    // One frame of the glide.
    void Update();
    bool IsDone() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace MapControl
