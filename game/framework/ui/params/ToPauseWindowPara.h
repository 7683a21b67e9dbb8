#pragma once
// PuzzlePauseWindow: the stage's missions.
#include <memory>
#include <vector>
#include "engine/core/Object.h"
#include "game/framework/ui/WindowParameter.h"

// The rows are the display's scene objects: held weakly, they read as absent once gone.
class MissionTargetItem;

class ToPauseWindowPara : public WindowParameter {
public:
    explicit ToPauseWindowPara(std::vector<engine::Ref<MissionTargetItem>> targetItems) : TargetItems(std::move(targetItems)) {}
    std::vector<engine::Ref<MissionTargetItem>> TargetItems;
};
