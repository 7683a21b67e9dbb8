#pragma once
// The score row of the mission panel: the score so far over the score to reach.
#include "game/puzzle_view/hud/MissionTargetItem.h"

class ScoreMissionTargetItem : public MissionTargetItem {
public:
    int clearScore = 0;

    void SetCurrentValue(int value) override;
    void Init(const TargetData& target, const PuzzleStageData* sData) override;
    void InitWhenPuzzleStart() override;
    bool IsClear() const override { return CurrentValue() >= clearScore; }
    void ClearImmediate() override { SetCurrentValue(clearScore); }
    void SetValue(int value, bool isAnimation) override;
    void AddValue(int value, bool isAnimation) override;
};
