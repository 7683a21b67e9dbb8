#pragma once
// A whole number drawn in the world with the board's digit sprites, centred on its object:
// the text of effects that live among the pieces (score bonuses, the coin bag's count).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

class EffectDigits : public engine::Behaviour {
public:
    float digitSpacing = 0.2f;
    float digitScale = 1;
    std::string sortingLayerName = "Effect";
    int sortingOrder = 20;

    void SetValue(int value);
    int Value() const { return value_; }
    int DigitCount() const { return shown_; }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("digitSpacing", digitSpacing);
        v("digitScale", digitScale);
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> digits_;
    int value_ = 0;
    int shown_ = 0;
};
