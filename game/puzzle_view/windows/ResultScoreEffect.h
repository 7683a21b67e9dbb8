#pragma once
// The hard-mode stars of the score page: switched on one by one up to the stars earned,
// then "clear" (fewer than three) or "all clear"; a tap hides it once it may be skipped.
#include "game/puzzle_view/hud/HMUIStar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/framework/boot/Delegates.h"

#include <memory>

class HMUIStar;
class ToResultWindowPara;

class ResultScoreEffect : public engine::Behaviour {
public:
    engine::Ref<HMUIStar> star1, star2, star3;
    engine::Ref<engine::GameObject> clear, no_clear, all_clear;
    NoParameterDel onOver;
    float stepTime = 1;
    bool isCanSkip = false;

    void Init(std::shared_ptr<ToResultWindowPara> para, NoParameterDel _onOver);
    void OnClick();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("star1", star1);
        v("star2", star2);
        v("star3", star3);
        v("clear", clear);
        v("no_clear", no_clear);
        v("all_clear", all_clear);
        v("stepTime", stepTime);
    }
    static void Methods(auto& m) { m("OnClick", &ResultScoreEffect::OnClick); }

private:
    engine::Routine StarRoutine(int stars);
    void Over();
};
