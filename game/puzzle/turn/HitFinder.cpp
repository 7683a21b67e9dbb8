/*
 * Looks for a swap of two neighbouring pieces that would complete a match. The constructor copies
 * the facts about each cell into flat padded arrays, and the searches walk scan_ and compare slots
 * by colour key instead of asking the pieces again. An answer is either a pattern with its swap
 * stored, or three pieces from which the swap is worked out; GetMove reads both kinds. The arrays
 * are not refreshed, while walls and some swap tests still go to the pool, so a finder is valid
 * only as long as the board stays unchanged.
 */
#include "game/puzzle/turn/HitFinder.h"

#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PieceData.h"

#include <algorithm>
#include <array>
#include <span>

using V = engine::Vector2;

namespace {
// Tests the number behind the enum, so reordering PieceType changes which pieces count here.
bool IsBombType(PieceType t) { return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 6; }
}  // namespace

// --- the answer -------------------------------------------------------------------------------------

HitFinder::HitData::HitData(const std::vector<BasePiece2*>& three, const PiecePool& pool) {
    // Any other number of pieces, a null or a piece that is not a NormalPiece2 leaves the default
    // answer, with IsMatch false.
    if (three.size() != 3) return;
    auto* a = dynamic_cast<NormalPiece2*>(three[0]);
    auto* b = dynamic_cast<NormalPiece2*>(three[1]);
    auto* c = dynamic_cast<NormalPiece2*>(three[2]);
    if (!a || !b || !c) return;
    // The two pieces that share a row or column stay where they are and the remaining one moves.
    // If neither pair with a fits, b and c are taken as the resting pair without a test.
    if (IsInSameColOrRow(a->Index, b->Index)) {
        First = a, Second = b, Hit = c;
    } else if (IsInSameColOrRow(a->Index, c->Index)) {
        First = a, Second = c, Hit = b;
    } else {
        First = b, Second = c, Hit = a;
    }
    const V f = First->Index, s = Second->Index, h = Hit->Index;
    // With all three in one line the mover steps one cell towards the pair: (2,3), (3,3) and a
    // mover at (5,3) give (4,3). Otherwise it steps sideways into the pair's line: (2,3), (4,3)
    // and a mover at (3,4) give (3,3).
    if (f.x == s.x && s.x == h.x) HitMoveToIndex = h.y > f.y ? V(h.x, h.y - 1) : V(h.x, h.y + 1);
    else if (f.y == s.y && s.y == h.y) HitMoveToIndex = h.x > f.x ? V(h.x - 1, h.y) : V(h.x + 1, h.y);
    else if (f.y == s.y) HitMoveToIndex = V(h.x, f.y);
    else HitMoveToIndex = V(f.x, h.y);
    // The geometry alone does not make a move; the pool must also allow this swap, so callers have
    // to check IsMatch.
    IsMatch = pool.IsReplaceable(h, HitMoveToIndex);
}

// Leaves from and to untouched when it returns false.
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

// --- the board table -------------------------------------------------------------------------------

HitFinder::HitFinder(const PiecePool& pool)
    : pool_(pool), cols_(std::max(0, pool.ColCount())), rows_(std::max(0, pool.RowCount())), stride_(rows_ + 2 * kPad) {
    // One look at every cell: the searches read this table thousands of times.
    const size_t n = static_cast<size_t>(cols_ + 2 * kPad) * static_cast<size_t>(stride_);
    // Slots in the padding keep these empty values. A search that looks past the edge finds no
    // piece and key 0, which fails like any mismatch, so the searches need no bounds tests.
    pieces_.assign(n, nullptr);
    key_.assign(n, 0);
    swappable_.assign(n, 0);
    colorBomb_.assign(n, 0);
    matchCell_.assign(n, 0);
    scan_.reserve(pool.Grids_Array().size());
    for (Grid* g : pool.Grids_Array()) {
        const int slot = Slot(g->Index);
        // Cells outside the table are stored as -1 and not left out, because Find3Match_Form2 uses
        // one position for both scan_ and the pool's cell array.
        scan_.push_back(slot);
        if (slot < 0) continue;
        const size_t i = static_cast<size_t>(slot);
        BasePiece2* p = g->GetPiece();
        pieces_[i] = p;
        if (!p) continue;
        matchCell_[i] = g->IsCanMatch() ? 1 : 0;
        // A piece stands at its cell's index (the cell sets it), so "not the same index"
        // is "not the same cell". Only normal pieces and their bombs can match.
        if (p->IsCanMatch() && p->pieceData && matchCell_[i]) key_[i] = static_cast<int>(p->pieceData->Color) + 1;
        // Both the piece and its cell must permit a swap; an empty cell keeps 0.
        swappable_[i] = p->IsReplaceable() && g->IsReplaceable() ? 1 : 0;
        colorBomb_[i] = p->PieceType() == PieceType::Bomb_Color ? 1 : 0;
    }
}

// Slots run up each column, then on to the next. With 11 rows the stride is 17, so (2, 4) becomes
// (2 + 3) * 17 + 4 + 3 = 92, and IndexOf turns 92 back into (2, 4). An index with a fraction gives
// -1, as does one off the board.
int HitFinder::Slot(V index) const {
    const int x = static_cast<int>(index.x), y = static_cast<int>(index.y);
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_ || static_cast<float>(x) != index.x || static_cast<float>(y) != index.y)
        return -1;
    return (x + kPad) * stride_ + y + kPad;
}

V HitFinder::IndexOf(int slot) const {
    return V(static_cast<float>(slot / stride_ - kPad), static_cast<float>(slot % stride_ - kPad));
}

bool HitFinder::SameNoWall(int a, int b) const {
    return Same(a, b) && !pool_.WallManager().IsBlock(IndexOf(a), IndexOf(b));
}

// Does not check that the two cells are neighbours; the searches pass only adjacent slots. Padding
// and empty cells are refused by their zero flags before the walls are asked.
bool HitFinder::Swappable(int a, int b) const {
    return swappable_[static_cast<size_t>(a)] && swappable_[static_cast<size_t>(b)] &&
           !pool_.WallManager().IsBlock(IndexOf(a), IndexOf(b));
}

// Counts an unbroken run that starts one step away from from, which is not counted itself. The
// colour compared is that of the piece at matching, usually a mover that stands outside the line.
int HitFinder::CountLine(int from, int step, int length, int matching) const {
    int n = 0;
    for (int i = 1; i <= length && Same(matching, from + i * step); ++i) ++n;
    return n;
}

// Meant for the cell the mover would enter: the piece there has to give way, and a colour bomb is
// not accepted in that place.
bool HitFinder::MoverCellOk(int slot) const {
    return swappable_[static_cast<size_t>(slot)] && !colorBomb_[static_cast<size_t>(slot)];
}

// --- the supporting queries, by piece ----------------------------------------------------------------

std::vector<BasePiece2*> HitFinder::FindAroundPiece(V index, int length) const {
    // Looks only at the four cells exactly length away, in the order right, down, left, up, and
    // not at those in between. Empty and outside cells are left out, so the result may hold fewer
    // than four pieces.
    const float l = static_cast<float>(length);
    std::vector<BasePiece2*> out;
    for (V d : {V(l, 0), V(0, -l), V(-l, 0), V(0, l)}) {
        const int s = Slot(index + d);
        if (BasePiece2* p = s < 0 ? nullptr : At(s)) out.push_back(p);
    }
    return out;
}

bool HitFinder::IsCanMatchOnlyColor(const BasePiece2* one, const BasePiece2* two) const {
    auto onMatchCell = [this](const BasePiece2* p) {
        const int s = Slot(p->Index);
        return s >= 0 && matchCell_[static_cast<size_t>(s)];
    };
    // The null tests come first because IsCanMatchWith and onMatchCell both read through the
    // pointers.
    return one && two && one->IsCanMatchWith(two) && onMatchCell(one) && onMatchCell(two);
}

bool HitFinder::IsCanMatch(const BasePiece2* one, const BasePiece2* two) const {
    // The first half also rejects null pieces, so it must stay in front of the wall test that
    // reads their indices.
    return IsCanMatchOnlyColor(one, two) && !pool_.WallManager().IsBlock(one->Index, two->Index);
}

int HitFinder::SameLineColorCount(V index, V arrow, int length, const BasePiece2* matching) const {
    int n = 0;
    for (int i = 1; i <= length; ++i) {
        const int s = Slot(index + arrow * static_cast<float>(i));
        // The test for a negative slot has to come before At, which does no bounds check.
        if (s < 0 || !IsCanMatchOnlyColor(matching, At(s))) break;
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
        // The piece a is not counted among its own partners, hence the minus one: for sameNum 3,
        // two partners are enough.
        if (same >= sameNum - 1) return true;
    }
    return false;
}

bool HitFinder::IsCombiningPair(const BasePiece2* a, const BasePiece2* b) {
    // A pair that does not combine slides back when swapped; counting it as a move would
    // keep a board without real moves from ever being shuffled.
    const PieceType x = a->PieceType(), y = b->PieceType();
    // The order of these tests decides mixed pairs. A colour bomb combines even with a small
    // cross, but a small cross with a wrapping bomb is refused before the wrapping test is
    // reached. A cross combines only with another cross, a wrapping bomb or a colour bomb.
    if (x == PieceType::Bomb_Color || y == PieceType::Bomb_Color) return true;
    if (x == PieceType::Bomb_SmallCross || y == PieceType::Bomb_SmallCross) return false;
    auto isLine = [](PieceType t) { return t == PieceType::Bomb_Stripe || t == PieceType::Bomb_Border; };
    if (isLine(x) && isLine(y)) return true;
    if (x == PieceType::Bomb_Wrapping || y == PieceType::Bomb_Wrapping) return true;
    return x == PieceType::Bomb_Cross && y == PieceType::Bomb_Cross;
}

// --- the searches -------------------------------------------------------------------------------------

std::optional<HitFinder::HitData> HitFinder::FindMaxMatchHit() const {
    std::optional<HitData> plain = FindHit();
    // The patterns are tried in order of preference and the first one found is returned, so the
    // plain three-piece move is used only when they all fail. FindColorBomb is not part of this
    // chain and must be asked separately.
    if (auto h = Find5Match(V(1, 0))) return h;
    if (auto h = Find5Match(V(0, 1))) return h;
    if (auto h = FindTMatch()) return h;
    if (auto h = FindLMatch()) return h;
    if (auto h = FindIMatch()) return h;
    if (auto h = FindMixBomb()) return h;
    return plain;
}

std::optional<HitFinder::HitData> HitFinder::Find5Match(V arrow) const {
    // a steps along the line and p across it. For arrow (1, 0) and g at (4, 5), the pieces at (2,
    // 5), (3, 5), (5, 5) and (6, 5) must share a colour, and the fifth comes from (4, 6) or (4,
    // 4).
    const int a = Off(static_cast<int>(arrow.x), static_cast<int>(arrow.y));
    const int p = Off(static_cast<int>(arrow.y), static_cast<int>(arrow.x));
    for (int g : scan_) {
        if (g < 0 || !At(g) || colorBomb_[static_cast<size_t>(g)]) continue;
        const int l0 = g + 2 * a, l1 = g + a, l2 = g - a, l3 = g - 2 * a;
        if (!Same(l0, l1) || !Same(l0, l2) || !Same(l0, l3)) continue;
        for (int m : {g + p, g - p})
            if (Same(l0, m) && Swappable(m, g)) return HitData({At(l0), At(l1), At(l2), At(l3), At(m)}, IndexOf(m), IndexOf(g));
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindTMatch() const {
    const int R = Off(1, 0), U = Off(0, 1);
    for (int g : scan_) {
        if (g < 0) continue;
        const int r = g + R, d = g - U, l = g - R, u = g + U;
        // All four neighbours of g must share one colour. One of them will be the mover, so five
        // pieces take part: these four and the tip.
        if (!Same(r, d) || !Same(r, l) || !Same(r, u)) continue;
        int tip = -1, mover = -1;
        // The tips (+2,0), (0,-2), (-2,0), (0,+2); the mover is the neighbour opposite.
        for (int off : {2 * R, -2 * U, -2 * R, 2 * U}) {
            if (!Same(r, g + off)) continue;
            // Half of off is the neighbour on the tip's side, so its negative is the opposite one.
            // For the tip (+2, 0) the left neighbour moves into g, making a row of g, +1 and +2
            // across the column of up, g and down. If that swap is not possible the next tip is
            // tried.
            if (Swappable(g, g - off / 2)) {
                tip = g + off;
                mover = g - off / 2;
                break;
            }
        }
        if (tip < 0 || colorBomb_[static_cast<size_t>(g)]) continue;
        return HitData({At(r), At(d), At(l), At(u), At(tip)}, IndexOf(mover), IndexOf(g));
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindLMatch() const {
    // Looks for a corner at g: two cells along an arm, two at right angles to it, and a mover
    // entering from the side opposite the arm. With g at (4, 4), a mover at (4, 3) joins (4, 5),
    // (4, 6), (5, 4) and (6, 4).
    const int R = Off(1, 0), U = Off(0, 1);
    struct Row {
        int mover, arm, second[2];
    };
    // Each arm is two cells from G along its direction.
    const Row rows[] = {{-U, U, {R, -R}}, {U, -U, {R, -R}}, {-R, R, {U, -U}}, {R, -R, {U, -U}}};
    for (int g : scan_) {
        if (g < 0 || !MoverCellOk(g)) continue;
        // At least three of the four neighbours (right, down, left, up) share a colour.
        std::array<int, 4> around{};
        size_t count = 0;
        for (int d : {R, -U, -R, U})
            if (At(g + d)) around[count++] = g + d;
        if (count < 3) continue;
        bool three = false;
        for (size_t i = 0; i < count && !three; ++i) {
            int same = 0;
            for (size_t j = 0; j < count; ++j)
                if (i != j && Same(around[i], around[j])) ++same;
            three = same >= 2;
        }
        // The mover and the first cell of each leg are all neighbours of g, so without three of
        // one colour no row below could succeed.
        if (!three) continue;
        for (const Row& row : rows) {
            const int m = g + row.mover;
            if (!At(m)) continue;
            if (CountLine(g, row.arm, 2, m) != 2 || !Swappable(g, m)) continue;
            for (int second : row.second) {
                if (CountLine(g, second, 2, m) != 2) continue;
                return HitData({At(g + row.arm), At(g + 2 * row.arm), At(g + second), At(g + 2 * second), At(m)},
                               IndexOf(m), IndexOf(g));
            }
        }
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindIMatch() const {
    const int R = Off(1, 0), U = Off(0, 1);
    for (int g : scan_) {
        if (g < 0 || !MoverCellOk(g)) continue;
        for (int mc : {R, -R, U, -U}) {
            const int m = g + mc;
            if (!At(m)) continue;
            // The mover enters at right angles to the line, so a mover from the left or right
            // completes a column and one from above or below completes a row.
            const bool fromSide = mc == R || mc == -R;
            const int first = fromSide ? U : R;
            const int second = -first;
            const int a = CountLine(g, first, 2, m);
            const int b = CountLine(g, second, 2, m);
            // The line is counted first: it fails far more often than the swap test.
            if (a + b < 3 || !Swappable(g, m)) continue;
            std::vector<BasePiece2*> list;
            for (int i = 1; i <= a; ++i) list.push_back(At(g + i * first));
            // At most three line pieces are listed, so together with the mover the answer always
            // has four. With a = 2 and b = 2 only one piece is taken from the second side.
            for (int i = 1; i <= std::min(b, 3 - a); ++i) list.push_back(At(g + i * second));
            list.push_back(At(m));
            return HitData(list, IndexOf(m), IndexOf(g));
        }
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindMixBomb() const {
    const int cols = pool_.ColCount(), rows = pool_.RowCount();
    auto test = [&](V a, V b) -> std::optional<HitData> {
        const int sa = Slot(a), sb = Slot(b);
        if (sa < 0 || sb < 0 || !At(sa) || !At(sb)) return std::nullopt;
        BasePiece2* pa = At(sa);
        BasePiece2* pb = At(sb);
        if (!IsBombType(pa->PieceType()) || !IsBombType(pb->PieceType()) || !IsCombiningPair(pa, pb)) return std::nullopt;
        if (!Swappable(sa, sb)) return std::nullopt;
        return HitData({pa, pb}, a, b);
    };
    // Each neighbouring pair is tested once, pairs within a column before pairs within a row. The
    // first pair that combines and can be swapped is returned, whatever its bomb kinds are.
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y + 1 < rows; ++y)
            if (auto h = test(V(x, y), V(x, y + 1))) return h;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x + 1 < cols; ++x)
            if (auto h = test(V(x, y), V(x + 1, y))) return h;
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindColorBomb() const {
    // Asks the pool directly and not the table. The kind of piece next to the bomb is not
    // examined; the first direction in which the pool allows a swap is taken, in the order up,
    // right, down, left.
    for (Grid* g : pool_.Grids_Array()) {
        BasePiece2* p = g->GetPiece();
        if (!g->IsReplaceable() || !p || p->PieceType() != PieceType::Bomb_Color) continue;
        for (V d : {V(0, 1), V(1, 0), V(0, -1), V(-1, 0)})
            if (pool_.IsReplaceable(g->Index, g->Index + d)) return HitData(std::vector<BasePiece2*>{p}, g->Index, g->Index + d);
    }
    return std::nullopt;
}

std::optional<HitFinder::HitData> HitFinder::FindHit() const {
    // Form1 finds three pieces around a common cell, Form2 an adjacent pair with a third piece
    // near one of its ends.
    if (auto h = Find3Match_Form1()) return h;
    return Find3Match_Form2();
}

std::optional<HitFinder::HitData> HitFinder::Find3Match_Form1() const {
    const int R = Off(1, 0), U = Off(0, 1);
    for (int g : scan_) {
        if (g < 0) continue;
        // The neighbours that hold a piece, right, up, left, down (no allocation: this runs
        // for every cell of every search).
        std::array<int, 4> around{};
        size_t count = 0;
        for (int d : {R, U, -R, -U})
            if (At(g + d)) around[count++] = g + d;
        // Any three of the four neighbours include two that face each other across g. HitData
        // picks those as the resting pair and moves the third into g: (1, 3), (3, 3) and (2, 4)
        // give a move from (2, 4) to (2, 3).
        if (count < 3) continue;
        for (size_t i = 0; i < count; ++i) {
            const int a = around[i];
            int partners[2] = {};
            size_t found = 0;
            for (size_t j = 0; j < count; ++j) {
                const int b = around[j];
                if (b == a || !SameNoWall(a, b)) continue;
                partners[found++] = b;
                // Two partners complete the trio and fill the array, so the inner loop ends here
                // even if the pool refuses the swap; the next a is then tried.
                if (found == 2) {
                    HitData h({At(a), At(partners[0]), At(partners[1])}, pool_);
                    if (h.IsMatch) return h;
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

// Here point is the cell the third piece would enter, which must hold a piece to swap with. Slot
// source is one of its neighbours too, but Same refuses to compare a slot with itself. Returns the
// matching slot or -1, and leaves the swap test to HitData.
int HitFinder::FindMatch_Cross(int point, int source) const {
    if (!At(point)) return -1;
    const int R = Off(1, 0), U = Off(0, 1);
    for (int d : {0, R, -R, U, -U})
        if (At(point + d) && SameNoWall(source, point + d)) return point + d;
    return -1;
}

int HitFinder::FindThird(int one, int two) const {
    // Cells of one column are one apart; a horizontal pair is a column apart.
    const bool horizontal = one - two == stride_ || two - one == stride_;
    // The cell beyond the higher end is searched first, then the one beyond the lower end. For the
    // pair (3, 5) and (4, 5) that means around (5, 5), then around (2, 5).
    const int low = std::min(one, two), high = std::max(one, two);
    const int step = horizontal ? Off(1, 0) : Off(0, 1);
    if (const int t = FindMatch_Cross(high + step, high); t >= 0) return t;
    return FindMatch_Cross(low - step, low);
}

std::optional<HitFinder::HitData> HitFinder::Find3Match_Form2() const {
    const int R = Off(1, 0), U = Off(0, 1);
    for (size_t k = 0; k < scan_.size(); ++k) {
        const int g = scan_[k];
        if (g < 0) continue;
        BasePiece2* o = At(g);
        // The position k must name the same cell in scan_ and in the pool's array, or this test
        // would ask about another cell.
        if (!o || !o->IsCanMatch() || !pool_.Grids_Array()[k]->IsCanMatch()) continue;
        for (int d : {R, -R, U, -U}) {
            const int q = g + d;
            if (!At(q) || !Same(q, g)) continue;
            const int t = FindThird(g, q);
            if (t < 0) continue;
            // The pair g and q shares a row or column and comes first, so HitData takes t as the
            // mover: (3, 5), (4, 5) and a third piece at (5, 6) give a move to (5, 5).
            HitData h({o, At(q), At(t)}, pool_);
            if (h.IsMatch) return h;
            break;
        }
    }
    return std::nullopt;
}
