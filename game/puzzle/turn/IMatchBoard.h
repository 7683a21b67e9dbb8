#pragma once
// What match finding needs to know about a board: the colour a piece matches with (0: it
// matches nothing) and whether a cell lets its piece join a match. The piece pool answers
// it for a live board; tests answer it for a drawn one.
#include "engine/math/Math.h"

class BasePiece2;

class IMatchBoard {
public:
    virtual ~IMatchBoard() = default;
    // 0 when the cell has no piece or its piece cannot match.
    virtual int PieceMatchColor(engine::Vector2 v) const = 0;
    virtual bool CellCanMatch(engine::Vector2 v) const = 0;
    // The piece at v (live boards only).
    virtual BasePiece2* MatchPieceAt(engine::Vector2 /*v*/) const { return nullptr; }
};
