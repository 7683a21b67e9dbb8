#pragma once
// PuzzlePauseWindow: the stage's missions.
#include <memory>
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class MissionTargetItem;

class ToPauseWindowPara : public WindowParameter {
public:
    explicit ToPauseWindowPara(std::vector<std::shared_ptr<MissionTargetItem>> targetItems) : TargetItems(std::move(targetItems)) {}
    std::vector<std::shared_ptr<MissionTargetItem>> TargetItems;
};
