/*
 * Dresses a warp cell as entrance or exit in the colour of its pair. Init picks the side from the
 * grid data and shows that side's sprite and effect; PlayEffect later replays the same side's
 * effect.
 */
#include "game/puzzle/board/WarpGrid.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

LUMORA_REGISTER(WarpGrid);

void WarpGrid::Init(engine::Vector2 index, PiecePool* pool, const GridData& data) {
    Grid::Init(index, pool, data);
    WID = data.WarpID;
    const bool in = data.IsWarpIn;
    auto show = [](auto& ref, bool on) {
        if (auto* c = ref.get()) c->gameObject()->SetActive(on);
    };
    show(In_Sprite, in);
    show(In_Effect, in);
    show(Out_Sprite, !in);
    show(Out_Effect, !in);
    engine::SpriteRenderer* shown = in ? In_Sprite.get() : Out_Sprite.get();
    // As an unsigned value a negative id becomes huge, so the size check rejects it too. The
    // sprite then keeps its picture.
    const auto id = static_cast<size_t>(WID);
    if (shown && id < colorSprites.size() && colorSprites[id]) shown->sprite = colorSprites[id];
    SetEffectColor(in ? In_Effect.get() : Out_Effect.get());
    // The name ends in, for example, 'Blue, In'.
    gameObject()->name = GridName() + " '" + WarpIDName(WID) + ", " + (in ? "In'" : "Out'");
}

void WarpGrid::PlayEffect() {
    engine::ParticleSystem* ps = IsWarpIn() ? In_Effect.get() : Out_Effect.get();
    if (ps) ps->Play();
}

void WarpGrid::SetEffectColor(engine::ParticleSystem* ps) {
    const auto id = static_cast<size_t>(WID);
    if (ps && id < effectColor.size()) ps->startColor = effectColor[id];
}
