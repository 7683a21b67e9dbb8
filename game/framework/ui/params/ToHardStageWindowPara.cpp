/*
 * Prepares a stage parameter for hard mode, setting the inherited members itself and looking the
 * difficulty up in the master list.
 */
#include "game/framework/ui/params/ToHardStageWindowPara.h"

#include "game/data/store/DataManager.h"

ToHardStageWindowPara::ToHardStageWindowPara(std::shared_ptr<StageList> data, std::shared_ptr<::HMStageData> stageData,
                                             From from) {
    StageData = std::move(data);
    OpenFrom = from;
    // Reads StageData, so it must follow that assignment.
    SetDataFromMaster();
    SetEventType();
    myIsOrvaneEvent = false;
    HMStageData = std::move(stageData);
}

void ToHardStageWindowPara::SetDataFromMaster() {
    if (!StageData || !DataManager::Instance()->IsListExist<MasterStage>()) return;
    const int stageId = StageData->stage_id;
    // Never a hard-mode row: the main puzzle's stage of the same id.
    auto row = DataManager::Instance()->GetDataFromList<MasterStage>(
        [stageId](const MasterStage& m) { return m.category == 1 && m.stage_id == stageId; });
    // Stage 12 takes the category 1 row with stage_id 12; without a match Difficulty stays as it
    // was.
    if (row) Difficulty = row->Difficulty();
}
