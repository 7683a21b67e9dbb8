#pragma once
// Which single swap of two neighbouring pieces would make a match on a settled board, and
// which pieces take part: the best move for the hint and the waiting state, a plain
// three-piece move for the shuffle. A pure query over the piece pool.
#include "engine/math/Math.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class BasePiece2;
class NormalPiece2;
class PiecePool;

class HitFinder {
public:
    struct HitData {
        NormalPiece2* First = nullptr;
        NormalPiece2* Second = nullptr;
        NormalPiece2* Hit = nullptr;
        engine::Vector2 HitMoveToIndex{0};
        bool IsMatch = false;
        // A pattern answer's pieces; empty (and IsPattern false) for a three-piece answer.
        std::vector<BasePiece2*> list;
        bool IsPattern = false;

        // The swap a pattern answer stands for (a three-piece answer: Hit to HitMoveToIndex).
        engine::Vector2 MoveFrom{0}, MoveTo{0};

        HitData() = default;
        // A pattern answer, with the swap it stands for.
        HitData(std::vector<BasePiece2*> pieces, engine::Vector2 from, engine::Vector2 to)
            : IsMatch(true), list(std::move(pieces)), IsPattern(true), MoveFrom(from), MoveTo(to) {}
        // A three-piece answer from exactly three pieces.
        HitData(const std::vector<BasePiece2*>& three, const PiecePool& pool);
        static bool IsInSameColOrRow(engine::Vector2 a, engine::Vector2 b) { return a.x == b.x || a.y == b.y; }
        // The swap this answer asks for: the piece to move and the cell it goes to.
        bool GetMove(engine::Vector2& from, engine::Vector2& to) const;
    };

    // Takes in the board as it is now; the finder is made afresh for each query.
    explicit HitFinder(const PiecePool& pool);

    std::optional<HitData> FindMaxMatchHit() const;
    std::optional<HitData> FindHit() const;
    std::optional<HitData> Find5Match(engine::Vector2 arrow) const;
    std::optional<HitData> FindTMatch() const;
    std::optional<HitData> FindLMatch() const;
    std::optional<HitData> FindIMatch() const;
    std::optional<HitData> FindMixBomb() const;
    std::optional<HitData> FindColorBomb() const;

    std::vector<BasePiece2*> FindAroundPiece(engine::Vector2 index, int length) const;
    // Same colour, both able to match, and both standing on cells that take part in
    // matches (a piece kept on a fixed cell never lines up with a swapped one).
    bool IsCanMatchOnlyColor(const BasePiece2* one, const BasePiece2* two) const;
    bool IsCanMatch(const BasePiece2* one, const BasePiece2* two) const;
    int SameLineColorCount(engine::Vector2 index, engine::Vector2 arrow, int length, const BasePiece2* matching) const;
    bool SameColorOverNum(std::span<BasePiece2* const> line, int sameNum) const;
    // Only bomb pairs that combine when swapped count (see the source for why).
    static bool IsCombiningPair(const BasePiece2* a, const BasePiece2* b);

private:
    // The searches work on slots of a table of the board by column and row with three
    // empty cells on every side, so that every neighbour they ask for is one load.
    static constexpr int kPad = 3;
    int Slot(engine::Vector2 index) const;
    engine::Vector2 IndexOf(int slot) const;
    int Off(int dx, int dy) const { return dx * stride_ + dy; }
    BasePiece2* At(int slot) const { return pieces_[static_cast<size_t>(slot)]; }
    // IsCanMatchOnlyColor for the pieces of two cells.
    bool Same(int a, int b) const {
        const int k = key_[static_cast<size_t>(a)];
        return k != 0 && k == key_[static_cast<size_t>(b)] && a != b;
    }
    // IsCanMatch for the pieces of two cells (no wall between them).
    bool SameNoWall(int a, int b) const;
    // PiecePool::IsReplaceable for two cells.
    bool Swappable(int a, int b) const;
    int CountLine(int from, int step, int length, int matching) const;
    bool MoverCellOk(int slot) const;
    std::optional<HitData> Find3Match_Form1() const;
    std::optional<HitData> Find3Match_Form2() const;
    int FindThird(int one, int two) const;
    int FindMatch_Cross(int point, int source) const;
    const PiecePool& pool_;
    int cols_ = 0, rows_ = 0, stride_ = 0;
    // Per slot: the main piece; its match key (colour + 1, 0 when it matches nothing or
    // stands on a cell that keeps it out of matches); whether cell and piece can be
    // swapped; whether the piece is a colour bomb; whether the cell holds a piece and
    // takes part in matches.
    std::vector<BasePiece2*> pieces_;
    std::vector<int> key_;
    std::vector<unsigned char> swappable_, colorBomb_, matchCell_;
    // The slot of each cell of the pool's cell array, in that order (-1 outside the table).
    std::vector<int> scan_;
};
