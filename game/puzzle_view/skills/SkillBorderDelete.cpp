/*
 * Clears random whole rows or columns of the board, with IsColumns choosing the direction.
 * Phase_Prepare draws the lines and stores their pieces in deletePieces, and Phase_Action eats
 * those lists from the front, one piece per line and pass, until they are empty. Prepare must
 * therefore run before Action.
 */
#include "game/puzzle_view/skills/SkillBorderDelete.h"

#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"

#include <algorithm>

// Collects each row and column that holds at least one normal cell, once. Normal cells (2,0),
// (2,1) and (3,1) give Row {0, 1} and Col {2, 3}.
SkillBorderDelete::NormalGridLineData SkillBorderDelete::GetLineData(const PiecePool& pool) {
    NormalGridLineData d;
    for (const Grid* g : pool.Grids_Array()) {
        if (!g || g->Type() != GridType::Normal) continue;
        const int x = static_cast<int>(g->Index.x), y = static_cast<int>(g->Index.y);
        if (std::find(d.Row.begin(), d.Row.end(), y) == d.Row.end()) d.Row.push_back(y);
        if (std::find(d.Col.begin(), d.Col.end(), x) == d.Col.end()) d.Col.push_back(x);
    }
    return d;
}

// Empty cells are left out, so a gap in the column costs no waiting time later.
PieceRefs SkillBorderDelete::ColumnPieces(int x, int count) const {
    PieceRefs line;
    if (PiecePool* pool = piecePool())
        for (int y = 0; y < count; ++y)
            if (BasePiece2* p = pool->GetPiece(engine::Vector2(x, y))) line.emplace_back(p);
    return line;
}

PieceRefs SkillBorderDelete::RowPieces(int y, int count) const {
    PieceRefs line;
    if (PiecePool* pool = piecePool())
        for (int x = 0; x < count; ++x)
            if (BasePiece2* p = pool->GetPiece(engine::Vector2(x, y))) line.emplace_back(p);
    return line;
}

void SkillBorderDelete::Phase_Prepare() {
    deletePieces.clear();
    PiecePool* pool = piecePool();
    if (!pool) return;
    const NormalGridLineData lines = GetLineData(*pool);
    const std::vector<int>& candidates = IsColumns() ? lines.Col : lines.Row;
    // The cap lets the drawing loop end: it redraws duplicates, so asking for 5 lines out of 3
    // would run forever. With Param1 at 0 or below nothing is chosen.
    const int n = std::min(data.Param1, static_cast<int>(candidates.size()));
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < n) {
        const int line = candidates[static_cast<size_t>(Helper::RandomRange(0, static_cast<int>(candidates.size())))];
        if (std::find(chosen.begin(), chosen.end(), line) == chosen.end()) chosen.push_back(line);
    }
    // Cells past index 9 are never part of a line.
    for (int line : chosen) deletePieces.push_back(IsColumns() ? ColumnPieces(line, 10) : RowPieces(line, 10));
    for (auto& line : deletePieces) ChangePieceLayer(false, line);
}

engine::Routine SkillBorderDelete::Phase_Action() {
    for (auto& line : deletePieces) ChangePieceLayer(true, line);
    // A line holds at most 10 pieces, so the eleventh pass at the latest finds nothing and leaves
    // the loop.
    for (int pass = 0; pass < 99; ++pass) {
        bool any = false;
        for (auto& line : deletePieces) {
            if (line.empty()) continue;
            any = true;
            DeleteOnePiece(line);
        }
        if (!any) break;
        co_await engine::WaitForSeconds(PuzzleBaseSetting::Get().StripeBorderBombDelete_Delay_Time);
    }
}

// The entry is removed before any check, so the line shrinks even if the piece is already gone.
void SkillBorderDelete::DeleteOnePiece(PieceRefs& line) {
    engine::Ref<BasePiece2> first = line.front();
    line.erase(line.begin());
    BasePiece2* piece = first.get();
    PiecePool* pool = piecePool();
    if (!piece || !pool) return;
    // Both values are read before the deletion, which may change the piece.
    const bool blocks = piece->IsBlockSkill();
    const engine::Vector3 at = piece->WorldPos();
    // A piece another deletion already took is no longer in its cell.
    if (pool->GetPiece(piece->Index) == piece && pool->DeletePiece(piece->Index, true, DamgeSource::Skill, false))
        if (EffectManager* fx = EffectManager::Instance.get()) fx->Play(EffectManager::Name::GimmickPieceRemove, at);
    // In a line of 8 with a blocker third, the third is still hit and the last 5 stay.
    if (blocks) line.clear();
}
