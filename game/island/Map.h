#pragma once
// The authoring grid of the island's ground: diamond tiles in staggered rows (odd rows
// shifted by half a tile), each a copy of the template named "sprite#_(x, y)". An
// authoring aid: the island's build tools run it; the game loads what it produced.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/island/MapPiece.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class Map : public engine::Behaviour {
public:
    float width = 3;
    float half_height = 0.75f;
    int CountX = 10;
    int CountY = 18;
    engine::Ref<engine::GameObject> templ;  // the tile template
    std::vector<std::shared_ptr<MapPiece>> mapPieces;
    std::map<std::pair<int, int>, std::shared_ptr<MapPiece>> mapPieceDic;
    bool IsDrawTextLine = false;

    // The centre of tile (x, y), local to the grid.
    engine::Vector3 CenterOf(int x, int y) const;
    void LoadAllPiece();
    void DestoryAllPiece();
    void MergeAllPieceMesh();
    void DeleteMergeMesh();
    MapPiece* Piece(int x, int y) const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("width", width);
        v("half_height", half_height);
        v("CountX", CountX);
        v("CountY", CountY);
        v("template", templ);
        v("IsDrawTextLine", IsDrawTextLine);
    }
};
