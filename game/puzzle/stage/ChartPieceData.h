#pragma once
// A chart overlay; level 2 and 3 charts wait to be revealed.
#include "game/puzzle/stage/PieceData.h"

class ChartPieceData : public PieceData {
public:
    ChartPieceData(int level, int hp) : PieceData(::PieceType::Chart, PieceColor::None, hp), ChartLevel(level) {}
    int ChartLevel = 1;
};
