#pragma once
// The spark that flies from a deleted piece to the skill button along a curved path; its
// point is added when it arrives, or when the effect's callback time comes first.
#include "engine/anim/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/fx/EffectBase.h"

#include <vector>

class SkillGaugeParticle : public EffectBase {
public:
    NoParameterDel onEnd;
    engine::Vector3 targePos{0};
    engine::Vector3 dirVer{0};
    engine::Vector3 startPos{0};
    float moveTime = 1;
    float nowMoveTime = 0;
    float sign = 1;
    std::vector<engine::AnimationCurve> curves;
    engine::AnimationCurve curve;

    void SetTarget(engine::Vector3 targePos, NoParameterDel onEnd);
    void Update() override;

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("moveTime", moveTime);
        v("curves", curves);
    }

private:
    void RunEndOnce();
    void OnCallback(EffectBase* e);
    Callback playCallback_;
};
