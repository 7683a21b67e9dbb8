/*
 * Constructs one diamond tile: corners come from the map's sizes, an outline is drawn on request,
 * and the template is cloned under the map. Without a map the half sizes are 0 and the corners
 * coincide with the centre; without a template no object is made.
 */
#include "game/island/MapPiece.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "game/island/Map.h"

#include <cmath>

std::string MapPiece::TileName(engine::Vector2 index) {
    // Rounding matters because a plain cast would turn an index of 2.9999 into 2 instead of 3.
    return "sprite#_(" + std::to_string(static_cast<int>(std::lround(index.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(index.y))) + ")";
}

MapPiece::MapPiece(Map* m, engine::Vector2 index, engine::Vector3 centre, engine::GameObject* templ)
    : map(m), CenterPos(centre), Index(index) {
    const float hh = m ? m->half_height : 0, hw = m ? m->width / 2 : 0;
    UpPos = centre + engine::Vector3(0, 0, hh);
    DownPos = centre - engine::Vector3(0, 0, hh);
    LeftPos = centre - engine::Vector3(hw, 0, 0);
    RightPos = centre + engine::Vector3(hw, 0, 0);
    if (m && m->IsDrawTextLine) {
        const engine::Color green = engine::Color::green();
        // Skips the 8 characters of "sprite#_", leaving a label such as "(2, 5)".
        engine::DebugDraw::Text(centre, TileName(index).substr(8));
        engine::DebugDraw::Line(UpPos, RightPos, green);
        engine::DebugDraw::Line(UpPos, LeftPos, green);
        engine::DebugDraw::Line(DownPos, LeftPos, green);
        engine::DebugDraw::Line(DownPos, RightPos, green);
    }
    if (!m || !templ) return;
    engine::GameObject* tile = engine::Instantiate(templ, m->transform());
    tile->name = TileName(index);
    // Set after parenting, so the centre is relative to the map.
    tile->transform()->SetLocalPosition(centre);
    tile->SetActive(true);
    gameObject = tile;
}
