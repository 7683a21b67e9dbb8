#include "game/puzzle/turn/HitFinder.h"

#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"

#include <algorithm>
#include <array>
#include <span>

using V = engine::Vector2;

namespace {
bool IsBombType(PieceType t) { return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 6; }
}  // namespace

// --- the answer -------------------------------------------------------------------------------------

HitFinder::HitData::HitData(const std::vector<BasePiece2*>& three, const PiecePool& pool) {
    if (three.size() != 3) return;
    auto* a = dynamic_cast<NormalPiece2*>(three[0]);
    auto* b = dynamic_cast<NormalPiece2*>(three[1]);
    auto* c = dynamic_cast<NormalPiece2*>(three[2]);
    if (!a || !b || !c) return;
    if (IsInSameColOrRow(a->Index, b->Index)) {
        First = a, Second = b, Hit = c;
    } else if (IsInSameColOrRow(a->Index, c->Index)) {
        First = a, Second = c, Hit = b;
    } else {
        First = b, Second = c, Hit = a;
    }
    const V f = First->Index, s = Second->Index, h = Hit->Index;
    if (f.x == s.x && s.x == h.x) HitMoveToIndex = h.y > f.y ? V(h.x, h.y - 1) : V(h.x, h.y + 1);
    else if (f.y == s.y && s.y == h.y) HitMoveToIndex = h.x > f.x ? V(h.x - 1, h.y) : V(h.x + 1, h.y);
    else if (f.y == s.y) HitMoveToIndex = V(h.x, f.y);
    else HitMoveToIndex = V(f.x, h.y);
    IsMatch = pool.IsReplaceable(h, HitMoveToIndex);
}

bool HitFinder::HitData::GetMove(V& from, V& to) const {
    if (!IsMatch) return false;
    if (IsPattern) {
        from = MoveFrom;
        to = MoveTo;
        return true;
    }
    if (!Hit) return false;
    from = Hit->Index;
    to = HitMoveToIndex;
    return true;
}

// --- helpers ----------------------------------------------------------------------------------------

std::vector<BasePiece2*> HitFinder::FindAroundPiece(V index, int length) const {
    const float l = static_cast<float>(length);
    std::vector<BasePiece2*> out;
    for (V d : {V(l, 0), V(0, -l), V(-l, 0), V(0, l)})
        if (BasePiece2* p = Piece(index + d)) out.push_back(p);
    return out;
}

HitFinder::HitFinder(const PiecePool& pool) : pool_(pool), cols_(pool.ColCount()), rows_(pool.RowCount()) {
    // One look at every cell: the searches read this table thousands of times.
    const size_t n = static_cast<size_t>(std::max(0, cols_) * std::max(0, rows_));
    pieces_.assign(n, nullptr);
    matchCell_.assign(n, 0);
    for (Grid* g : pool.Grids_Array()) {
        const int x = static_cast<int>(g->Index.x), y = static_cast<int>(g->Index.y);
        if (x < 0 || y < 0 || x >= cols_ || y >= rows_) continue;
        const size_t i = static_cast<size_t>(x * rows_ + y);
        pieces_[i] = g->GetPiece();
        matchCell_[i] = pieces_[i] && g->IsCanMatch() ? 1 : 0;
    }
}

BasePiece2* HitFinder::Piece(V index) const {
    const int x = static_cast<int>(index.x), y = static_cast<int>(index.y);
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_ || static_cast<float>(x) != index.x || static_cast<float>(y) != index.y)
        return nullptr;
    return pieces_[static_cast<size_t>(x * rows_ + y)];
}

bool HitFinder::IsMatchCell(V index) const {
    const int x = static_cast<int>(index.x), y = static_cast<int>(index.y);
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_) return false;
    return matchCell_[static_cast<size_t>(x * rows_ + y)] != 0;
}

bool HitFinder::IsCanMatchOnlyColor(const BasePiece2* one, const BasePiece2* two) const {
    return one && two && one->IsCanMatchWith(two) && IsMatchCell(one->Index) && IsMatchCell(two->Index);
}

bool HitFinder::IsCanMatch(const BasePiece2* one, const BasePiece2* two) const {
    return IsCanMatchOnlyColor(one, two) && !pool_.WallManager().IsBlock(one->Index, two->Index);
}

int HitFinder::SameLineColorCount(V index, V arrow, int length, const BasePiece2* matching) const {
    int n = 0;
    for (int i = 1; i <= length; ++i) {
        if (!IsCanMatchOnlyColor(matching, Piece(index + arrow * static_cast<float>(i)))) break;
        ++n;
    }
    return n;
}

bool HitFinder::SameColorOverNum(std::span<BasePiece2* const> line, int sameNum) const {
    if (static_cast<int>(line.size()) < sameNum) return false;
    for (BasePiece2* a : line) {
        int same = 0;
        for (BasePiece2* b : line)
            if (a != b && IsCanMatchOnlyColor(a, b)) ++same;
        if (same >= sameNum - 1) return true;
    }
    return false;
}

bool HitFinder::IsCombiningPair(const BasePiece2* a, const BasePiece2* b) {
    // A pair that does not combine slides back when swapped; counting it as a move would
    // keep a board without real moves from ever being shuffled.
    const PieceType x = a->PieceType(), y = b->PieceType();
    if (x == PieceType::Bomb_Color || y == PieceType::Bomb_Color) return true;
    if (x == PieceType::Bomb_SmallCross || y == PieceType::Bomb_SmallCross) return false;
    auto isLine = [](PieceType t) { return t == PieceType::Bomb_Stripe || t == PieceType::Bomb_Border; };
    if (isLine(x) && isLine(y)) return true;
    if (x == PieceType::Bomb_Wrapping || y == PieceType::Bomb_Wrapping) return true;
    return x == PieceType::Bomb_Cross && y == PieceType::Bomb_Cross;
}

bool HitFinder::MoverCellOk(V g) const {
    Grid* grid = pool_.GetGrid(g);
    BasePiece2* p = grid ? grid->GetPiece() : nullptr;
    return grid && grid->IsReplaceable() && p && p->IsReplaceable() && p->PieceType() != PieceType::Bomb_Color;
}

// --- the searches -------------------------------------------------------------------------------------

std::optional<HitFinder::HitData> HitFinder::FindMaxMatchHit() const {
    std::optional<HitData> plain = FindHit();
    if (auto h = Find5Match(V(1, 0))) return h;
    if (auto h = Find5Match(V(0, 1))) return h;
    if (auto h = FindTMatch()) return h;
    if (auto h = FindLMatch()) return h;
    if (auto h = FindIMatch()) return h;
    if (auto h = FindMixBomb()) return h;
    return plain;
}

std::optional<HitFinder::HitData> HitFinder::Find5Match(V a) const {
    const V p(a.y, a.x);
    for (Grid* g : pool_.Grids_Array()) {
        BasePiece2* center = g->GetPiece();
        if (!center || center->PieceType() == PieceType::Bomb_Color) continue;
        const V G = g->Index;
        BasePiece2* l0 = Piece(G + a * 2.0f);
        BasePiece2* l1 = Piece(G + a);
        BasePiece2* l2 = Piece(G - a);
        BasePiece2* l3 = Piece(G - a * 2.0f);
        if (!l0 || !l1 || !l2 || !l3) continue;
        if (!IsCanMatchOnlyColor(l0, l1) || !IsCanMatchOnlyColor(l0, l2) || !IsCanMatchOnlyColor(l0, l3)) continue;
        for (V mc : {G + p, G - p}) {
            BasePiece2* m = Piece(mc);
            if (!m) continue;
            if (IsCanMatchOnlyColor(l0, m) && pool_.IsReplaceable(mc, G)) return HitData({l0, l1, l2, l3, m}, mc, G);
        }
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindTMatch() const {
    for (Grid* g : pool_.Grids_Array()) {
        const V G = g->Index;
        BasePiece2* r = Piece(G + V(1, 0));
        BasePiece2* d = Piece(G + V(0, -1));
        BasePiece2* l = Piece(G + V(-1, 0));
        BasePiece2* u = Piece(G + V(0, 1));
        if (!r || !d || !l || !u) continue;
        if (!IsCanMatchOnlyColor(r, d) || !IsCanMatchOnlyColor(r, l) || !IsCanMatchOnlyColor(r, u)) continue;
        BasePiece2* tip = nullptr;
        V mover(0);
        for (V off : {V(2, 0), V(0, -2), V(-2, 0), V(0, 2)}) {
            BasePiece2* t = Piece(G + off);
            if (!t || !IsCanMatchOnlyColor(r, t)) continue;
            if (pool_.IsReplaceable(G, G - off * 0.5f)) {
                tip = t;
                mover = G - off * 0.5f;
                break;
            }
        }
        if (!tip) continue;
        BasePiece2* center = g->GetPiece();
        if (center && center->PieceType() == PieceType::Bomb_Color) continue;
        return HitData({r, d, l, u, tip}, mover, G);
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindLMatch() const {
    struct Row {
        V mover;
        V arm[2];
        V second[2][2];
    };
    const Row rows[] = {
        {V(0, -1), {V(0, 1), V(0, 2)}, {{V(1, 0), V(2, 0)}, {V(-1, 0), V(-2, 0)}}},
        {V(0, 1), {V(0, -1), V(0, -2)}, {{V(1, 0), V(2, 0)}, {V(-1, 0), V(-2, 0)}}},
        {V(-1, 0), {V(1, 0), V(2, 0)}, {{V(0, 1), V(0, 2)}, {V(0, -1), V(0, -2)}}},
        {V(1, 0), {V(-1, 0), V(-2, 0)}, {{V(0, 1), V(0, 2)}, {V(0, -1), V(0, -2)}}},
    };
    for (Grid* g : pool_.Grids_Array()) {
        const V G = g->Index;
        if (!MoverCellOk(G)) continue;
        std::array<BasePiece2*, 4> around{};
        size_t count = 0;
        for (V d : {V(1, 0), V(0, -1), V(-1, 0), V(0, 1)})
            if (BasePiece2* p = Piece(G + d)) around[count++] = p;
        if (!SameColorOverNum(std::span<BasePiece2* const>(around.data(), count), 3)) continue;
        for (const Row& row : rows) {
            BasePiece2* m = Piece(G + row.mover);
            if (!m) continue;
            const V armDir = row.arm[0];
            if (SameLineColorCount(G, armDir, 2, m) != 2 || !pool_.IsReplaceable(G, G + row.mover)) continue;
            for (const auto& second : row.second) {
                if (SameLineColorCount(G, second[0], 2, m) != 2) continue;
                return HitData({Piece(G + row.arm[0]), Piece(G + row.arm[1]),
                                Piece(G + second[0]), Piece(G + second[1]), m},
                               G + row.mover, G);
            }
        }
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindIMatch() const {
    for (Grid* g : pool_.Grids_Array()) {
        const V G = g->Index;
        if (!MoverCellOk(G)) continue;
        for (V mc : {V(1, 0), V(-1, 0), V(0, 1), V(0, -1)}) {
            BasePiece2* m = Piece(G + mc);
            if (!m) continue;
            const bool fromSide = mc.y == 0;
            const V first = fromSide ? V(0, 1) : V(1, 0);
            const V second = fromSide ? V(0, -1) : V(-1, 0);
            const int a = SameLineColorCount(G, first, 2, m);
            const int b = SameLineColorCount(G, second, 2, m);
            // The line is counted first: it fails far more often than the swap test.
            if (a + b < 3 || !pool_.IsReplaceable(G, G + mc)) continue;
            std::vector<BasePiece2*> list;
            for (int i = 1; i <= a; ++i) list.push_back(Piece(G + first * static_cast<float>(i)));
            for (int i = 1; i <= std::min(b, 3 - a); ++i) list.push_back(Piece(G + second * static_cast<float>(i)));
            list.push_back(m);
            return HitData(list, G + mc, G);
        }
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindMixBomb() const {
    const int cols = pool_.ColCount(), rows = pool_.RowCount();
    auto test = [&](V a, V b) -> std::optional<HitData> {
        if (!pool_.IsReplaceable(a, b)) return std::nullopt;
        BasePiece2* pa = Piece(a);
        BasePiece2* pb = Piece(b);
        if (!IsBombType(pa->PieceType()) || !IsBombType(pb->PieceType()) || !IsCombiningPair(pa, pb)) return std::nullopt;
        return HitData({pa, pb}, a, b);
    };
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y + 1 < rows; ++y)
            if (auto h = test(V(x, y), V(x, y + 1))) return h;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x + 1 < cols; ++x)
            if (auto h = test(V(x, y), V(x + 1, y))) return h;
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindColorBomb() const {
    for (Grid* g : pool_.Grids_Array()) {
        BasePiece2* p = g->GetPiece();
        if (!g->IsReplaceable() || !p || p->PieceType() != PieceType::Bomb_Color) continue;
        for (V d : {V(0, 1), V(1, 0), V(0, -1), V(-1, 0)})
            if (pool_.IsReplaceable(g->Index, g->Index + d)) return HitData(std::vector<BasePiece2*>{p}, g->Index, g->Index + d);
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindHit() const {
    if (auto h = Find3Match_Form1()) return h;
    return Find3Match_Form2();
}

std::optional<HitFinder::HitData> HitFinder::Find3Match_Form1() const {
    for (Grid* g : pool_.Grids_Array()) {
        const V G = g->Index;
        // The neighbours that hold a piece, right, up, left, down (no allocation: this runs
        // for every cell of every search).
        std::array<BasePiece2*, 4> around{};
        size_t count = 0;
        for (V d : {V(1, 0), V(0, 1), V(-1, 0), V(0, -1)})
            if (BasePiece2* p = Piece(G + d)) around[count++] = p;
        if (count < 3) continue;
        const std::span<BasePiece2* const> n(around.data(), count);
        for (BasePiece2* a : n) {
            BasePiece2* partners[2] = {};
            size_t found = 0;
            for (BasePiece2* b : n) {
                if (b == a || !IsCanMatch(a, b)) continue;
                partners[found++] = b;
                if (found == 2) {
                    HitData h({a, partners[0], partners[1]}, pool_);
                    if (h.IsMatch) return h;
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

BasePiece2* HitFinder::FindMatch_Cross(V point, const BasePiece2* source) const {
    if (!Piece(point)) return nullptr;
    for (V d : {V(0, 0), V(1, 0), V(-1, 0), V(0, 1), V(0, -1)}) {
        BasePiece2* c = Piece(point + d);
        if (c && IsCanMatch(source, c)) return c;
    }
    return nullptr;
}

BasePiece2* HitFinder::FindThird(const BasePiece2* one, const BasePiece2* two) const {
    const bool horizontal = one->Index.y == two->Index.y;
    const BasePiece2* lowA = horizontal ? (one->Index.x < two->Index.x ? one : two) : (one->Index.y < two->Index.y ? one : two);
    const BasePiece2* highB = lowA == one ? two : one;
    const V step = horizontal ? V(1, 0) : V(0, 1);
    if (BasePiece2* t = FindMatch_Cross(highB->Index + step, highB)) return t;
    return FindMatch_Cross(lowA->Index - step, lowA);
}

std::optional<HitFinder::HitData> HitFinder::Find3Match_Form2() const {
    for (Grid* g : pool_.Grids_Array()) {
        BasePiece2* o = g->GetPiece();
        if (!o || !o->IsCanMatch() || !g->IsCanMatch()) continue;
        for (V d : {V(1, 0), V(-1, 0), V(0, 1), V(0, -1)}) {
            BasePiece2* q = Piece(g->Index + d);
            if (!q || !IsCanMatchOnlyColor(q, o)) continue;
            BasePiece2* t = FindThird(o, q);
            if (!t) continue;
            HitData h({o, q, t}, pool_);
            if (h.IsMatch) return h;
            break;
        }
    }
    return std::nullopt;
}
