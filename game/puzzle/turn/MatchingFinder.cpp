#include "game/puzzle/turn/MatchingFinder.h"

#include "engine/core/Log.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"

#include <bitset>

bool MatchingFinder::IsMatching(int color, engine::Vector2 other) const {
    return color != 0 && board_.CellCanMatch(other) && board_.PieceMatchColor(other) == color;
}

void MatchingFinder::FindMatchingContinuous(MatchingData::Line& line, int color, engine::Vector2 index1,
                                            engine::Vector2 index2) const {
    if (!IsMatching(color, index1)) return;
    line.Add(index1, board_.MatchPieceAt(index1));
    if (IsMatching(color, index2)) line.Add(index2, board_.MatchPieceAt(index2));
}

MatchingData MatchingFinder::FindMatching(engine::Vector2 s) const {
    MatchingData m;
    const int color = board_.PieceMatchColor(s);
    if (color == 0) return m;
    m.HasStart = true;
    m.StartIndex = s;
    m.MatchStartPiece = board_.MatchPieceAt(s);
    using V = engine::Vector2;
    FindMatchingContinuous(m.MatchLine1, color, V(s.x + 1, s.y), V(s.x + 2, s.y));
    FindMatchingContinuous(m.MatchLine1, color, V(s.x - 1, s.y), V(s.x - 2, s.y));
    FindMatchingContinuous(m.MatchLine2, color, V(s.x, s.y + 1), V(s.x, s.y + 2));
    FindMatchingContinuous(m.MatchLine2, color, V(s.x, s.y - 1), V(s.x, s.y - 2));
    if (m.MatchLine1.count >= 4) m.MatchLine2.Clear();
    else if (m.MatchLine2.count >= 4) m.MatchLine1.Clear();
    else if (!(m.MatchLine1.count >= 2 && m.MatchLine2.count >= 2)) {
        if (m.MatchLine1.count == 3) m.MatchLine2.Clear();
        else if (m.MatchLine2.count == 3) m.MatchLine1.Clear();
    }
    if (m.GetMatchLevel() == 0) return MatchingData{};
    return m;
}

std::vector<MatchingData> MatchingFinder::GetMatching(const std::vector<engine::Vector2>& indexs) const {
    std::vector<MatchingData> out;
    for (engine::Vector2 v : indexs) {
        MatchingData m = FindMatching(v);
        if (m.IsHadAnyMatch()) out.push_back(m);
    }
    return Merge(out);
}

std::vector<MatchingData> MatchingFinder::GetAllMatching(const PiecePool& pool) {
    MatchingFinder finder(pool);
    std::vector<MatchingData> out;
    for (const Grid* g : pool.Grids_Array()) {
        if (!g || !g->IsHadPiece) continue;
        MatchingData m = finder.FindMatching(g->Index);
        if (m.IsHadAnyMatch()) out.push_back(m);
    }
    return Merge(out);
}

namespace {

// The line cells of a record as bits (x * 16 + y), so that the pairwise test of the merge,
// "some line cell of one is a line cell of the other", is one AND. Cells outside that
// range (none on a 9 x 11 board) leave the record to the plain test.
struct LineCells {
    std::bitset<256> bits;
    bool exact = true;
};

LineCells CellsOf(const MatchingData& m) {
    LineCells c;
    for (const MatchingData::Line* l : {&m.MatchLine1, &m.MatchLine2})
        for (int i = 0; i < l->count; ++i) {
            const engine::Vector2 v = l->index[static_cast<size_t>(i)];
            const int x = static_cast<int>(v.x), y = static_cast<int>(v.y);
            if (x < 0 || y < 0 || x >= 16 || y >= 16 || static_cast<float>(x) != v.x || static_cast<float>(y) != v.y)
                c.exact = false;
            else
                c.bits.set(static_cast<size_t>(x * 16 + y));
        }
    return c;
}

}  // namespace

std::vector<MatchingData>& MatchingFinder::Merge(std::vector<MatchingData>& d) {
    std::vector<LineCells> cells;
    cells.reserve(d.size());
    for (const MatchingData& m : d) cells.push_back(CellsOf(m));
    auto contains = [&](int i, int j) {
        const LineCells &a = cells[static_cast<size_t>(i)], &b = cells[static_cast<size_t>(j)];
        if (a.exact && b.exact) return (a.bits & b.bits).any();
        return d[static_cast<size_t>(i)].IsContains(d[static_cast<size_t>(j)]);
    };
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        if (i < 0) continue;
        const int aLevel = d[static_cast<size_t>(i)].GetMatchLevel();
        const bool aHasStart = d[static_cast<size_t>(i)].HasStart;
        const engine::Vector2 aStart = d[static_cast<size_t>(i)].StartIndex;
        // The record the outer step holds; erasing before it moves it down by one.
        int a = i;
        for (int j = 0; j < static_cast<int>(d.size()); ++j) {
            const MatchingData& b = d[static_cast<size_t>(j)];
            if (aHasStart && b.HasStart && aStart == b.StartIndex) continue;
            if (contains(a, j) && aLevel >= b.GetMatchLevel()) {
                d.erase(d.begin() + j);
                cells.erase(cells.begin() + j);
                if (j < a) --a;
                --j;
                --i;
            }
        }
    }
    return d;
}

bool MatchingFinder::IsSameColor(PieceColor color, engine::Vector2 index1, engine::Vector2 index2,
                                 const PiecePool& pool, bool isLog) {
    auto* a = dynamic_cast<NormalPiece2*>(pool.GetPiece(index1));
    auto* b = dynamic_cast<NormalPiece2*>(pool.GetPiece(index2));
    if (!a || !b || a->PieceType() != PieceType::Normal || b->PieceType() != PieceType::Normal) return false;
    const bool same = a->PieceColor() == b->PieceColor() && a->PieceColor() == color;
    if (same && isLog)
        engine::Log::Info(std::string("IsSameColor(") + PieceColorName(color) + "," + a->PieceText() + "," +
                          b->PieceText() + ") == true \n");
    return same;
}

bool MatchingFinder::IsHad3NormalPieceMatch(engine::Vector2 index, PieceColor color, const PiecePool& pool) {
    using V = engine::Vector2;
    const V pairs[6][2] = {{V(-1, 0), V(-2, 0)}, {V(1, 0), V(2, 0)},   {V(1, 0), V(-1, 0)},
                           {V(0, -1), V(0, -2)}, {V(0, 1), V(0, 2)}, {V(0, 1), V(0, -1)}};
    for (const auto& p : pairs)
        if (IsSameColor(color, index + p[0], index + p[1], pool, false)) return true;
    return false;
}
