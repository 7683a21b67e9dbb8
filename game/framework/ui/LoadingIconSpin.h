#pragma once
// Turns the loading icon in steps of one dot (45 degrees), on unscaled time so that it
// keeps turning while the game is paused.
#include "engine/core/Component.h"

class LoadingIconSpin : public engine::Behaviour {
public:
    float stepSeconds = 0.1f;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("stepSeconds", stepSeconds);
    }

private:
    float elapsed_ = 0;
};
