#pragma once
// The matches to delete; an empty list means the whole board is matched.
#include "game/puzzle/turn/MatchingData.h"
#include "game/puzzle/turn/PuzzleStateParameter.h"

#include <vector>

class ToPieceMatchingParameter : public PuzzleStateParameter {
public:
    std::vector<MatchingData> MatchingDatas;
};
