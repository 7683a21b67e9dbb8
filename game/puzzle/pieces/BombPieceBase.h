#pragma once
// A bomb: a coloured piece that clears cells when it goes off.
#include "game/puzzle/pieces/NormalPiece2.h"

class BombPieceBase : public NormalPiece2 {
public:
    const char* ClassName() const override { return "BombPieceBase"; }
    // "Images/Pieces/Puzzle_Block<block>_<Colour>01".
    static std::string BlockSpritePath(const char* block, ::PieceColor color);
    // Two bombs swapped together combine (false: this pair does not).
    virtual bool CheckBombSynthesize(BasePiece2* /*otherPiece*/) { return false; }
};
