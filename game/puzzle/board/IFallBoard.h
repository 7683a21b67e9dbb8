#pragma once
// What the fall rules and the placing of born points need to know about a board. The
// piece pool answers it for a live board; tests answer it for a drawn one.
#include "engine/math/Math.h"

#include <optional>

class IFallBoard {
public:
    virtual ~IFallBoard() = default;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual bool IsCell(engine::Vector2 v) const = 0;
    // Something may fall out of the cell (no small rock holds it, it is no keeping cell).
    virtual bool CellCanFallOut(engine::Vector2 v) const = 0;
    virtual bool HasMainPiece(engine::Vector2 v) const = 0;
    virtual bool MainPieceCanFall(engine::Vector2 v) const = 0;
    // A piece may move from one cell into the next: the target has no main piece, may be
    // entered, and no wall stands between.
    virtual bool CanMoveInto(engine::Vector2 from, engine::Vector2 to) const = 0;
    // The same, whatever the target holds now: its kind may be entered and no wall stands
    // between.
    virtual bool CanEnter(engine::Vector2 from, engine::Vector2 to) const = 0;
    // A falling piece may pass through the cell (its kind or its piece lets it).
    virtual bool CanPassThrough(engine::Vector2 v) const = 0;
    // A piece in the cell may fall diagonally out of it.
    virtual bool CanBevelFrom(engine::Vector2 v) const = 0;
    virtual bool IsWarpCell(engine::Vector2 v) const = 0;
    // For a warp entrance, its pair's exit; for a warp exit, its pair's entrance.
    virtual std::optional<engine::Vector2> WarpExitOfEntrance(engine::Vector2 v) const = 0;
    virtual std::optional<engine::Vector2> WarpEntranceOfExit(engine::Vector2 v) const = 0;
};
