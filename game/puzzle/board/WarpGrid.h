/*
 * Holds both looks of a warp cell, entrance and exit, of which Init shows one. WarpManager pairs
 * the cells by WID and IsWarpIn().
 */
#pragma once
// One end of a warp pair: a falling piece that reaches the entrance comes out at the exit.
#include "engine/math/Math.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/WarpID.h"

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class WarpGrid : public Grid {
public:
    using WarpID = ::WarpID;

    ::WarpID WID = ::WarpID::Blue;
    // Indexed by the WarpID value, so the order must follow the enum: Blue at 0, Yellow at 6. The
    // same goes for effectColor.
    std::vector<std::shared_ptr<engine::Sprite>> colorSprites;
    std::vector<engine::Color> effectColor;
    // Any of these four references may be unset; Init and PlayEffect skip what is missing.
    engine::Ref<engine::SpriteRenderer> In_Sprite;
    engine::Ref<engine::SpriteRenderer> Out_Sprite;
    engine::Ref<engine::ParticleSystem> In_Effect;
    engine::Ref<engine::ParticleSystem> Out_Effect;

    // Read from Data, so it is meaningful once Init has run.
    bool IsWarpIn() const { return Data.IsWarpIn; }
    void Init(engine::Vector2 index, PiecePool* pool, const GridData& data) override;
    void PlayEffect();
    void SetEffectColor(engine::ParticleSystem* ps);

    template <class V>
    void Fields(V& v) {
        Grid::Fields(v);
        v("colorSprites", colorSprites);
        v("effectColor", effectColor);
        v("In_Sprite", In_Sprite);
        v("Out_Sprite", Out_Sprite);
        v("In_Effect", In_Effect);
        v("Out_Effect", Out_Effect);
    }
};
