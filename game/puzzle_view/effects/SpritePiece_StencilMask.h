#pragma once
// The board mask: one square per playable cell, built once when a play starts; the pieces
// are drawn only over these squares, so pieces entering from above the board or leaving
// it stay hidden outside the playing field.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class MeshFilter;
}
class PiecePool;
class PuzzleStageData;

class SpritePiece_StencilMask : public engine::Behaviour {
public:
    struct RectData {
        engine::Vector3 Left_Down{0};
    };

    engine::Ref<engine::MeshFilter> meshFilter;
    float piece_SideLength = 1;
    // The rim of the playing field (a square side with no playable neighbour) is pulled in
    // by this much, so that a piece shaking against the edge stays inside the board's
    // frame line instead of drawing over it. Sides between two playable cells stay put.
    float edgeInset = 0.025f;

    void SetPieceMask(PiecePool* pool, const PuzzleStageData* data);
    std::vector<RectData> GetRects(PiecePool* pool, const PuzzleStageData* data) const;
    void CreateMesh(const std::vector<RectData>& rects);
    void SetOneSquare(const RectData& r, std::vector<engine::Vector3>& verticesList, std::vector<int>& trianglesList) const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("meshFilter", meshFilter);
        v("piece_SideLength", piece_SideLength);
        v("edgeInset", edgeInset);
    }
};
