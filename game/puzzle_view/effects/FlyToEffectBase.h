#pragma once
// A sprite flying from where it was played to a world point along a curved path; the
// curve's value is the sideways bulge in world units. It lands after the effect's callback
// time, when onEnd runs.
#include "engine/anim/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/fx/EffectBase.h"

#include <vector>

class FlyToEffectBase : public EffectBase {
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

    // Right after the pool played the effect at the start point.
    void SetTarget(engine::Vector3 targetPos, NoParameterDel onEnd);
    void Update() override;
    void EnterTheCache() override;
    // Where the flight is at share t of its time.
    engine::Vector3 PositionAt(float t) const;

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("moveTime", moveTime);
        v("curves", curves);
    }

private:
    void Arrive(EffectBase* e);
    Callback playCallback_;
};
