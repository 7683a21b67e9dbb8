#pragma once
// A piece that fills a hole pieces fall through; nothing damages it.
#include "game/puzzle/pieces/BasePiece2.h"

class SpaceThrough : public BasePiece2 {
public:
    bool IsCanThrough() const override { return true; }
    bool IsCanMatchWith(const BasePiece2*) const override { return false; }
    const char* ClassName() const override { return "SpaceThrough"; }
};
