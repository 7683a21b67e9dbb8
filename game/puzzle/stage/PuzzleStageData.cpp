/*
 * Reads a cell's code list in three ways, as cell kind, walls and piece records, and offers
 * helpers that build such lists. List order matters to the readers. An index without codes gives a
 * Normal cell, no walls and no records.
 */
#include "game/puzzle/stage/PuzzleStageData.h"

#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PieceDataTable.h"
#include "game/puzzle/turn/PuzzleDataManager.h"

#include <algorithm>

GridData PuzzleStageData::GetGridData(engine::Vector2 index) const {
    if (const auto* codes = DeployDatas.Find(index))
        for (PieceDataType code : *codes) {
            GridData g = PieceDataTable::ToGridType(code);
            if (g.GridType != GridType::Normal) return g;
        }
    return GridData(GridType::Normal);
}

std::vector<WallDir> PuzzleStageData::GetWallData(engine::Vector2 index) const {
    std::vector<WallDir> out;
    if (const auto* codes = DeployDatas.Find(index))
        for (PieceDataType code : *codes) {
            const int c = static_cast<int>(code);
            // Codes 250..253 map to wall directions 0..3, so 252 gives 2.
            if (c >= 250 && c <= 253) out.push_back(static_cast<WallDir>(c - 250));
        }
    return out;
}

std::vector<std::shared_ptr<PieceData>> PuzzleStageData::GetPieceData(engine::Vector2 index, bool& isNoPiece) const {
    isNoPiece = false;
    std::vector<std::shared_ptr<PieceData>> out;
    const auto* codes = DeployDatas.Find(index);
    if (!codes) return out;
    // Drawn even when a colour code replaces it below, so each call on a cell with codes uses up a
    // random draw.
    PieceColor color = PuzzleDataManager::GetRandomPieceColor();
    for (PieceDataType code : *codes) {
        const int c = static_cast<int>(code);
        if (code == PieceDataType::NoPiece) isNoPiece = true;
        // The colour holds from this code onward: a bomb code listed before it keeps the random
        // colour.
        if (c >= 1 && c <= 6) color = static_cast<PieceColor>(c);
        if (auto pd = PieceDataTable::ToPieceData(code, color)) out.push_back(std::move(pd));
    }
    return out;
}

void PuzzleStageData::Add(engine::Vector2 index, PieceDataType code) {
    auto& codes = DeployDatas[index];
    // A repeated code is ignored and keeps its first place.
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
}

void PuzzleStageData::Add(PieceDataType code, const std::vector<engine::Vector2>& indices) {
    for (auto index : indices) Add(index, code);
}

void PuzzleStageData::AddLineX(PieceDataType code, int row) {
    // Uses the current ColCount, so set the size before adding lines.
    for (int x = 0; x < ColCount; ++x) Add(engine::Vector2(x, row), code);
}
