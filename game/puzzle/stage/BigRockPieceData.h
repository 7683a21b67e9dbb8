#pragma once
// The big rock, two hits.
#include "game/puzzle/stage/PieceData.h"

class BigRockPieceData : public PieceData {
public:
    BigRockPieceData() : PieceData(::PieceType::BigRock, PieceColor::None, 2) {}
};
