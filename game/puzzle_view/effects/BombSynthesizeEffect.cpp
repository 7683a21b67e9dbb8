/*
 * Gives the effect's two renderers the pictures of two pieces, which Show picks by the kind of
 * piece.
 */
#include "game/puzzle_view/effects/BombSynthesizeEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/pieces/NormalPiece2.h"

LUMORA_REGISTER(BombSynthesizeEffect);

namespace {
void Show(engine::SpriteRenderer* sr, const BasePiece2* piece) {
    ResourcesLoader* loader = ResourcesLoader::Instance();
    if (!sr || !piece || !loader) return;
    // A colour bomb has one picture of its own, so its type is tested before any piece colour is
    // asked for. A piece of neither kind leaves the renderer's sprite as it was.
    if (piece->PieceType() == PieceType::Bomb_Color) {
        sr->sprite = loader->GetSprite(PuzzleBaseSetting::KomaSpritePath("ColorBig"));
    } else if (auto* normal = dynamic_cast<const NormalPiece2*>(piece)) {
        sr->sprite = loader->GetPieceSprite(normal->PieceColor());
    }
}
}  // namespace

void BombSynthesizeEffect::SetSprite(const BasePiece2* first, const BasePiece2* second) {
    Show(bomb_left.get(), first);
    Show(bomb_right.get(), second);
}
