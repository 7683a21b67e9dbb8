#pragma once
// The add-score piece: appears after the server-set number of deletions, one at a time.
#include "game/puzzle/stage/AppearPieceData.h"

class AddScorePieceData : public AppearPieceData {
public:
    explicit AddScorePieceData(int appearCount) : AppearPieceData(::PieceType::AddScore, appearCount) {
        MaxAppearSameTime = 1;
        IsCanAppearInLastBonus = false;
    }
    int valueAddScore = 0;
};
