#pragma once
// A line bomb that clears its column: two arms from its own cell, down and up.
#include "game/puzzle/pieces/BorderBomb.h"

class StripeBomb : public BorderBomb {
public:
    const char* ClassName() const override { return "StripeBomb"; }
    std::string SpritePath(::PieceColor color) const override;
    void SetDeleteList() override;
};
