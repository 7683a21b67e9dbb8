#pragma once
// Shakes its object around where it stood, the amplitude fading linearly to nothing.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ShakeEffect : public engine::Behaviour {
public:
    float nowTime = 0;
    float maxTime = 0;
    float ShakeDis = 1;
    float ShakeTime = 1;
    engine::Vector3 defaultPos{0};

    // time <= 0: ShakeTime.
    void StartShake(float time);
    void Awake() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("ShakeDis", ShakeDis);
        v("ShakeTime", ShakeTime);
    }
};
