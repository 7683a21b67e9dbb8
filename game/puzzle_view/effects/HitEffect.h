#pragma once
// The hint: copies of the hinted pieces' pictures over them, pulsing in the animator state
// "HitEffect". Only normal pieces (bombs included) get a copy, as many as there are sprites.
#include "engine/core/Object.h"
#include "game/framework/fx/EffectBase.h"

#include <vector>

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine
class BasePiece2;

class HitEffect : public EffectBase {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> Sprites;
    engine::Ref<engine::Animator> _Animator;

    void PlayHitEffect(const std::vector<BasePiece2*>& pieces);

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("Sprites", Sprites);
        v("_Animator", _Animator);
    }
};
