#pragma once
// A bomb that clears the cells around it, twice.
#include "game/puzzle/pieces/BombPieceBase.h"

class WrappingBomb : public BombPieceBase {
public:
    const char* ClassName() const override { return "WrappingBomb"; }
    std::string SpritePath(::PieceColor color) const override;
};
