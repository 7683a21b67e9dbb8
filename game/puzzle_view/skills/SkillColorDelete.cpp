/*
 * Swaps one randomly picked normal piece for a colour bomb in the same cell, with the piece chosen
 * in Phase_Prepare and replaced in Phase_Action.
 */
#include "game/puzzle_view/skills/SkillColorDelete.h"

#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PieceData.h"

void SkillColorDelete::Phase_Prepare() {
    deletePieces = GetRandomCanDestroyNotBeCatchedNormalPieces(1, piecePool());
    ChangePieceLayer(false, deletePieces);
}

engine::Routine SkillColorDelete::Phase_Action() {
    co_await engine::NextFrame{};
    ChangePieceLayer(true, deletePieces);
    auto* piece = deletePieces.empty() ? nullptr : dynamic_cast<NormalPiece2*>(deletePieces.front().get());
    PiecePool* pool = piecePool();
    if (!piece || !pool) co_return;
    // Cell and colour are copied first because the piece is deleted before the bomb that needs
    // them is made. If that deletion is refused, no bomb is added.
    const engine::Vector2 index = piece->Index;
    const PieceColor color = piece->PieceColor();
    if (!DeleteQuietly(piece)) co_return;
    if (auto* bomb = dynamic_cast<NormalPiece2*>(pool->AddPiece(index, std::make_shared<PieceData>(PieceType::Bomb_Color, color), false))) {
        bomb->SetPieceColor(color);
        pool->DeletePiece(index, true, DamgeSource::Skill, false);
    }
    co_await engine::WaitForSeconds(0.5f);
}
