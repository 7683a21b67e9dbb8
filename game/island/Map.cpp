/*
 * Fills a staggered grid with tile pieces, held in a list and in a lookup by coordinates that
 * share the same objects. Loading clears the old grid first; merging is passed to a CombineMesh on
 * the same object, if there is one.
 */
#include "game/island/Map.h"

#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "game/island/CombineMesh.h"

#include <vector>

LUMORA_REGISTER(Map);

engine::Vector3 Map::CenterOf(int x, int y) const {
    // With the default sizes tile (2, 1) lies at x 2 * 3 + 1.5 = 7.5 and z 0.75.
    return {static_cast<float>(x) * width + (y % 2 == 1 ? width / 2 : 0.0f), 0.0f, static_cast<float>(y) * half_height};
}

void Map::DestoryAllPiece() {
    engine::DebugDraw::Clear();
    // Tiles are collected before any is destroyed, because removing children during the index walk
    // would skip some.
    std::vector<engine::GameObject*> tiles;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* c = transform()->GetChild(i)->gameObject();
        if (c->name.find("sprite#") != std::string::npos) tiles.push_back(c);
    }
    for (engine::GameObject* t : tiles) engine::Object::DestroyImmediate(t);
    mapPieces.clear();
    mapPieceDic.clear();
}

void Map::LoadAllPiece() {
    DestoryAllPiece();
    for (int y = CountY - 1; y >= 0; --y)
        for (int x = CountX - 1; x >= 0; --x) {
            auto piece = std::make_shared<MapPiece>(this, engine::Vector2(x, y), CenterOf(x, y), templ.get());
            mapPieces.push_back(piece);
            mapPieceDic[{x, y}] = piece;
        }
}

MapPiece* Map::Piece(int x, int y) const {
    // Uses find, since the index operator would insert an empty entry for unknown coordinates.
    auto it = mapPieceDic.find({x, y});
    return it == mapPieceDic.end() ? nullptr : it->second.get();
}

void Map::MergeAllPieceMesh() {
    if (auto* c = GetComponent<CombineMesh>()) c->Merge();
}

void Map::DeleteMergeMesh() {
    if (auto* c = GetComponent<CombineMesh>()) c->DeleteMergeMesh();
}
