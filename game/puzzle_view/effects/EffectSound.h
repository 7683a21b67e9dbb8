#pragma once
// The sound of a pooled effect: plays its clip each time the effect on the same object is
// played, so a template carries its own sound (a start logo, a cut-in, a bomb's birth).
#include "engine/core/Component.h"

class EffectSound : public engine::Behaviour {
public:
    int se = 0;              // "Sound/SE/se_" + id; 0 plays nothing
    bool forcePlay = false;  // layered even when every sound source is busy

    void OnEnable() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("se", se);
        v("forcePlay", forcePlay);
    }
};
