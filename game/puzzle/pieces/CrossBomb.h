#pragma once
// A bomb that clears its row and column.
#include "game/puzzle/pieces/BombPieceBase.h"

class CrossBomb : public BombPieceBase {
public:
    const char* ClassName() const override { return "CrossBomb"; }
    std::string SpritePath(::PieceColor color) const override;
};
