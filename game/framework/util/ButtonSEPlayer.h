#pragma once
// Plays a sound effect on every click of the button on its object.
#include "engine/core/Component.h"
#include "game/framework/fx/SoundManager.h"

class ButtonSEPlayer : public engine::Behaviour {
public:
    SE se = SE::ButtonClick;

    void Start() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("se", se);
    }
};
