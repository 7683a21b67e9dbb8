#pragma once
// The board's walls and the cell pairs they block, both ways; two walls that meet also
// block the diagonal moves that would cut their corner.
#include "engine/math/Math.h"
#include "game/puzzle/board/IndexMap.h"
#include "game/puzzle/board/WallDir.h"

#include <vector>

namespace engine {
class Transform;
}
class Wall;

class WallManager {
public:
    struct WallData {
        engine::Vector2 Index;
        std::vector<WallDir> Dirs;
    };

    // Without a parent no wall objects are made (the block rules alone).
    explicit WallManager(engine::Transform* gridParent) : gridParent_(gridParent) {}

    void Add(engine::Vector2 index, const std::vector<WallDir>& dirs);
    bool IsBlock(engine::Vector2 start, engine::Vector2 to) const;
    void AddToBlockDictionary(engine::Vector2 start, WallDir side);
    void AddToBlockDictionary(engine::Vector2 start, engine::Vector2 to);
    static engine::Vector2 GetNextIndex(engine::Vector2 start, WallDir side);
    const std::vector<WallData>& WallDatas() const { return wallDatas_; }
    const std::vector<Wall*>& WallObjs() const { return wallObjs_; }

private:
    bool IsBlockOneWay(engine::Vector2 start, engine::Vector2 to) const;
    engine::Transform* gridParent_ = nullptr;
    IndexMap<IndexMap<bool>> blockDictionary_;
    std::vector<Wall*> wallObjs_;
    std::vector<WallData> wallDatas_;
};
