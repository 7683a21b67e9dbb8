/*
 * Finds warp cells by board position and the two ends of a pair by colour. Add fills both lookups,
 * and the queries go from a position to its cell, then by the cell's WID to the pair.
 */
#include "game/puzzle/board/WarpManager.h"

#include "game/puzzle/board/WarpGrid.h"

// Reads the grid's index, colour and direction, so the grid must have been through Init.
void WarpManager::Add(WarpGrid* grid) {
    if (!grid) return;
    IsHadAnyWarp = true;
    all_.push_back(grid);
    indexAndWarpGrid_.Set(grid->Index, grid);
    // try_emplace keeps a pair that already exists, so the second end joins the first. Another
    // grid of the same colour and direction takes over the slot.
    auto& pair = allWarpGrids_.try_emplace(grid->WID, std::array<WarpGrid*, 2>{nullptr, nullptr}).first->second;
    pair[grid->IsWarpIn() ? 0 : 1] = grid;
}

WarpGrid* WarpManager::GetWarpGrid(engine::Vector2 index) const {
    WarpGrid* const* g = indexAndWarpGrid_.Find(index);
    return g ? *g : nullptr;
}

bool WarpManager::IsWarpInGrid(engine::Vector2 index) const {
    WarpGrid* g = GetWarpGrid(index);
    return g && g->IsWarpIn();
}

bool WarpManager::IsWarpOutGrid(engine::Vector2 index) const {
    WarpGrid* g = GetWarpGrid(index);
    return g && !g->IsWarpIn();
}

// The index may be that of either end; asked at the exit, it gives the exit itself.
std::optional<engine::Vector2> WarpManager::GetWarpOutIndex(engine::Vector2 index) const {
    WarpGrid* g = GetWarpGrid(index);
    if (!g) return std::nullopt;
    auto it = allWarpGrids_.find(g->WID);
    if (it == allWarpGrids_.end() || !it->second[1]) return std::nullopt;
    return it->second[1]->Index;
}

std::optional<engine::Vector2> WarpManager::GetWarpInIndex(engine::Vector2 index) const {
    WarpGrid* g = GetWarpGrid(index);
    if (!g) return std::nullopt;
    auto it = allWarpGrids_.find(g->WID);
    if (it == allWarpGrids_.end() || !it->second[0]) return std::nullopt;
    return it->second[0]->Index;
}

void WarpManager::PlayWarpEffect(engine::Vector2 index) const {
    WarpGrid* g = GetWarpGrid(index);
    if (!g) return;
    auto it = allWarpGrids_.find(g->WID);
    if (it == allWarpGrids_.end()) return;
    for (WarpGrid* end : it->second)
        if (end) end->PlayEffect();
}
