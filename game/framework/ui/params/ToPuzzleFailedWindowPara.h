#pragma once
// PuzzleFailedWindow: the continue, the missions, and the publisher-event play's score.
#include <memory>
#include <vector>
#include "engine/core/Object.h"
#include "game/framework/ui/WindowParameter.h"

// The rows are the display's scene objects: held weakly, they read as absent once gone.
class MissionTargetItem;

class ToPuzzleFailedWindowPara : public WindowParameter {
public:
    ToPuzzleFailedWindowPara(NoParameterDel onPlayerContinue, std::vector<engine::Ref<MissionTargetItem>> items,
                             bool isOrvaneEvent, int score)
        : OnPlayerContinue(std::move(onPlayerContinue)), TargetItems(std::move(items)), IsOrvaneEvent(isOrvaneEvent),
          myEventScore(score) {}
    NoParameterDel OnPlayerContinue;
    std::vector<engine::Ref<MissionTargetItem>> TargetItems;
    bool IsOrvaneEvent = false;
    int myEventScore = 0;
};
