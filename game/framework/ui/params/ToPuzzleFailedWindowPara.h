#pragma once
// PuzzleFailedWindow: the continue, the missions, and the publisher-event play's score.
#include <memory>
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class MissionTargetItem;

class ToPuzzleFailedWindowPara : public WindowParameter {
public:
    ToPuzzleFailedWindowPara(NoParameterDel onPlayerContinue, std::vector<std::shared_ptr<MissionTargetItem>> items,
                             bool isOrvaneEvent, int score)
        : OnPlayerContinue(std::move(onPlayerContinue)), TargetItems(std::move(items)), IsOrvaneEvent(isOrvaneEvent),
          myEventScore(score) {}
    NoParameterDel OnPlayerContinue;
    std::vector<std::shared_ptr<MissionTargetItem>> TargetItems;
    bool IsOrvaneEvent = false;
    int myEventScore = 0;
};
