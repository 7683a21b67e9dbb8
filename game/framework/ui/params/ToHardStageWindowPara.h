#pragma once
// HardMapStageWindiow: a hard-mode stage takes the difficulty of the main stage with the
// same id, and carries the hard-mode window's stage record.
#include "game/framework/ui/params/ToStageWindowPara.h"

struct HMStageData;

class ToHardStageWindowPara : public ToStageWindowPara {
public:
    ToHardStageWindowPara(std::shared_ptr<StageList> data, std::shared_ptr<::HMStageData> stageData, From from);

    std::shared_ptr<::HMStageData> HMStageData;

    void SetDataFromMaster() override;
};
