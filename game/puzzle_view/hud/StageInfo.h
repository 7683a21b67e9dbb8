#pragma once
// The stage label of a publisher-event start window: "Stage: n/2" fading in over a second
// and out over another before its callback runs.
#include "engine/ui/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/boot/Delegates.h"

namespace engine {
class Text;
}

class StageInfo : public engine::Behaviour {
public:
    engine::Ref<engine::Text> myLbl_StageInfo;
    int myIndex = 1;
    bool isAniamte = false;
    NoParameterDel myCallBack;
    float myTimer = 0;

    void SetUp(NoParameterDel callBack);
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("myLbl_StageInfo", myLbl_StageInfo);
    }
};
