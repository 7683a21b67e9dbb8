#pragma once
// ScoreResetWindow: the cat stage whose target score is reset, and what runs after the reset.
#include "game/data/requests/StageList.h"
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class ToScoreResetWindowPara : public WindowParameter {
public:
    ToScoreResetWindowPara(std::shared_ptr<StageList> data, ParameterDel<std::shared_ptr<StageList>> callback)
        : CallbackOnReset(std::move(callback)), CurrentScore(data ? data->tareget_score : 0), StageData(std::move(data)) {}
    ParameterDel<std::shared_ptr<StageList>> CallbackOnReset;
    int CurrentScore = 0;
    std::shared_ptr<StageList> StageData;
};
