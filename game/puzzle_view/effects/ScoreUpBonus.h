#pragma once
// The points of an add-score piece, shown in digit sprites where the piece broke.
#include "engine/core/Object.h"
#include "game/framework/fx/EffectBase.h"

class EffectDigits;

class ScoreUpBonus : public EffectBase {
public:
    engine::Ref<EffectDigits> _sprite;

    // Shown at once, without counting up.
    void SetValue(int value);

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("_sprite", _sprite);
    }
};
