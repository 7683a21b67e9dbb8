#pragma once
// What each cell code of a stage file makes: a piece record and a cell kind.
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/board/GridData.h"
#include "game/puzzle/stage/PieceDataType.h"

#include <memory>

class PieceData;

class PieceDataTable {
public:
    // A fresh record for the code with the cell's colour; null for codes that place no piece.
    static std::shared_ptr<PieceData> ToPieceData(PieceDataType code, PieceColor color);
    // A fresh cell record; Normal for every code that names no cell kind.
    static GridData ToGridType(PieceDataType code);
    // Deletions before an add-score piece comes in (server setting).
    static int AddScoreAppearCount();
};
