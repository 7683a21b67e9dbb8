#pragma once
// A star mark with an "on" and an "off" object (the hard-mode bar and result stars).
#include "engine/core/GameObject.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class HMUIStar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;

    void Set(bool isOn);
    bool IsOn() const { return isOn_; }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("on", on);
        v("off", off);
    }

private:
    bool isOn_ = false;
};
