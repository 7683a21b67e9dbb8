#pragma once
// Piece animations through an animator's integer parameter "AniSwitch": setting it picks
// the state; each state's end event asks for Default again, and once back at Default the
// animator is switched off and the piece's scale restored.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/turn/PieceAni.h"

namespace engine {
class Animator;
}

class PieceAniControl2 : public engine::Behaviour {
public:
    NoParameterDel onAniEnd;
    engine::Ref<engine::Animator> _animator;
    int AniSwitchHash = 0;
    int AniSwitch = 0;
    engine::Vector3 defScale{1};

    void Init();
    void Play(PieceAni ani, NoParameterDel onAniEnd);
    void OnCallbackAniEnd();
    static void Methods(auto& m) { m("OnCallbackAniEnd", &PieceAniControl2::OnCallbackAniEnd); }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("_animator", _animator);
    }
};
