#pragma once
// A stage in memory: its size, clear mission and the cell codes of every board index in
// placing order. Stages are cached and shared by the stage windows and every play.
#include "engine/math/Math.h"
#include "game/puzzle/board/GridData.h"
#include "game/puzzle/board/IndexMap.h"
#include "game/puzzle/board/WallDir.h"
#include "game/puzzle/stage/ClearMission.h"
#include "game/puzzle/stage/PieceDataType.h"

#include <memory>
#include <vector>

class PieceData;

class PuzzleStageData {
public:
    int StageID = 0;
    int BackgroundID = 1;
    int BoardBackgroundID = 1;
    int RowCount = 11;
    int ColCount = 9;
    ::ClearMission ClearMission{std::vector<TargetData>{TargetData(DeleteTarget::Score, 100)}};
    IndexMap<std::vector<PieceDataType>> DeployDatas;

    // The cell kind: the first code that names one, else Normal.
    GridData GetGridData(engine::Vector2 index) const;
    // The wall sides in code order.
    std::vector<WallDir> GetWallData(engine::Vector2 index) const;
    // Fresh piece records in code order; the cell's colour is drawn at random unless a
    // colour code sets it. isNoPiece: the cell gets no random piece at the start.
    std::vector<std::shared_ptr<PieceData>> GetPieceData(engine::Vector2 index, bool& isNoPiece) const;

    // Building a stage in code: a code is added once per index.
    void Add(engine::Vector2 index, PieceDataType code);
    void Add(PieceDataType code, const std::vector<engine::Vector2>& indices);
    void AddLineX(PieceDataType code, int row);
};
