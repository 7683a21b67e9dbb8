/*
 * Draws ground by its remaining hit points, plays a matching effect when it is hit or removed, and
 * takes hits only while its cell holds a main piece.
 */
#include "game/puzzle/pieces/GroundPiece.h"

#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/stage/PieceData.h"

LUMORA_REGISTER(GroundPiece);

bool GroundPiece::IsCanDamage(DamgeSource ds) const { return CellHasMainPiece() && BasePiece2::IsCanDamage(ds); }

void GroundPiece::UpdateSpriteByHp(int hp) {
    SetMainSprite(hp == 2 ? "Images/Pieces/Puzzle_Ground_Hp2" : "Images/Pieces/Puzzle_Ground_Hp1");
}

void GroundPiece::OnCreateEvent() {
    // Ground without data is drawn as if it had one hit point.
    UpdateSpriteByHp(pieceData ? pieceData->Hp : 1);
    SecondPieceBase::OnCreateEvent();
}

void GroundPiece::OnDamgeEvent() {
    // The effect is chosen from Hp before the base event runs, the picture from Hp after it.
    PlayDamgeEffect(Hp);
    SecondPieceBase::OnDamgeEvent();
    UpdateSpriteByHp(Hp);
}

void GroundPiece::OnDeleteEvent(bool) {
    PlayDamgeEffect(Hp);
    SecondPieceBase::OnDeleteEvent(false);
}

void GroundPiece::PlayDamgeEffect(int hp) {
    PuzzleFx::Play(hp >= 2 ? EffectManager::Name::GroundPiece_Remove_HP2 : EffectManager::Name::GroundPiece_Remove_HP1,
                 WorldPos());
}
