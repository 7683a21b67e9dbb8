#pragma once
// What the puzzle hands back to the island; held by the data store.
#include "game/puzzle/PuzzleCategory.h"

#include <memory>

class MasterStage;
class PuzzleFinish;

class PuzzleToMapData {
public:
    bool IsWin = false;
    std::shared_ptr<MasterStage> LastStageData;
    int LastStageID = -1;
    PuzzleCategory LastStageCategory = PuzzleCategory::None;
    std::shared_ptr<PuzzleFinish> FinishData;
    // True while the island is entered from a puzzle.
    bool IsBackFromPuzzle = false;
    // Continues bought in the current play.
    int ContinueCount = 0;
};
