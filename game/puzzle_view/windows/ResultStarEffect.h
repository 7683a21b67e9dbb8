#pragma once
// A row of star pictures shown one after another (kept for the score page's template;
// nothing starts its step routine).
#include "engine/core/GameObject.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/framework/boot/Delegates.h"

#include <vector>

class ResultStarEffect : public engine::Behaviour {
public:
    NoParameterDel onEffectOver;
    std::vector<engine::Ref<engine::GameObject>> starEffectObjs;
    int starCount = 0;
    float ChangeTime = 0.3f;

    void Init(int count, NoParameterDel onOver);
    void Play();
    engine::Routine Step();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("starEffectObjs", starEffectObjs);
        v("ChangeTime", ChangeTime);
    }
};
