/*
 * Moves a pick-up toward a display position and reports its landing once. SetTarget chooses the
 * picture and the goal and hooks Landed to onDestory; Update then steers from the current height,
 * and Landed runs the caller's callback before OnFlyEnd plays the burst.
 */
#include "game/puzzle_view/effects/FlyToUIEffect.h"

#include "engine/core/GameObject.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"

#include <algorithm>
#include <cmath>

LUMORA_REGISTER(FlyToUIEffect);

engine::Vector3 FlyToUIEffect::TargetOf(Type type) {
    switch (type) {
        case Type::MoveCountItem: return PuzzleHudPos::MoveCountUIPos();
        case Type::HpItem: return PuzzleHudPos::PlayerHpUIPos();
        case Type::SkillItem: return PuzzleHudPos::GaugePos();
        case Type::Key: return PuzzleHudPos::MissionViewPos();
    }
    return engine::Vector3(0);
}

EffectManagerName FlyToUIEffect::PickUpEffectOf(Type type) {
    switch (type) {
        case Type::MoveCountItem: return EffectManagerName::CompassGet;
        case Type::HpItem: return EffectManagerName::BarrelRedGet;
        case Type::SkillItem: return EffectManagerName::BarrelGet;
        case Type::Key: return EffectManagerName::KeyGet;
    }
    return EffectManagerName::None;
}

void FlyToUIEffect::SetTarget(Type type, NoParameterDel end) {
    // A pooled instance may still show the picture of its last flight, so all are hidden before
    // one is chosen.
    for (auto& o : effectObjs)
        if (o) o->SetActive(false);
    onEnd = std::move(end);
    armed_ = true;
    onDestory = [this] { Landed(); };
    nowType = type;
    targePos = TargetOf(type);
    // The type's number is the index, so effectObjs must be filled in the order of Type. A missing
    // entry flies without a picture.
    const auto index = static_cast<size_t>(type);
    if (index < effectObjs.size() && effectObjs[index]) effectObjs[index]->SetActive(true);
    const engine::Vector3 p = transform()->position();
    startPos = engine::Vector2(p.x, p.y);
    curveDir = Helper::RandomRange(0, 2) == 0 ? -1.0f : 1.0f;
}

void FlyToUIEffect::Landed() {
    // The flag lets one SetTarget cause at most one landing, even if onDestory is called again.
    if (!armed_) return;
    armed_ = false;
    if (onEnd) {
        // Emptied before the call, so a callback that sets a new onEnd does not lose it.
        NoParameterDel fn = std::move(onEnd);
        onEnd = nullptr;
        fn();
    }
    OnFlyEnd();
}

void FlyToUIEffect::OnFlyEnd() {
    if (EffectManager* pool = EffectManager::Instance.get())
        if (pool->EffectPrefabs.size() && PickUpEffectOf(nowType) != EffectManagerName::None)
            pool->Play(PickUpEffectOf(nowType), transform()->position());
}

void FlyToUIEffect::Update() {
    const engine::Vector3 p = transform()->position();
    const float span = std::abs(targePos.y - startPos.y);
    // A flight level with its target has all its way behind it at once (no 0 / 0).
    const float t = span < 1e-5f ? 1.0f : std::clamp(std::abs(p.y - startPos.y) / span, 0.0f, 1.0f);
    // From height 0 to 10 the first frame reaches 0.8 and the second 1.536. The steps shrink and
    // the goal is only approached, so the life time ends the flight, not the arrival.
    const float y = p.y + (targePos.y - p.y) * speedLerp2;
    const float sway = m_Curve.keys.empty() ? 0.0f : m_Curve.Evaluate(t) * curveDir;
    // The sideways share t follows the height covered before this frame's step: at height 0.8 of
    // 10 it is 0.08.
    const float x = startPos.x + (targePos.x - startPos.x) * t + sway;
    transform()->SetPosition(engine::Vector3(x, y, 0));
    EffectBase::Update();
}
