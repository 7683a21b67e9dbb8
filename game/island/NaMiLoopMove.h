#pragma once
// A looping sideways slide (waves along the shore): from defX + MoveDis to defX - MoveDis,
// then back to the start; the distance grows with the distance from the shore line.
#include "engine/core/Component.h"

class NaMiLoopMove : public engine::Behaviour {
public:
    float speed = 1;
    float RandomMinSpeed = 0.08f;  // given high to low: the draw covers the range either way
    float RandomMaxSpeed = 0.05f;
    float f = 0.5f;  // position in the cycle, 0..1
    float defX = 0;
    float ZtoDis = 1;
    float MoveDis = 0;
    float MinMoveDis = 7;

    void Start() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("speed", speed);
        v("RandomMinSpeed", RandomMinSpeed);
        v("RandomMaxSpeed", RandomMaxSpeed);
        v("f", f);
        v("ZtoDis", ZtoDis);
        v("MinMoveDis", MinMoveDis);
    }
};
