#pragma once
// Where a piece falls to: straight down, through holes and warps, or diagonally past what
// blocks it, never taking a cell a piece above could fill straight. Also where a board
// without stage born points gets its automatic ones.
#include "engine/math/Math.h"
#include "game/puzzle/board/IFallBoard.h"

#include <optional>
#include <vector>

class FallRules {
public:
    // The cell a piece at p falls into, or none.
    static std::optional<engine::Vector2> FallTarget(const IFallBoard& b, engine::Vector2 p, bool verticalOnly = false);
    // Some piece above t (or above the entrance of a warp whose exit lies above t) would
    // fall into it straight.
    static bool IsHadAnyPieceFromVerticalDirectionCanFallTo(const IFallBoard& b, engine::Vector2 t);
    // One born point per column: the top cell from which a piece could move into the cell
    // below (none when that top cell is a warp).
    static std::vector<engine::Vector2> AutomaticBornPoints(const IFallBoard& b);

    // Going straight down from `from` (through holes, warps and cells whatever they hold
    // now, stopping at anything that never lets a piece on) reaches `home`: a piece sent
    // from `home` to `from` would come round to where it started.
    static bool LeadsBackTo(const IFallBoard& b, engine::Vector2 from, engine::Vector2 home);

private:
    static std::optional<engine::Vector2> FallTargetDepth(const IFallBoard& b, engine::Vector2 home,
                                                          engine::Vector2 p, bool verticalOnly, int depth);
    static bool VerticalFillDepth(const IFallBoard& b, engine::Vector2 origin, engine::Vector2 t, int depth);
};
