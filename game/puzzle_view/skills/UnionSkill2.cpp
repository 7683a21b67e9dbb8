/*
 * Replaces the inherited choice of lines with three fixed columns and lifts them; clearing them is
 * left to the base class.
 */
#include "game/puzzle_view/skills/UnionSkill2.h"

#include "engine/text/Localization.h"
#include "game/puzzle/board/PiecePool.h"

void UnionSkill2::Phase_Prepare() {
    deletePieces.clear();
    PiecePool* pool = piecePool();
    // Without a pool the height is 0.
    const int rows = pool ? pool->RowCount() : 0;
    for (int x : {1, 4, 7}) deletePieces.push_back(ColumnPieces(x, rows));
    for (auto& line : deletePieces) ChangePieceLayer(false, line);
}

std::string UnionSkill2::GetSkillName() const { return engine::text::Localization::Get("2人のちから"); }
