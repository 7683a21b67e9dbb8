#pragma once
// Ground over a statue's cells.
#include "game/puzzle/stage/PieceData.h"

class GroundPieceData : public PieceData {
public:
    explicit GroundPieceData(int hp) : PieceData(::PieceType::Ground, PieceColor::None, hp) {}
};
