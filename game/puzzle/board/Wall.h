#pragma once
// One wall, standing on one side of a cell.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/puzzle/board/WallDir.h"

namespace engine {
class GameObject;
}

class Wall : public engine::Behaviour {
public:
    using Dir = WallDir;
    engine::Ref<engine::GameObject> sprite;

    // Names the object and puts it on the cell's edge (Up and Down walls turned).
    void Init(engine::Vector2 index, Dir dir);
    // The wall's local position on the board.
    static engine::Vector3 EdgePosition(engine::Vector2 index, Dir dir);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("sprite", sprite);
    }
};
