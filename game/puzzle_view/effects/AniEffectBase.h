#pragma once
// An effect whose look is one animator state, started from its beginning each time the
// effect plays.
#include "engine/core/Object.h"
#include "game/framework/fx/EffectBase.h"

#include <string>

namespace engine {
class Animator;
}

class AniEffectBase : public EffectBase {
public:
    engine::Ref<engine::Animator> animator;
    std::string aniName;
    int stateNameHash = 0;

    void Init(EffectManagerName name, float liveTime, float callbackTime) override;
    void Play(Callback callback) override;

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("animator", animator);
        v("aniName", aniName);
    }
};
