/*
 * Jitters an object around a rest position for a set time and then puts it back. StartShake sets
 * the countdown, and Update draws a new random offset each frame.
 */
#include "game/puzzle_view/effects/ShakeEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/util/Helper.h"

LUMORA_REGISTER(ShakeEffect);

void ShakeEffect::Awake() { defaultPos = transform()->position(); }

void ShakeEffect::StartShake(float time) {
    // Only read at rest: during a shake the position includes an offset, and a restart would make
    // that the new rest position.
    if (nowTime <= 0) defaultPos = transform()->position();
    if (time <= 0) time = ShakeTime;
    nowTime = maxTime = time;
}

void ShakeEffect::Update() {
    if (nowTime <= 0) return;
    nowTime -= engine::Time::deltaTime();
    if (nowTime <= 0) {
        transform()->SetPosition(defaultPos);
        return;
    }
    // With maxTime 2, nowTime 0.5 and ShakeDis 1, each axis moves by at most 0.25.
    const float a = nowTime / maxTime * ShakeDis;
    transform()->SetPosition(defaultPos + engine::Vector3(Helper::RandomRange(-a, a), Helper::RandomRange(-a, a),
                                                          Helper::RandomRange(-a, a)));
}
