#pragma once
// The hard-mode window's stage record (HardModeWindow.HMStageData): the stage row of the
// hard-mode list with its file id and the moves it takes away.
#include "game/data/requests/HardStageList.h"

#include <memory>

struct HMStageData {
    std::shared_ptr<HardStageList::Stage> Stage;

    HMStageData() = default;
    explicit HMStageData(std::shared_ptr<HardStageList::Stage> stage) : Stage(std::move(stage)) {}

    // The stage file to play: stage_file_id, or the stage id when no file id is set.
    int StageFileID() const {
        if (!Stage) return 0;
        return Stage->stage_file_id > 0 ? Stage->stage_file_id : Stage->stage_id;
    }
    int CutMoveCount() const { return Stage ? Stage->turn_minus : 0; }
};
