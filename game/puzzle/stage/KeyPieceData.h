#pragma once
// A key; placed at the start (appear count 0) or after a number of deletions.
#include "game/puzzle/stage/AppearPieceData.h"

class KeyPieceData : public AppearPieceData {
public:
    explicit KeyPieceData(int appearCount) : AppearPieceData(::PieceType::Key, appearCount) {}
};
