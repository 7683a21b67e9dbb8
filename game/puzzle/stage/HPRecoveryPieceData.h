#pragma once
// The heart piece: appears after a number of deletions.
#include "game/puzzle/stage/AppearPieceData.h"

class HPRecoveryPieceData : public AppearPieceData {
public:
    explicit HPRecoveryPieceData(int appearCount) : AppearPieceData(::PieceType::HPRecoveryPiece, appearCount) {}
};
