#include "game/puzzle/turn/MatchingFinder.h"

#include "engine/core/Log.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PieceData.h"

#include <algorithm>
#include <bit>
#include <cstdint>

bool MatchingFinder::IsMatching(int color, engine::Vector2 other) const {
    return color != 0 && board_.CellCanMatch(other) && board_.PieceMatchColor(other) == color;
}

void MatchingFinder::FindMatchingContinuous(MatchingData::Line& line, int color, engine::Vector2 index1,
                                            engine::Vector2 index2) const {
    if (!IsMatching(color, index1)) return;
    line.Add(index1, board_.MatchPieceAt(index1));
    if (IsMatching(color, index2)) line.Add(index2, board_.MatchPieceAt(index2));
}

void MatchingFinder::ReduceToOneShape(MatchingData& m) {
    if (m.MatchLine1.count >= 4) m.MatchLine2.Clear();
    else if (m.MatchLine2.count >= 4) m.MatchLine1.Clear();
    else if (!(m.MatchLine1.count >= 2 && m.MatchLine2.count >= 2)) {
        if (m.MatchLine1.count == 3) m.MatchLine2.Clear();
        else if (m.MatchLine2.count == 3) m.MatchLine1.Clear();
    }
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
    ReduceToOneShape(m);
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

namespace {

// The board read once, by column and row with two empty cells on every side, so that the
// whole-board pass asks each neighbour with one load and no bounds test. A piece's start
// colour is what it matches with; its line colour is the same, or 0 where its cell keeps
// it out of other pieces' lines.
class BoardSnapshot {
public:
    static constexpr int kPad = 2;

    explicit BoardSnapshot(const PiecePool& pool)
        : cols_(std::max(0, pool.ColCount())), rows_(std::max(0, pool.RowCount())), stride_(rows_ + 2 * kPad) {
        const size_t n = static_cast<size_t>(cols_ + 2 * kPad) * static_cast<size_t>(stride_);
        start_.assign(n, 0);
        line_.assign(n, 0);
        pieces_.assign(n, nullptr);
        for (Grid* g : pool.Grids_Array()) {
            const int slot = Slot(g->Index);
            if (slot < 0) {
                outside_ = true;
                continue;
            }
            BasePiece2* p = g->GetPiece();
            const size_t i = static_cast<size_t>(slot);
            pieces_[i] = p;
            int c = 0;
            if (p && p->IsCanMatch() && p->pieceData) {
                c = static_cast<int>(p->pieceData->Color);
                if (c < 1 || c > 6) c = 0;
            }
            start_[i] = static_cast<unsigned char>(c);
            line_[i] = g->IsHadPiece && g->IsCanMatch() ? static_cast<unsigned char>(c) : 0;
        }
    }
    // Some cell lies outside the stage's rectangle: the snapshot cannot answer for it.
    bool HasOutsideCells() const { return outside_; }
    int Slot(engine::Vector2 v) const {
        const int x = static_cast<int>(v.x), y = static_cast<int>(v.y);
        if (x < 0 || y < 0 || x >= cols_ || y >= rows_ || static_cast<float>(x) != v.x || static_cast<float>(y) != v.y)
            return -1;
        return (x + kPad) * stride_ + y + kPad;
    }
    int Stride() const { return stride_; }
    int StartColour(int slot) const { return start_[static_cast<size_t>(slot)]; }
    int LineColour(int slot) const { return line_[static_cast<size_t>(slot)]; }
    BasePiece2* PieceAt(int slot) const { return pieces_[static_cast<size_t>(slot)]; }

private:
    int cols_, rows_, stride_;
    bool outside_ = false;
    std::vector<unsigned char> start_, line_;
    std::vector<BasePiece2*> pieces_;
};

// How many cells after slot, one step apart, carry colour c in a line (at most two).
int RunOf(const BoardSnapshot& b, int slot, int step, int c) {
    if (b.LineColour(slot + step) != c) return 0;
    return b.LineColour(slot + 2 * step) == c ? 2 : 1;
}

void AddRun(const BoardSnapshot& b, MatchingData::Line& line, engine::Vector2 s, int slot, int step, engine::Vector2 dir,
            int n) {
    for (int k = 1; k <= n; ++k)
        line.Add(s + dir * static_cast<float>(k), b.PieceAt(slot + k * step));
}

}  // namespace

std::vector<MatchingData> MatchingFinder::GetAllMatching(const PiecePool& pool) {
    const BoardSnapshot b(pool);
    std::vector<MatchingData> out;
    out.reserve(32);
    if (b.HasOutsideCells()) {
        // Not a board the pool builds; the plain search answers for any cell.
        MatchingFinder finder(pool);
        for (const Grid* g : pool.Grids_Array()) {
            if (!g->IsHadPiece) continue;
            MatchingData m = finder.FindMatching(g->Index);
            if (m.IsHadAnyMatch()) out.push_back(m);
        }
        return Merge(out);
    }
    const int across = b.Stride();
    using V = engine::Vector2;
    // One record filled again for each match and copied out (clearing a whole record for
    // every match costs more than the search).
    MatchingData m;
    for (const Grid* g : pool.Grids_Array()) {
        if (!g->IsHadPiece) continue;
        const int slot = b.Slot(g->Index);
        const int c = b.StartColour(slot);
        if (c == 0) continue;
        const int right = RunOf(b, slot, across, c), left = RunOf(b, slot, -across, c);
        const int up = RunOf(b, slot, 1, c), down = RunOf(b, slot, -1, c);
        // Most cells match nothing: no record to build for them.
        if (right + left < 2 && up + down < 2) continue;
        m.MatchLine1.Clear();
        m.MatchLine2.Clear();
        m.HasStart = true;
        m.StartIndex = g->Index;
        m.MatchStartPiece = b.PieceAt(slot);
        AddRun(b, m.MatchLine1, g->Index, slot, across, V(1, 0), right);
        AddRun(b, m.MatchLine1, g->Index, slot, -across, V(-1, 0), left);
        AddRun(b, m.MatchLine2, g->Index, slot, 1, V(0, 1), up);
        AddRun(b, m.MatchLine2, g->Index, slot, -1, V(0, -1), down);
        ReduceToOneShape(m);
        if (m.IsHadAnyMatch()) out.push_back(m);
    }
    return Merge(out);
}

namespace {

// The pairwise pass on a list of record numbers: removing a number moves four bytes where
// removing a record would move every record behind it. The record held by the outer step
// removes each later or earlier one it overlaps and outranks or equals, and each removal
// steps the outer position back by one.
template <class Overlaps, class SameStart>
void MergeNumbers(std::vector<int>& live, const std::vector<int>& level, Overlaps overlaps, SameStart sameStart) {
    for (int i = 0; i < static_cast<int>(live.size()); ++i) {
        if (i < 0) continue;
        const int a = live[static_cast<size_t>(i)];
        const int aLevel = level[static_cast<size_t>(a)];
        for (int j = 0; j < static_cast<int>(live.size()); ++j) {
            const int b = live[static_cast<size_t>(j)];
            if (aLevel < level[static_cast<size_t>(b)] || sameStart(a, b) || !overlaps(a, b)) continue;
            live.erase(live.begin() + j);
            --j;
            --i;
        }
    }
}

bool IsWhole(engine::Vector2 v) {
    return v.x >= 0 && v.y >= 0 && static_cast<float>(static_cast<int>(v.x)) == v.x &&
           static_cast<float>(static_cast<int>(v.y)) == v.y;
}

}  // namespace

std::vector<MatchingData>& MatchingFinder::Merge(std::vector<MatchingData>& d) {
    const int n = static_cast<int>(d.size());
    std::vector<int> level(static_cast<size_t>(n)), live(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        level[static_cast<size_t>(k)] = d[static_cast<size_t>(k)].GetMatchLevel();
        live[static_cast<size_t>(k)] = k;
    }
    // When every cell named is a whole index of a table of at most 128 cells (x * rows + y),
    // a record's line cells are two words of bits and "shares a line cell" is two ANDs.
    int rows = 1, cols = 1;
    bool packed = true;
    for (const MatchingData& m : d) {
        auto take = [&](engine::Vector2 v) {
            if (!IsWhole(v)) packed = false;
            else {
                cols = std::max(cols, static_cast<int>(v.x) + 1);
                rows = std::max(rows, static_cast<int>(v.y) + 1);
            }
        };
        if (m.HasStart) take(m.StartIndex);
        for (const MatchingData::Line* l : {&m.MatchLine1, &m.MatchLine2})
            for (int i = 0; i < l->count; ++i) take(l->index[static_cast<size_t>(i)]);
    }
    packed = packed && cols * rows <= 128;
    if (packed && n <= 64) {
        // Each record's overlapping records, its equal-or-weaker ones and its same-start
        // ones as masks over the record numbers: the outer step's removals are one AND.
        std::vector<std::uint64_t> cellRecords(static_cast<size_t>(cols * rows), 0), startRecords(cellRecords.size(), 0);
        std::uint64_t levelRecords[6] = {};
        auto cell = [rows](engine::Vector2 v) { return static_cast<size_t>(static_cast<int>(v.x) * rows + static_cast<int>(v.y)); };
        for (int k = 0; k < n; ++k) {
            const MatchingData& m = d[static_cast<size_t>(k)];
            const std::uint64_t bit = std::uint64_t{1} << k;
            if (m.HasStart) startRecords[cell(m.StartIndex)] |= bit;
            for (const MatchingData::Line* l : {&m.MatchLine1, &m.MatchLine2})
                for (int i = 0; i < l->count; ++i) cellRecords[cell(l->index[static_cast<size_t>(i)])] |= bit;
            levelRecords[std::clamp(level[static_cast<size_t>(k)], 0, 5)] |= bit;
        }
        std::vector<std::uint64_t> removable(static_cast<size_t>(n), 0);
        for (int k = 0; k < n; ++k) {
            const MatchingData& m = d[static_cast<size_t>(k)];
            std::uint64_t overlap = 0, weaker = 0;
            for (const MatchingData::Line* l : {&m.MatchLine1, &m.MatchLine2})
                for (int i = 0; i < l->count; ++i) overlap |= cellRecords[cell(l->index[static_cast<size_t>(i)])];
            for (int lv = 0; lv <= std::clamp(level[static_cast<size_t>(k)], 0, 5); ++lv) weaker |= levelRecords[lv];
            const std::uint64_t same = m.HasStart ? startRecords[cell(m.StartIndex)] : 0;
            removable[static_cast<size_t>(k)] = overlap & weaker & ~same;
        }
        std::uint64_t alive = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
        for (int i = 0; i < static_cast<int>(live.size()); ++i) {
            if (i < 0) continue;
            const std::uint64_t gone = alive & removable[static_cast<size_t>(live[static_cast<size_t>(i)])];
            if (!gone) continue;
            alive &= ~gone;
            live.erase(std::remove_if(live.begin(), live.end(), [gone](int k) { return (gone >> k) & 1; }), live.end());
            i -= std::popcount(gone);
        }
    } else if (packed) {
        struct Key {
            std::uint64_t bits[2] = {0, 0};
            int start = -1;
        };
        std::vector<Key> keys(static_cast<size_t>(n));
        auto cell = [rows](engine::Vector2 v) { return static_cast<int>(v.x) * rows + static_cast<int>(v.y); };
        for (int k = 0; k < n; ++k) {
            const MatchingData& m = d[static_cast<size_t>(k)];
            Key& key = keys[static_cast<size_t>(k)];
            if (m.HasStart) key.start = cell(m.StartIndex);
            for (const MatchingData::Line* l : {&m.MatchLine1, &m.MatchLine2})
                for (int i = 0; i < l->count; ++i) {
                    const int c = cell(l->index[static_cast<size_t>(i)]);
                    key.bits[c >> 6] |= std::uint64_t{1} << (c & 63);
                }
        }
        MergeNumbers(
            live, level,
            [&](int a, int b) {
                const Key &x = keys[static_cast<size_t>(a)], &y = keys[static_cast<size_t>(b)];
                return ((x.bits[0] & y.bits[0]) | (x.bits[1] & y.bits[1])) != 0;
            },
            [&](int a, int b) {
                const int s = keys[static_cast<size_t>(a)].start;
                return s >= 0 && s == keys[static_cast<size_t>(b)].start;
            });
    } else {
        MergeNumbers(
            live, level,
            [&](int a, int b) { return d[static_cast<size_t>(a)].IsContains(d[static_cast<size_t>(b)]); },
            [&](int a, int b) {
                const MatchingData &x = d[static_cast<size_t>(a)], &y = d[static_cast<size_t>(b)];
                return x.HasStart && y.HasStart && x.StartIndex == y.StartIndex;
            });
    }
    // The numbers left are in rising order, so each record moves down or stays.
    for (size_t k = 0; k < live.size(); ++k)
        if (static_cast<int>(k) != live[k]) d[k] = d[static_cast<size_t>(live[k])];
    d.resize(live.size());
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
