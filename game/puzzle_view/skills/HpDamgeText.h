/*
 * Ties a digit display, an animator and a countdown to one object that is active only while a
 * number shows. The two references are visited by Fields; the countdown is built at run time.
 */
#pragma once
// A floating damage number: shown with its animation for showMaxTime seconds, then hidden.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/boot/Countdown.h"

#include <memory>

namespace engine {
class Animator;
}
class EffectDigits;

class HpDamgeText : public engine::Behaviour {
public:
    float showMaxTime = 1.2f;
    std::unique_ptr<Countdown> showTimer;
    engine::Ref<EffectDigits> text;
    engine::Ref<engine::Animator> _Animator;
    // The damage now on show, set back to 0 by Hide.
    int nowTextValue = 0;

    void Init();
    void Show(int damage);
    void Hide();
    void ShowTimerEnd() { Hide(); }
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("showMaxTime", showMaxTime);
        v("text", text);
        v("_Animator", _Animator);
    }
};
