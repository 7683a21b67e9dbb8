#pragma once
// The run's cache of loaded stages (file id -> stage data), shared by the stage windows and
// every play, and the cat puzzle's stage made in code. The asset loader empties the cache
// after a download, so stage files are read again from the new bundles.
#include "game/puzzle/PuzzleCategory.h"

#include <map>
#include <memory>

class PuzzleStageData;

class NewPuzzleStageDatas {
public:
    static NewPuzzleStageDatas& Instance();

    // The stage of a category, event and stage id, with the hard-mode move cut written into
    // its mission; loaded once and then shared. Null (and nothing cached) when the stage
    // file cannot be loaded.
    std::shared_ptr<PuzzleStageData> GetStageData(PuzzleCategory category, int eventId, int stageId, int cutMoveCount);
    // The cat puzzle's 60-second stage for a target score; new on every call.
    std::shared_ptr<PuzzleStageData> GetTimePuzzleData(int targetScore);
    // "3" + the event id in three digits + the stage id in four digits; -1 for ids that
    // do not fit.
    static int EventStageFileID(int eventId, int stageId);
    static void SetBg(PuzzleStageData& data, int stageId);
    int getNumStageData() const;

    // Empties the cache.
    static void ClearCacheFiles();

    // Loaded stages by file id; null until the first stage is loaded.
    static inline std::unique_ptr<std::map<int, std::shared_ptr<PuzzleStageData>>> CacheFiles;
};
