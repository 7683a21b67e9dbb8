/*
 * Drives a piece's animator through one integer parameter and switches it off when idle. Play
 * stores the end callback and sets the state; OnCallbackAniEnd runs the callback, then either goes
 * back to Default or, from state 0, disables the animator and restores the scale. Init has to come
 * first, as it finds the animator.
 */
#include "game/puzzle_view/effects/PieceAniControl2.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/framework/boot/AutoTimer.h"

LUMORA_REGISTER(PieceAniControl2);

void PieceAniControl2::Init() {
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>(true);
    defScale = engine::Vector3(1);
    Play(PieceAni::Default, nullptr);
    AniSwitchHash = engine::Animator::StringToHash("AniSwitch");
}

void PieceAniControl2::Play(PieceAni ani, NoParameterDel end) {
    const int value = static_cast<int>(ani);
    // Asking for the current state changes nothing: the stored callback stays and the new one is
    // dropped.
    if (value == AniSwitch) return;
    engine::Animator* a = _animator.get();
    if (!a) return;
    if (!a->enabled()) a->SetEnabled(true);
    onAniEnd = std::move(end);
    a->SetInteger(AniSwitchHash, value);
    AniSwitch = value;
}

void PieceAniControl2::OnCallbackAniEnd() {
    if (onAniEnd) {
        // Moved out and cleared before the call, so it runs once even if it leads back here.
        NoParameterDel fn = std::move(onAniEnd);
        onAniEnd = nullptr;
        fn();
    }
    if (AniSwitch != 0) {
        Play(PieceAni::Default, nullptr);
        return;
    }
    engine::Animator* a = _animator.get();
    if (!a || !a->enabled()) return;
    a->SetEnabled(false);
    // The delayed step holds its own Ref and scale instead of this, and skips an animator gone by
    // then.
    engine::Ref<engine::Animator> ref(a);
    const engine::Vector3 scale = defScale;
    if (AutoTimer* timer = AutoTimer::Instance())
        timer->AddDelay(0.01f, [ref, scale] {
            if (engine::Animator* an = ref.get()) an->transform()->SetLocalScale(scale);
        });
}
