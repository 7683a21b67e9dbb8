#pragma once
// A flower bed with its flowers.
#include "game/puzzle/stage/PieceData.h"

class ParterrePieceData : public PieceData {
public:
    ParterrePieceData(int flowerCount, int hp)
        : PieceData(::PieceType::Parterre, PieceColor::None, hp), FlowerCount(flowerCount) {}
    int FlowerCount = 3;
};
