#include "game/puzzle_view/effects/FlyToEffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/util/Helper.h"

#include <algorithm>

LUMORA_REGISTER(FlyToEffectBase);

void FlyToEffectBase::SetTarget(engine::Vector3 target, NoParameterDel end) {
    moveTime = callbackTime;
    targePos = engine::Vector3(target.x, target.y, 0);
    onEnd = std::move(end);
    // The flight lands at the callback time, after the end callback given at play time.
    playCallback_ = std::move(callback);
    callback = [this](EffectBase* e) { Arrive(e); };
    startPos = transform()->position();
    const engine::Vector3 d = targePos - startPos;
    // A flight on the spot has no side to bulge to.
    dirVer = glm::length(d) > 1e-5f ? glm::normalize(glm::cross(glm::normalize(d), engine::Vector3(0, 0, 1)))
                                     : engine::Vector3(0);
    sign = Helper::RandomRange(1, 10) < 5 ? 1.0f : -1.0f;
    // Assigned, not built through a temporary: a pooled flight keeps its curve's room.
    if (curves.empty()) curve = engine::AnimationCurve();
    else curve = curves[static_cast<size_t>(Helper::RandomRange(0, static_cast<int>(curves.size())))];
}

void FlyToEffectBase::Arrive(EffectBase* e) {
    if (playCallback_) {
        Callback first = std::move(playCallback_);
        playCallback_ = nullptr;
        first(e);
    }
    if (onEnd) {
        NoParameterDel fn = std::move(onEnd);
        onEnd = nullptr;
        fn();
    }
}

engine::Vector3 FlyToEffectBase::PositionAt(float t) const {
    const float bulge = curve.keys.empty() ? 0.0f : curve.Evaluate(t);
    return glm::mix(startPos, targePos, t) + dirVer * bulge * sign;
}

void FlyToEffectBase::Update() {
    nowMoveTime = std::min(nowMoveTime + engine::Time::deltaTime(), moveTime);
    const float t = moveTime > 0 ? std::clamp(nowMoveTime / moveTime, 0.0f, 1.0f) : 1.0f;
    transform()->SetPosition(PositionAt(t));
    EffectBase::Update();
}

void FlyToEffectBase::EnterTheCache() {
    nowMoveTime = 0;
    EffectBase::EnterTheCache();
}
