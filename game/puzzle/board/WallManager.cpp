/*
 * Records which moves between neighbouring cells are stopped by walls. Add keeps the wall's data,
 * makes an object for it if there is a parent, and enters the blocked pairs; IsBlock then answers
 * from those pairs alone. Each new wall is compared with the ones already entered, so walls can be
 * added in any order.
 */
#include "game/puzzle/board/WallManager.h"

#include "engine/core/GameObject.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/puzzle/board/Wall.h"

engine::Vector2 WallManager::GetNextIndex(engine::Vector2 start, WallDir side) {
    switch (side) {
        case WallDir::Right: return start + engine::Vector2(1, 0);
        case WallDir::Left: return start + engine::Vector2(-1, 0);
        case WallDir::Up: return start + engine::Vector2(0, 1);
        case WallDir::Down: return start + engine::Vector2(0, -1);
    }
    return start;
}

// The pairs are entered even when no wall object could be made, so the rules do not depend on the
// template.
void WallManager::Add(engine::Vector2 index, const std::vector<WallDir>& dirs) {
    wallDatas_.push_back({index, dirs});
    for (WallDir side : dirs) {
        if (gridParent_)
            if (engine::GameObject* go = ResourcesLoader::Instance()->GetPuzzleTemplateObject("Wall", gridParent_))
                if (Wall* w = go->GetComponent<Wall>()) {
                    w->Init(index, side);
                    wallObjs_.push_back(w);
                }
        AddToBlockDictionary(index, side);
    }
}

bool WallManager::IsBlockOneWay(engine::Vector2 start, engine::Vector2 to) const {
    if (blockDictionary_.empty()) return false;
    const auto* m = blockDictionary_.Find(start);
    return m && m->Contains(to);
}

// Pairs are stored in both directions, so the order of the two cells does not matter.
bool WallManager::IsBlock(engine::Vector2 start, engine::Vector2 to) const {
    return IsBlockOneWay(start, to) || IsBlockOneWay(to, start);
}

void WallManager::AddToBlockDictionary(engine::Vector2 start, engine::Vector2 to) {
    auto& a = blockDictionary_[start];
    if (!a.Contains(to)) a.Set(to, true);
    auto& b = blockDictionary_[to];
    if (!b.Contains(start)) b.Set(start, true);
}

// A and B point along the wall, to the cells beside it. With start (0,0) and side Right, to is
// (1,0), A is (0,1) and B is (0,-1).
void WallManager::AddToBlockDictionary(engine::Vector2 start, WallDir side) {
    const engine::Vector2 to = GetNextIndex(start, side);
    const bool horizontalLine = side == WallDir::Up || side == WallDir::Down;
    const engine::Vector2 A = horizontalLine ? engine::Vector2(1, 0) : engine::Vector2(0, 1);
    const engine::Vector2 B = horizontalLine ? engine::Vector2(-1, 0) : engine::Vector2(0, -1);
    AddToBlockDictionary(start, to);
    // The wall goes on past this end, so both diagonals across the joint are closed: in the
    // example (0,0)-(1,1) and (0,1)-(1,0).
    if (IsBlock(start + A, to + A)) {
        AddToBlockDictionary(start, to + A);
        AddToBlockDictionary(start + A, to);
    }
    if (IsBlock(start + B, to + B)) {
        AddToBlockDictionary(start, to + B);
        AddToBlockDictionary(start + B, to);
    }
    // A wall that turns a corner closes the one diagonal that cuts it. In the example, a wall
    // between (0,0) and (0,1) closes (0,0)-(1,1).
    if (IsBlock(start, start + A)) AddToBlockDictionary(start, to + A);
    if (IsBlock(start, start + B)) AddToBlockDictionary(start, to + B);
    if (IsBlock(to, to + A)) AddToBlockDictionary(start + A, to);
    if (IsBlock(to, to + B)) AddToBlockDictionary(start + B, to);
}
