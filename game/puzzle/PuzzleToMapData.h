#pragma once
// What the puzzle hands back to the island; held by the data store.
#include "game/data/requests/PuzzleFinish.h"
#include "game/puzzle/PuzzleCategory.h"

#include <memory>

class MasterStage;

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

    // What the stored finish answer asks of the island on its return. Without an answer
    // (a lost play, a direct start) there is no story, no event reward and no adventure.
    int OpenStoryID() const { return FinishData ? FinishData->open_story_id : -1; }
    bool IsHadEventReward() const { return FinishData && FinishData->is_force_to_main; }
    // The result pages read the same flag as "the play belongs to an island event".
    bool IsMapEvent() const { return IsHadEventReward(); }
    // The cat taken along leaves on an adventure.
    bool IsGoAdventure() const { return FinishData && FinishData->chara && FinishData->chara->is_released; }
};
