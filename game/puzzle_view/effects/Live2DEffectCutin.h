#pragma once
// While it lives, the character display shows the partner cat's cut-in model (cat id + 100);
// when it ends, the cat's own model in its idle pose.
#include "game/framework/fx/EffectBase.h"

#include <string>

class Live2DEffectCutin : public EffectBase {
public:
    float nowAlpha = 0;  // read by nothing
    std::string AniName = "cat cutin";

    void Play(Callback callback) override;
    void Release() override;

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("AniName", AniName);
    }
};
