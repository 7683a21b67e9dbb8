#include "game/puzzle/board/FallRules.h"

namespace {
// Holes and warps chain; a stage whose warps lead back into themselves must not loop.
constexpr int kMaxChain = 64;
}  // namespace

std::optional<engine::Vector2> FallRules::FallTarget(const IFallBoard& b, engine::Vector2 p, bool verticalOnly) {
    return FallTargetDepth(b, p, p, verticalOnly, 0);
}

std::optional<engine::Vector2> FallRules::FallTargetDepth(const IFallBoard& b, engine::Vector2 home,
                                                          engine::Vector2 p, bool verticalOnly, int depth) {
    if (depth > kMaxChain) return std::nullopt;
    if (!b.IsCell(p) || !b.CellCanFallOut(p)) return std::nullopt;
    const engine::Vector2 below(p.x, p.y - 1);
    if (!b.IsCell(below)) return std::nullopt;
    if (b.CanMoveInto(p, below)) return below;
    if (b.CanPassThrough(below))
        if (auto t = FallTargetDepth(b, home, below, verticalOnly, depth + 1)) return t;
    if (auto exit = b.WarpExitOfEntrance(below)) {
        // When the cells under the exit lead straight back down to this piece, the warp
        // closes a loop: sending the piece round would only free the cell the next one is
        // sent into, and the loop would turn for ever. Pieces in a loop rest as they do at
        // the foot of a column.
        if (auto t = FallTargetDepth(b, home, *exit, verticalOnly, depth + 1); t && !LeadsBackTo(b, *t, home))
            return t;
        if (verticalOnly) return std::nullopt;
    } else if (verticalOnly) {
        return std::nullopt;
    }
    if (!b.CanBevelFrom(p)) return std::nullopt;
    for (float dx : {-1.0f, 1.0f}) {
        const engine::Vector2 side(p.x + dx, p.y - 1);
        if (b.IsCell(side) && b.CanMoveInto(p, side) && !IsHadAnyPieceFromVerticalDirectionCanFallTo(b, side))
            return side;
    }
    return std::nullopt;
}

bool FallRules::IsHadAnyPieceFromVerticalDirectionCanFallTo(const IFallBoard& b, engine::Vector2 t) {
    return VerticalFillDepth(b, t, t, 0);
}

bool FallRules::VerticalFillDepth(const IFallBoard& b, engine::Vector2 origin, engine::Vector2 t, int depth) {
    if (depth > kMaxChain) return false;
    for (int i = 1; i <= b.RowCount() + 1; ++i) {
        const engine::Vector2 c(t.x, t.y + static_cast<float>(i));
        if (!b.IsCell(c) || c == origin) return false;  // back round a loop: nothing new above
        if (b.HasMainPiece(c)) {
            if (!b.MainPieceCanFall(c)) return false;
            if (FallTargetDepth(b, c, c, true, depth + 1)) return true;
        }
        if (auto entrance = b.WarpEntranceOfExit(c)) return VerticalFillDepth(b, origin, *entrance, depth + 1);
    }
    return false;
}

bool FallRules::LeadsBackTo(const IFallBoard& b, engine::Vector2 from, engine::Vector2 home) {
    // Every step goes down a row or through a warp; more steps than cells means a loop that
    // does not pass `home`.
    const int limit = (b.RowCount() + 2) * (b.ColCount() + 2);
    engine::Vector2 c = from;
    for (int i = 0; i < limit; ++i) {
        if (c == home) return true;
        const engine::Vector2 below(c.x, c.y - 1);
        if (!b.IsCell(below)) return false;
        if (b.CanPassThrough(below)) {
            c = below;
        } else if (b.IsWarpCell(below)) {
            auto exit = b.WarpExitOfEntrance(below);
            if (!exit) return false;
            c = *exit;
        } else {
            if (!b.CanEnter(c, below) || !b.CellCanFallOut(below)) return false;
            if (b.HasMainPiece(below) && !b.MainPieceCanFall(below)) return false;
            c = below;
        }
    }
    return false;
}

std::vector<engine::Vector2> FallRules::AutomaticBornPoints(const IFallBoard& b) {
    std::vector<engine::Vector2> out;
    for (int x = 0; x < b.ColCount(); ++x) {
        for (int y = b.RowCount() - 1; y >= 1; --y) {
            const engine::Vector2 top(x, y), below(x, y - 1);
            if (!b.IsCell(below) || !b.IsCell(top) || !b.CanMoveInto(top, below)) continue;
            if (!b.IsWarpCell(top)) out.push_back(top);
            break;
        }
    }
    return out;
}
