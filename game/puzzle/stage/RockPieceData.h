#pragma once
// A rock, with or without a treasure box inside.
#include "game/puzzle/stage/PieceData.h"

class RockPieceData : public PieceData {
public:
    RockPieceData(bool hadTreasureBox, int hp)
        : PieceData(::PieceType::Rock, PieceColor::None, hp), IsHadTreasureBox(hadTreasureBox) {}
    bool IsHadTreasureBox = false;
};
