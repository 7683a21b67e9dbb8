#pragma once
// One diamond tile of the island's authoring grid: its centre, its four corners and the
// tile object made from the grid's template.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class GameObject;
}

class Map;

class MapPiece {
public:
    MapPiece(Map* map, engine::Vector2 index, engine::Vector3 centre, engine::GameObject* templ);

    Map* map = nullptr;
    engine::Vector3 CenterPos{0};
    engine::Vector2 Index{0};
    engine::Vector3 UpPos{0}, DownPos{0}, LeftPos{0}, RightPos{0};
    engine::Ref<engine::GameObject> gameObject;

    // The tile's own picture is the template's.
    void LoadSprite(const std::string&) {}
    // "sprite#_(x, y)"
    static std::string TileName(engine::Vector2 index);
};
