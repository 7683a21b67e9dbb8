/*
 * Merges the non-playable inner cells into rectangles and sends these to the piece material.
 * SetPieceMask collects the cells, FirstMerge_XDirection joins them into runs within a column,
 * SecondMerge_YDirection joins runs side by side, and ToArray turns the result into edges. The two
 * merges must run in this order, because the second compares whole runs. The rectangles and their
 * count stay stored, so CloseShader can send the count again.
 */
#include "game/puzzle_view/effects/SpritesPieceMask.h"

#include "engine/render/Material.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/stage/PuzzleStageData.h"

#include <algorithm>
#include <cmath>
#include <set>

LUMORA_REGISTER(SpritesPieceMask);

namespace {
std::set<int> RowsOf(const SpritesPieceMask::RectData& r) {
    std::set<int> rows;
    for (auto& i : r.MergeIndex) rows.insert(static_cast<int>(i.y));
    return rows;
}
}  // namespace

bool SpritesPieceMask::RectData::IsContinuous(const RectData& q) const {
    for (auto& i : MergeIndex)
        if (i.x == q.Index.x && std::abs(i.y - q.Index.y) == 1) return true;
    return false;
}

bool SpritesPieceMask::RectData::IsCanSecondMerge(const RectData& r, const RectData& q) {
    // Equal rows keep the union a true rectangle. Rows {3, 4} in columns 2 and 3 merge; {3} beside
    // {3, 4} does not, as the box would cover a cell that belongs to neither.
    if (RowsOf(r) != RowsOf(q)) return false;
    for (auto& a : r.MergeIndex)
        for (auto& b : q.MergeIndex)
            if (std::abs(a.x - b.x) == 1) return true;
    return false;
}

// Joins cells of one column, despite the name. A column's rows must come in order, up or down:
// each cell is tested once against those merged so far, so with rows 1, 3, 2 the 3 is passed over
// before 2 joins and stays separate.
std::vector<SpritesPieceMask::RectData> SpritesPieceMask::FirstMerge_XDirection(std::vector<RectData> list) {
    std::vector<RectData> out;
    while (!list.empty()) {
        RectData r = std::move(list.front());
        list.erase(list.begin());
        const engine::Vector3 before = r.Center;
        for (auto it = list.begin(); it != list.end();) {
            if (it->Index.x == r.Index.x && r.IsContinuous(*it)) {
                // Halfway between the first cell and the newest one, which is the far end of the
                // run. For centres 0, 1, 2 this gives 0.5, then 1; averaging with the running
                // centre would end at 1.25.
                r.Center = (before + it->Center) / 2.0f;
                r.MergeIndex.push_back(it->Index);
                r.Half_YSide += it->Half_YSide;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<SpritesPieceMask::RectData> SpritesPieceMask::SecondMerge_YDirection(std::vector<RectData> list) {
    std::vector<RectData> out;
    while (!list.empty()) {
        RectData r = std::move(list.front());
        list.erase(list.begin());
        const engine::Vector3 before = r.Center;
        for (auto it = list.begin(); it != list.end();) {
            // Merged cells are added to r, so a third column can join through the second. Columns
            // must also come in order, since the centre is again taken between the first and the
            // newest.
            if (RectData::IsCanSecondMerge(r, *it)) {
                r.Center = (before + it->Center) / 2.0f;
                r.Half_XSide += it->Half_XSide;
                r.MergeIndex.insert(r.MergeIndex.end(), it->MergeIndex.begin(), it->MergeIndex.end());
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

// Left, bottom, right, top: centre (2, 3) with halves 1 and 2 gives (1, 1, 3, 5).
std::vector<engine::Vector4> SpritesPieceMask::ToArray(const std::vector<RectData>& list) {
    std::vector<engine::Vector4> out;
    for (auto& r : list)
        out.emplace_back(r.Center.x - r.Half_XSide, r.Center.y - r.Half_YSide, r.Center.x + r.Half_XSide,
                         r.Center.y + r.Half_YSide);
    return out;
}

void SpritesPieceMask::SetPieceMask(PiecePool* pool, const PuzzleStageData* data) {
    std::vector<Cell> cells;
    if (pool)
        for (const Grid* g : pool->Grids_Array())
            if (g) cells.push_back({g->Index, g->WorldPos(), g->IsGenerateNormalPieceAtFirst() || g->IsCanPutSpecialPieceAtFirst()});
    SetPieceMask(cells, data ? data->RowCount : 11);
}

void SpritesPieceMask::SetPieceMask(const std::vector<Cell>& cells, int rowCount) {
    if (!IsUseMask) {
        CloseShader();
        return;
    }
    std::vector<RectData> holes;
    for (const Cell& c : cells) {
        const int y = static_cast<int>(c.Index.y);
        // The first and last rows are left out: with 11 rows, only rows 1 to 9 can give holes.
        if (y == 0 || y == rowCount - 1 || c.Playable) continue;
        holes.push_back({c.WorldPos, piece_SideLength, piece_SideLength, c.Index, {c.Index}});
    }
    rects = SecondMerge_YDirection(FirstMerge_XDirection(std::move(holes)));
    // Set before the upload below, which reads it. Three rectangles give 2, none gives -1.
    rectCount = static_cast<int>(rects.size()) - 1;
    SetMaskDataToShader(ToArray(rects));
}

void SpritesPieceMask::SetMaskDataToShader(const std::vector<engine::Vector4>& rectSidePos) {
    engine::Material* m = PieceMaterial.get();
    if (!m) return;
    m->SetFloat("_UpLimit", _UpLimit);
    m->SetFloat("_DownLimit", _DownLimit);
    // With no rectangles one zero vector is sent, so the array is never empty; the count of -1
    // keeps it unused.
    m->SetVectorArray("rectSidePos", rectSidePos.empty() ? std::vector<engine::Vector4>{engine::Vector4(0)} : rectSidePos);
    m->SetInt("rectCount", rectCount);
}

// Works as a switch: the first call sends -1, the next sends the stored rectCount again, and so
// on.
void SpritesPieceMask::CloseShader() {
    const bool wasOn = isUseShader;
    isUseShader = !isUseShader;
    if (engine::Material* m = PieceMaterial.get()) m->SetInt("rectCount", wasOn ? -1 : rectCount);
}
