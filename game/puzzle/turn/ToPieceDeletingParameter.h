#pragma once
// The matches the deleting state deletes (empty after a deletion outside a turn).
#include "game/puzzle/turn/MatchingData.h"
#include "game/puzzle/turn/PuzzleStateParameter.h"

#include <vector>

class ToPieceDeletingParameter : public PuzzleStateParameter {
public:
    std::vector<MatchingData> MatchingDatas;
};
