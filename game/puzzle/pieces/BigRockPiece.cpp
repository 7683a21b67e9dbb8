/*
 * Breaks a rock in steps that follow Hp: at 2 a match next to it is ignored, at 1 the same event
 * sends a hit to the rock's own cell, and picture and effect change with the count.
 */
#include "game/puzzle/pieces/BigRockPiece.h"

#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/pieces/PieceDamageRule.h"

LUMORA_REGISTER(BigRockPiece);

void BigRockPiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    // Must follow the base Init, which resets this source to None.
    canDamgeSource = DamgeSource::NextPieceMacthing;
}

bool BigRockPiece::IsCanDamage(DamgeSource ds) const { return PieceDamageRule::Accepts(PieceType::BigRock, ds); }

void BigRockPiece::OnNextPieceMatching() {
    if (Hp == 1) HitOwnCell(DamgeSource::NextPieceMacthing);
}

void BigRockPiece::UpdateSpriteByHp() {
    SetMainSprite(Hp >= 2 ? "Images/Pieces/Puzzle_BigRock_Hp2" : "Images/Pieces/Puzzle_BigRock_Hp1");
}

void BigRockPiece::OnCreateEvent() {
    UpdateSpriteByHp();
    BasePiece2::OnCreateEvent();
}

void BigRockPiece::OnDamgeEvent() {
    // Tested before the base lowers Hp, so the effect belongs to the step from 2 to 1.
    if (Hp == 2)
        PuzzleFx::Play(EffectManager::Name::BigRock_Damge_hp2, WorldPos());
    BasePiece2::OnDamgeEvent();
    UpdateSpriteByHp();
}

void BigRockPiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    PuzzleFx::Play(EffectManager::Name::BigRock_Damge_hp1, WorldPos());
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}
