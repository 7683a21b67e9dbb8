#pragma once
// Finds the matches on a board: from a cell it collects the matching pieces in its row and
// column, reduces them to one shape (five or more, L/T/cross, four, three), and reduces a
// list of overlapping matches to the ones that count.
#include "engine/math/Math.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/turn/IMatchBoard.h"
#include "game/puzzle/turn/MatchingData.h"

#include <vector>

class PiecePool;

class MatchingFinder {
public:
    explicit MatchingFinder(const IMatchBoard& board) : board_(board) {}

    // One record per cell with a match, in the given order, then merged.
    std::vector<MatchingData> GetMatching(const std::vector<engine::Vector2>& indexs) const;
    // Every cell of the pool's cell array in order.
    static std::vector<MatchingData> GetAllMatching(const PiecePool& pool);
    MatchingData FindMatching(engine::Vector2 start) const;
    // Drops overlapping weaker matches in place; at equal level the earlier one stays.
    static std::vector<MatchingData>& Merge(std::vector<MatchingData>& datas);

    // A normal piece of color at index would complete a line of three.
    static bool IsHad3NormalPieceMatch(engine::Vector2 index, PieceColor color, const PiecePool& pool);
    static bool IsSameColor(PieceColor color, engine::Vector2 index1, engine::Vector2 index2, const PiecePool& pool,
                            bool isLog);

private:
    // A line of five ignores a crossing line; four ignores a single crossing neighbour.
    static void ReduceToOneShape(MatchingData& m);
    void FindMatchingContinuous(MatchingData::Line& line, int color, engine::Vector2 index1, engine::Vector2 index2) const;
    bool IsMatching(int color, engine::Vector2 other) const;
    const IMatchBoard& board_;
};
