#pragma once
// A bomb that clears the cells next to it in a small cross.
#include "game/puzzle/pieces/BombPieceBase.h"

class SmallCrossBomb : public BombPieceBase {
public:
    const char* ClassName() const override { return "SmallCrossBomb"; }
    std::string SpritePath(::PieceColor color) const override;
};
