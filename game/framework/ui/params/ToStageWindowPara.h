#pragma once
// MapStageWindiow: the stage, where the window was opened from, and what follows from the
// master rows (difficulty) and the event list (the event group).
#include "game/data/master/MasterStage.h"
#include "game/data/requests/StageList.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/framework/ui/params/LumoraEventType.h"
#include "game/puzzle/PuzzleCategory.h"

#include <memory>

class ToStageWindowPara : public WindowParameter {
public:
    enum class From : int { Map = 0, PuzzleWin = 1, PuzzleFailure = 2, ScoreAttPuzzleRetry = 3 };

    ToStageWindowPara(std::shared_ptr<StageList> data, From from, bool isOrvaneEvent);

    std::shared_ptr<StageList> StageData;
    KindPuzzleDifficulty Difficulty = KindPuzzleDifficulty::easy;
    From OpenFrom = From::Map;
    LumoraProject::EventType EventTypeData{};
    bool myIsOrvaneEvent = false;

    PuzzleCategory PCategory() const { return StageData ? static_cast<PuzzleCategory>(StageData->category) : PuzzleCategory::None; }
    virtual void SetDataFromMaster();
    void SetEventType();
    // After a score reset: the new stage record, then the master and event look-ups again.
    void UpDateStageData(std::shared_ptr<StageList> data);

protected:
    // For the hard-mode parameter, which looks its difficulty up itself.
    ToStageWindowPara() = default;
};
