/*
 * Builds a mesh of one square per playable cell and gives it to the mesh filter. SetPieceMask
 * resets the transform, GetRects collects the lower left corners, and CreateMesh turns them into
 * vertices and triangles, pulling in the sides that face no playable cell. Without a pool or
 * playable cells the mesh is still set, but empty.
 */
#include "game/puzzle_view/effects/SpritePiece_StencilMask.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

LUMORA_REGISTER(SpritePiece_StencilMask);

std::vector<SpritePiece_StencilMask::RectData> SpritePiece_StencilMask::GetRects(PiecePool* pool,
                                                                                 const PuzzleStageData*) const {
    std::vector<RectData> rects;
    if (!pool) return rects;
    const float h = piece_SideLength / 2;
    for (const Grid* g : pool->Grids_Array())
        if (g && (g->IsGenerateNormalPieceAtFirst() || g->IsCanPutSpecialPieceAtFirst()))
            rects.push_back({g->WorldPos() - engine::Vector3(h, h, 0)});
    return rects;
}

void SpritePiece_StencilMask::SetOneSquare(const RectData& r, std::vector<engine::Vector3>& verts,
                                           std::vector<int>& tris) const {
    const float s = piece_SideLength;
    // Indices count from the vertices already in the list: the second square has b = 4 and writes
    // 4, 5, 6 and 7, 4, 6. Both triangles run clockwise, so they face the same way.
    const int b = static_cast<int>(verts.size());
    const engine::Vector3 p = r.Left_Down;
    verts.insert(verts.end(), {p, p + engine::Vector3(0, s, 0), p + engine::Vector3(s, s, 0), p + engine::Vector3(s, 0, 0)});
    tris.insert(tris.end(), {b, b + 1, b + 2, b + 3, b, b + 2});
}

void SpritePiece_StencilMask::CreateMesh(const std::vector<RectData>& rects) {
    std::vector<engine::Vector3> verts;
    std::vector<int> tris;
    // Squares by their corner in whole sides from the first square's corner; a neighbour
    // is one step away.
    const float s = piece_SideLength;
    const engine::Vector3 origin = rects.empty() ? engine::Vector3(0) : rects.front().Left_Down;
    auto key = [s, origin](float x, float y) {
        // Rounding absorbs float error, so neighbours differ by exactly 1. With side 1 and origin
        // x -3.5, a corner at -1.5 gets 2, as does one at -1.5001.
        return std::pair<long, long>(std::lround((x - origin.x) / s), std::lround((y - origin.y) / s));
    };
    // The test of s also guards the division in key, which is used only when trimming.
    const bool trim = edgeInset > 0 && s > 0;
    std::set<std::pair<long, long>> squares;
    // All squares are entered before any is trimmed, since a neighbour may come later in the list.
    if (trim)
        for (const RectData& r : rects) squares.insert(key(r.Left_Down.x, r.Left_Down.y));
    for (const RectData& r : rects) {
        const size_t b = verts.size();
        SetOneSquare(r, verts, tris);
        if (!trim) continue;
        const auto [kx, ky] = key(r.Left_Down.x, r.Left_Down.y);
        // At most a quarter side, so a square trimmed on both sides keeps at least half its width.
        // With side 1 and inset 0.025, a lone square is 0.95 wide.
        const float in = std::min(edgeInset, s / 4);
        // Corners in the order SetOneSquare writes them: lower left, upper left, upper
        // right, lower right.
        if (!squares.count({kx - 1, ky})) {
            verts[b].x += in;
            verts[b + 1].x += in;
        }
        if (!squares.count({kx + 1, ky})) {
            verts[b + 2].x -= in;
            verts[b + 3].x -= in;
        }
        if (!squares.count({kx, ky - 1})) {
            verts[b].y += in;
            verts[b + 3].y += in;
        }
        if (!squares.count({kx, ky + 1})) {
            verts[b + 1].y -= in;
            verts[b + 2].y -= in;
        }
    }
    auto mesh = engine::Mesh::Create("PieceMask");
    mesh->vertices = std::move(verts);
    mesh->SetTriangles(std::move(tris));
    if (engine::MeshFilter* f = meshFilter.get()) f->SetSharedMesh(mesh);
}

void SpritePiece_StencilMask::SetPieceMask(PiecePool* pool, const PuzzleStageData* data) {
    // The vertices are board world coordinates used as local ones, so the object must sit at the
    // origin; an offset would shift the whole mask.
    transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
    transform()->SetPosition(engine::Vector3(0));
    transform()->SetLocalScale(engine::Vector3(1));
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    if (!meshFilter) meshFilter = gameObject()->AddComponent<engine::MeshFilter>();
    CreateMesh(GetRects(pool, data));
}
