#pragma once
// A piece that comes onto the board after a number of deletions (0: placed at the start).
#include "game/puzzle/stage/PieceData.h"

class AppearPieceData : public PieceData {
public:
    AppearPieceData(::PieceType type, int appearCount) : PieceData(type), AppearPieceCount(appearCount) {}

    bool IsLoop = false;
    int AppearPieceCount = 1;
    int MaxAppearSameTime = 0;
    bool IsCanAppearInLastBonus = true;
};
