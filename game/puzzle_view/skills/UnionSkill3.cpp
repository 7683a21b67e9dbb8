/*
 * Chooses two columns and two rows that cross each other, and lifts them for the base class to
 * clear.
 */
#include "game/puzzle_view/skills/UnionSkill3.h"

#include "engine/text/Localization.h"

void UnionSkill3::Phase_Prepare() {
    deletePieces.clear();
    // The length is fixed at 11 here, not read from the pool.
    for (int x : {2, 6}) deletePieces.push_back(ColumnPieces(x, 11));
    for (int y : {3, 7}) deletePieces.push_back(RowPieces(y, 11));
    for (auto& line : deletePieces) ChangePieceLayer(false, line);
}

std::string UnionSkill3::GetSkillName() const { return engine::text::Localization::Get("みんなのちから"); }
