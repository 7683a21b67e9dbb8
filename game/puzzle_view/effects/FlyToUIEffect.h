#pragma once
// A pick-up flying from its cell to its counter on the heads-up display: it closes 8 % of
// the remaining height each frame and sways sideways by its curve; where it is when its
// life ends, the type's pick-up burst plays.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/fx/EffectBase.h"

#include <vector>

class FlyToUIEffect : public EffectBase {
public:
    enum class Type : int { MoveCountItem = 0, HpItem = 1, SkillItem = 2, Key = 3 };

    NoParameterDel onEnd;
    engine::Vector3 targePos{0};
    float speedLerp = 0.01f;  // read by nothing
    float speedLerp2 = 0.08f;
    engine::AnimationCurve m_Curve;
    std::vector<engine::Ref<engine::GameObject>> effectObjs;  // one per type
    Type nowType = Type::MoveCountItem;
    engine::Vector2 startPos{0};
    float curveDir = -1;

    // Right after the pool played the effect at the picked-up piece.
    void SetTarget(Type type, NoParameterDel onEnd);
    void OnFlyEnd();
    void Update() override;
    // The HUD position of a type's counter, and the burst played on arrival.
    static engine::Vector3 TargetOf(Type type);
    static EffectManagerName PickUpEffectOf(Type type);

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("speedLerp2", speedLerp2);
        v("m_Curve", m_Curve);
        v("effectObjs", effectObjs);
    }

private:
    void Landed();
    bool armed_ = false;
};
