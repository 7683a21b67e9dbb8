/*
 * Keeps a rock's picture in step with its Hp, plays an effect for the layer each hit takes off,
 * and handles the break. Whether the rock holds a treasure box comes from its piece data and
 * decides the pictures, the effects and what is left in the cell.
 */
#include "game/puzzle/pieces/RockPiece.h"

#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle/stage/RockPieceData.h"

#include <algorithm>

LUMORA_REGISTER(RockPiece);

void RockPiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::NextPieceMacthing;
}

bool RockPiece::IsCanDamage(DamgeSource ds) const { return PieceDamageRule::Accepts(PieceType::Rock, ds); }

// Piece data of another type, or none, counts as a plain rock.
bool RockPiece::IsHadTreasureBox() const {
    const auto* r = dynamic_cast<const RockPieceData*>(pieceData.get());
    return r && r->IsHadTreasureBox;
}

void RockPiece::UpdateSpriteByHp() {
    // The clamp keeps the path on an existing picture: Hp 0 still shows picture 1, and a plain
    // rock with Hp 5 shows picture 3.
    const int hp = std::clamp(Hp, 1, IsHadTreasureBox() ? 4 : 3);
    SetMainSprite(std::string(IsHadTreasureBox() ? "Images/Pieces/Puzzle_RockTreasure_Hp" : "Images/Pieces/Puzzle_Rock_Hp") +
                  std::to_string(hp));
}

void RockPiece::OnCreateEvent() {
    UpdateSpriteByHp();
    BasePiece2::OnCreateEvent();
}

void RockPiece::OnDamgeEvent() {
    using N = EffectManager::Name;
    // The effect is picked from Hp before the base call and the picture after it, so the order
    // matters. At Hp 1 no effect plays here.
    if (!IsHadTreasureBox()) {
        if (Hp == 2) PuzzleFx::Play(N::Rock2Remove, WorldPos());
        else if (Hp == 3) PuzzleFx::Play(N::Rock3Remove, WorldPos());
    } else if (Hp >= 2 && Hp <= 4) {
        PuzzleFx::Play(Hp == 2 ? N::RockStrongbox1Remove : Hp == 3 ? N::RockStrongbox2Remove : N::RockStrongbox3Remove,
                       WorldPos());
    }
    BasePiece2::OnDamgeEvent();
    UpdateSpriteByHp();
}

void RockPiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    if (!IsHadTreasureBox()) {
        PuzzleFx::Play(EffectManager::Name::Rock1Remove, WorldPos());
        BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
        return;
    }
    // The pool has already emptied the cell: the box's apple takes the rock's place.
    const engine::Vector3 at = WorldPos();
    // The position was read before this call, so the last effect does not depend on the deleted
    // piece.
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
    if (PiecePool* pool = piecePool()) pool->AddPiece(Index, std::make_shared<ApplePieceData>(kTreasureAppleMoves, 1), false);
    PuzzleFx::Play(EffectManager::Name::GimmickPieceRemove, at);
}
