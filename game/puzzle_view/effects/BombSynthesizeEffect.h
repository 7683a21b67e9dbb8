#pragma once
// Two bomb sprites side by side, the first swapped piece on the left.
#include "engine/core/Object.h"
#include "game/framework/fx/EffectBase.h"

namespace engine {
class SpriteRenderer;
}
class BasePiece2;

class BombSynthesizeEffect : public EffectBase {
public:
    engine::Ref<engine::SpriteRenderer> bomb_left;
    engine::Ref<engine::SpriteRenderer> bomb_right;

    void SetSprite(const BasePiece2* first, const BasePiece2* second);

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("bomb_left", bomb_left);
        v("bomb_right", bomb_right);
    }
};
