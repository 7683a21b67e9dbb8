#pragma once
// Moves its object back and forth along a line at a random speed, jumping back to the
// start one frame after it reached the end.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class LoopMove : public engine::Behaviour {
public:
    engine::Vector3 startLocalPos{0};
    engine::Vector3 endLocalPos{0};
    float speed = 1;
    float RandomMinSpeed = 1;
    float RandomMaxSpeed = 1;
    float f = 0;  // position along the path, 0..1
    bool IsOnlyMoveX = false;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("startLocalPos", startLocalPos);
        v("endLocalPos", endLocalPos);
        v("speed", speed);
        v("RandomMinSpeed", RandomMinSpeed);
        v("RandomMaxSpeed", RandomMaxSpeed);
        v("f", f);
        v("IsOnlyMoveX", IsOnlyMoveX);
    }

    void Start() override;
    void Update() override;
};
