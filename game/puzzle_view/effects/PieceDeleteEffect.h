#pragma once
// The deleted piece's own picture inside the deletion effect: it swells a little and
// fades out over the effect's life, so a cleared piece pops instead of vanishing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class EffectBase;

class PieceDeleteEffect : public engine::Behaviour {
public:
    static constexpr float PopSeconds = 0.3f;
    engine::Ref<engine::SpriteRenderer> pieceSprite;

    // Shows sprite in the effect (adding the picture child on first use).
    static void SetSprite(EffectBase* effect, std::shared_ptr<engine::Sprite> sprite);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("pieceSprite", pieceSprite);
    }

private:
    float time_ = 0;
};
