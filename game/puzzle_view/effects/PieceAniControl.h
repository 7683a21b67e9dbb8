#pragma once
// Plays a piece's animation states ("Default", "TouchDown", "MoveHorizontal", ...) on the
// piece's "AnimatorTransform" child: through its animator when the template gives it a
// controller, else as short built-in moves (a squash on landing, a shake for a refused
// swap), and calls the end callback when the state has played.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/turn/PieceAni.h"

namespace engine {
class Animation;
class Animator;
class Transform;
}  // namespace engine

class PieceAniControl : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Animator> animator;
    // The template's clip player ("Anim/Puzzle/<state>" clips); built-in moves without it.
    engine::Ref<engine::Animation> clips;

    void Init();
    void Play(PieceAni ani, NoParameterDel onAniEnd);
    PieceAni Current() const { return current_; }
    bool IsPlaying() const { return playing_; }
    // The refused-swap nudges (CannotMove_*) may be asked for again while they play.
    static bool IsCanPlayAgain(PieceAni ani);
    static float Duration(PieceAni ani);

    void Update() override;
    // The end event of the clips.
    void OnCallbackAniEnd() {
        if (playing_ && usingClip_) Finish();
    }
    static void Methods(auto& m) { m("OnCallbackAniEnd", &PieceAniControl::OnCallbackAniEnd); }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("target", target);
        v("animator", animator);
        v("clips", clips);
    }

private:
    void Apply(float t);
    void Finish();
    PieceAni current_ = PieceAni::Default;
    float time_ = 0;
    float length_ = 0;
    bool playing_ = false;
    bool usingClip_ = false;
    NoParameterDel onEnd_;
};
