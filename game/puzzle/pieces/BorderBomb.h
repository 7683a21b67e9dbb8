#pragma once
// A line bomb that clears its column.
#include "game/puzzle/pieces/BombPieceBase.h"

class BorderBomb : public BombPieceBase {
public:
    const char* ClassName() const override { return "BorderBomb"; }
    std::string SpritePath(::PieceColor color) const override;
    // The cells its blast reaches (filled when it goes off).
    virtual void SetDeleteList() {}
};
