/*
 * Swaps chosen pieces for bombs in their own cells. Phase_Prepare fixes the targets and the bomb
 * kind, and Phase_Action replaces them one at a time; subclasses change the outcome through Select
 * and Kind.
 */
#include "game/puzzle_view/skills/SkillLineBombCreate.h"

#include "game/framework/util/Helper.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PieceData.h"

PieceRefs SkillLineBombCreate::Select(int count) { return GetRandomCanDestroyNormalPieces(count, piecePool()); }

void SkillLineBombCreate::Phase_Prepare() {
    deletePieces = Select(data.Param1);
    ChangePieceLayer(false, deletePieces);
    CreateType = Kind();
}

engine::Routine SkillLineBombCreate::Phase_Action() {
    ChangePieceLayer(true, deletePieces);
    for (auto& ref : deletePieces) {
        auto* piece = dynamic_cast<NormalPiece2*>(ref.get());
        PiecePool* pool = piecePool();
        if (!piece || !pool) continue;
        // Cell and colour are copied before the delete, because the bomb needs them afterwards.
        const engine::Vector2 index = piece->Index;
        const PieceColor color = piece->PieceColor();
        // A target that could not be deleted gets no bomb, so its cell is never filled twice.
        if (!DeleteQuietly(piece)) continue;
        PieceType type = CreateType;
        if (type == PieceType::Bomb_Border && Helper::RandomRange(0, 2) == 1) type = PieceType::Bomb_Stripe;
        auto pd = std::make_shared<PieceData>(type, color, type == PieceType::Bomb_Wrapping ? 2 : 1);
        pool->AddPiece(index, pd, false);
    }
    co_await engine::WaitForSeconds(0.1f);
}
