/*
 * Moves a spark from its spawn point to a target along a bulging path and runs the arrival action
 * a single time. SetTarget fixes the path and wraps the effect's own callback; after that Update
 * and that callback race, and whichever is first reaches RunEndOnce with onEnd still set.
 */
#include "game/puzzle_view/skills/SkillGaugeParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/util/Helper.h"

#include <algorithm>

LUMORA_REGISTER(SkillGaugeParticle);

void SkillGaugeParticle::SetTarget(engine::Vector3 target, NoParameterDel end) {
    targePos = engine::Vector3(target.x, target.y, 0);
    onEnd = std::move(end);
    // The callback set so far is kept and called from OnCallback, so SetTarget has to come after
    // it is assigned.
    playCallback_ = std::move(callback);
    callback = [this](EffectBase* e) { OnCallback(e); };
    nowMoveTime = 0;
    startPos = transform()->position();
    // The cross product with z gives a sideways direction in the board plane: a path along (1,0,0)
    // bulges along (0,-1,0). Normalizing a near-zero path would give NaN, hence the zero vector.
    const engine::Vector3 d = targePos - startPos;
    dirVer = glm::length(d) > 1e-5f ? glm::normalize(glm::cross(glm::normalize(d), engine::Vector3(0, 0, 1)))
                                     : engine::Vector3(0);
    sign = Helper::RandomRange(1, 10) < 5 ? 1.0f : -1.0f;
    // Assigned in place: a conditional expression would copy the curve into a temporary.
    if (curves.empty())
        curve = engine::AnimationCurve();
    else
        curve = curves[static_cast<size_t>(Helper::RandomRange(0, static_cast<int>(curves.size())))];
}

void SkillGaugeParticle::OnCallback(EffectBase* e) {
    if (playCallback_) {
        Callback first = std::move(playCallback_);
        playCallback_ = nullptr;
        first(e);
    }
    RunEndOnce();
}

void SkillGaugeParticle::RunEndOnce() {
    if (!onEnd) return;
    // Emptied before the call, so a nested or later call finds nothing to run.
    NoParameterDel fn = std::move(onEnd);
    onEnd = nullptr;
    fn();
}

void SkillGaugeParticle::Update() {
    EffectBase::Update();
    if (!IsLive()) return;
    nowMoveTime += engine::Time::deltaTime();
    if (nowMoveTime <= moveTime) {
        const float t = moveTime > 0 ? std::clamp(nowMoveTime / moveTime, 0.0f, 1.0f) : 1.0f;
        const float bulge = curve.keys.empty() ? 0.0f : curve.Evaluate(t);
        transform()->SetPosition(glm::mix(startPos, targePos, t) + dirVer * bulge * sign);
    } else {
        RunEndOnce();
    }
}
