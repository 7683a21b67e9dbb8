#pragma once
// A piece that fills a hole nothing passes; nothing damages it.
#include "game/puzzle/pieces/BasePiece2.h"

class SpaceNoThrough : public BasePiece2 {
public:
    bool IsCanMatchWith(const BasePiece2*) const override { return false; }
    const char* ClassName() const override { return "SpaceNoThrough"; }
};
