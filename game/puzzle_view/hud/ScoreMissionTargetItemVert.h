#pragma once
// The score row of the island's stage windows: only the score to reach, in a text template.
#include "game/puzzle_view/hud/ScoreMissionTargetItem.h"

#include <string>

class ScoreMissionTargetItemVert : public ScoreMissionTargetItem {
public:
    void Init(const TargetData& target, const PuzzleStageData* sData) override;

private:
    std::string templateText_;
};
