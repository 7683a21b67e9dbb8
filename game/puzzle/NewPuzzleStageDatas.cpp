/*
 * Finds stage data by file id and loads it on the first request. GetStageData turns an event stage
 * into its file id, looks in the shared map, falls back to StageFileLoader, and writes the move
 * cut into the result. GetTimePuzzleData bypasses the map and builds its stage in code. The map is
 * static and created on first use, so it can be cleared or counted before any stage is loaded.
 */
#include "game/puzzle/NewPuzzleStageDatas.h"

#include "engine/core/Log.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"


namespace {
constexpr int kTimePuzzleStageID = 99999;
constexpr int kTimePuzzleSeconds = 60;
}  // namespace

NewPuzzleStageDatas& NewPuzzleStageDatas::Instance() {
    static NewPuzzleStageDatas instance;
    return instance;
}

void NewPuzzleStageDatas::ClearCacheFiles() {
    // Drops only the map's references; a stage that a caller still holds lives on.
    if (CacheFiles) CacheFiles->clear();
}

int NewPuzzleStageDatas::getNumStageData() const { return CacheFiles ? static_cast<int>(CacheFiles->size()) : 0; }

int NewPuzzleStageDatas::EventStageFileID(int eventId, int stageId) {
    // The ids come from the server; one that does not fit its digits names no file.
    if (eventId < 0 || eventId > 999 || stageId < 0 || stageId > 9999) return -1;
    // Event 12, stage 34 gives 30000000 + 120000 + 34 = 30120034. The limits above keep the stage
    // digits from running into the event digits, so two different pairs never share an id.
    return 30000000 + eventId * 10000 + stageId;
}

std::shared_ptr<PuzzleStageData> NewPuzzleStageDatas::GetStageData(PuzzleCategory category, int eventId, int stageId,
                                                                   int cutMoveCount) {
    // Outside event puzzles the stage id is the file id itself and eventId is not used.
    int fileId = stageId;
    if (category == PuzzleCategory::EventPuzzle) {
        fileId = EventStageFileID(eventId, stageId);
        engine::Log::Info("EventPuzzle stage file id  : " + std::to_string(fileId) + "\n");
        if (fileId < 0) {
            engine::Log::Error("EventPuzzle ids out of range: event " + std::to_string(eventId) + ", stage " +
                               std::to_string(stageId));
            return nullptr;
        }
    }
    if (!CacheFiles) CacheFiles = std::make_unique<std::map<int, std::shared_ptr<PuzzleStageData>>>();
    std::shared_ptr<PuzzleStageData> data;
    if (auto it = CacheFiles->find(fileId); it != CacheFiles->end()) {
        data = it->second;
    } else {
        data = StageFileLoader::LoadFromFile(fileId);
        // A stage that cannot be loaded is not cached, so a later download can supply it.
        if (!data) return nullptr;
        (*CacheFiles)[fileId] = data;
    }
    // Written on every call, cached or not, since a cached stage still carries the cut of the
    // previous call. The object is shared, so the new value is seen by everyone who holds this
    // stage.
    data->ClearMission.SetCutMoveCount(cutMoveCount);
    return data;
}

std::shared_ptr<PuzzleStageData> NewPuzzleStageDatas::GetTimePuzzleData(int targetScore) {
    auto data = std::make_shared<PuzzleStageData>();
    data->StageID = kTimePuzzleStageID;
    data->AddLineX(PieceDataType::Grid_SpaceNoThrough, 1);
    data->AddLineX(PieceDataType::Grid_SpaceNoThrough, 9);
    data->Add(engine::Vector2(0, 0), PieceDataType::AddScore);
    data->ClearMission = ClearMission(kTimePuzzleSeconds, true, {TargetData(DeleteTarget::Score, targetScore)});
    // The id 99999 lies outside the ranges in SetBg, so this stage gets background 2.
    SetBg(*data, kTimePuzzleStageID);
    return data;
}

void NewPuzzleStageDatas::SetBg(PuzzleStageData& data, int stageId) {
    // Stages in the gaps and above 35 keep 2: stage 15 gets 3, while stages 8 and 20 get 2.
    int id = 2;
    if (stageId >= 1 && stageId <= 4) id = 1;
    else if (stageId >= 12 && stageId <= 18) id = 3;
    else if (stageId >= 24 && stageId <= 35) id = 4;
    data.BackgroundID = id;
    data.BoardBackgroundID = id;
}
