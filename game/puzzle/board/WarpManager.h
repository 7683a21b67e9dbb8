#pragma once
// The board's warp pairs: slot 0 of a colour is its entrance, slot 1 its exit.
#include "engine/math/Math.h"
#include "game/puzzle/board/IndexMap.h"
#include "game/puzzle/board/WarpID.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

class WarpGrid;

class WarpManager {
public:
    bool IsHadAnyWarp = false;

    void Add(WarpGrid* grid);
    WarpGrid* GetWarpGrid(engine::Vector2 index) const;
    bool IsWarpInGrid(engine::Vector2 index) const;
    bool IsWarpOutGrid(engine::Vector2 index) const;
    // The exit (or entrance) of the pair the warp cell at index belongs to; none when there
    // is no warp cell there or the pair lacks that end.
    std::optional<engine::Vector2> GetWarpOutIndex(engine::Vector2 index) const;
    std::optional<engine::Vector2> GetWarpInIndex(engine::Vector2 index) const;
    void PlayWarpEffect(engine::Vector2 index) const;
    const std::vector<WarpGrid*>& AllWarpGrid() const { return all_; }

private:
    std::map<WarpID, std::array<WarpGrid*, 2>> allWarpGrids_;
    IndexMap<WarpGrid*> indexAndWarpGrid_;
    std::vector<WarpGrid*> all_;
};
