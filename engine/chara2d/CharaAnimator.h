#pragma once
// The clock of a character model: it sits on the model's root and runs the model's own
// looping animation every frame. The model component reads its time when it updates
// (which may be only one frame in several), so the motion keeps its real speed.
#include "engine/core/Component.h"

#include <string>

namespace engine::chara2d {

class CharaAnimator : public Behaviour {
public:
    std::string animation;  // empty: the model's default animation
    float speed = 1;
    double time = 0;  // seconds since the animation started (double: no drift over long runs)

    // Starts an animation of the model by name from its beginning (an unknown name plays
    // the default one).
    void Play(const std::string& name);
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("animation", animation);
        v("speed", speed);
        v("time", time);
    }
};

}  // namespace engine::chara2d
