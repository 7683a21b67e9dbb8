/*
 * Names a wall object and sets it on the border between two cells, half a cell from the centre of
 * its own.
 */
#include "game/puzzle/board/Wall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/turn/PuzzlePanel.h"

#include <cmath>

LUMORA_REGISTER(Wall);

engine::Vector3 Wall::EdgePosition(engine::Vector2 index, Dir dir) {
    engine::Vector3 p = PuzzlePanel::IndexToLocalPos(index);
    // Half the width is used for Up and Down as well, so cells are taken to be square.
    const float half = PuzzlePanel::PieceUnitSize.x / 2;
    switch (dir) {
        case Dir::Right: p.x += half; break;
        case Dir::Left: p.x -= half; break;
        case Dir::Up: p.y += half; break;
        case Dir::Down: p.y -= half; break;
    }
    return p;
}

void Wall::Init(engine::Vector2 index, Dir dir) {
    // Indices are floats, so they are rounded to whole numbers for a name such as "wall <2,3> dir
    // : Up".
    gameObject()->name = "wall <" + std::to_string(static_cast<int>(std::lround(index.x))) + "," +
                         std::to_string(static_cast<int>(std::lround(index.y))) + "> dir : " + WallDirName(dir);
    transform()->SetLocalPosition(EdgePosition(index, dir));
    if (dir == Dir::Up || dir == Dir::Down) transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 270));
}
