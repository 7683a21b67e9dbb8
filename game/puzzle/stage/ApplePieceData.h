#pragma once
// An apple (extra moves) or a blue apple (its value). The HP argument is not kept.
#include "game/puzzle/stage/PieceData.h"

class ApplePieceData : public PieceData {
public:
    ApplePieceData(int moveCount, int /*hp*/) : PieceData(::PieceType::Apple), AddMoveCount(moveCount) {}
    ApplePieceData(int moveCount, ::PieceType type, int /*hp*/) : PieceData(type), AddMoveCount(moveCount) {}
    int AddMoveCount = 1;
};
