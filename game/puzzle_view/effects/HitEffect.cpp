/*
 * Lays sprite copies over the given pieces and restarts their shared animation. Every copy is
 * hidden first, so none is left from an earlier, longer list.
 */
#include "game/puzzle_view/effects/HitEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle/pieces/NormalPiece2.h"

LUMORA_REGISTER(HitEffect);

void HitEffect::PlayHitEffect(const std::vector<BasePiece2*>& pieces) {
    for (auto& s : Sprites)
        if (s) s->gameObject()->SetActive(false);
    for (size_t i = 0; i < pieces.size() && i < Sprites.size(); ++i) {
        BasePiece2* piece = pieces[i];
        engine::SpriteRenderer* copy = Sprites[i].get();
        // The cast also turns away a null piece. Sprite and piece share an index, so a skipped
        // piece leaves its sprite hidden instead of passing it on.
        if (!copy || !dynamic_cast<NormalPiece2*>(piece)) continue;
        copy->gameObject()->SetActive(true);
        copy->transform()->SetPosition(piece->WorldPos());
        engine::SpriteRenderer* shown = piece->MainSpriteRenderer();
        copy->sprite = shown ? shown->sprite : nullptr;
    }
    if (engine::Animator* a = _Animator.get()) a->Play("HitEffect", 0, 0);
}
