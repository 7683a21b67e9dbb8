#pragma once
// The caption of a skill: opens, shows the fixed text "猫スキル" (the name it is given is
// not what it shows) and closes itself one second later.
#include "engine/core/Object.h"
#include "game/framework/boot/Countdown.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>

namespace engine {
class Text;
}

class EnemySkillWindow : public WindowBase {
public:
    engine::Ref<engine::Text> txt;
    std::unique_ptr<Countdown> timer;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txt", txt);
    }
};
