#pragma once
// One piece-coloured sprite of a bomb's birth: it slides from its piece to the bomb's cell.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/fx/EffectBase.h"
#include "game/puzzle/PieceColor.h"

namespace engine {
class SpriteRenderer;
}

class PieceEffect : public EffectBase {
public:
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    engine::Vector3 TempPos{0};

    void Init(EffectManagerName name, float liveTime, float callbackTime) override;
    void SetPieceColor(PieceColor color);

    template <class V>
    void Fields(V& v) {
        EffectBase::Fields(v);
        v("SpriteRenderer", SpriteRenderer);
    }
};
