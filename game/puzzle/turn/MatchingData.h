#pragma once
// One match: the piece it was searched from and the matching pieces in its row (up to two
// right, then up to two left) and column (up to two up, then up to two down), with the
// rules for what it is worth, which bomb it makes and what it deletes.
#include "engine/math/Math.h"
#include "game/puzzle/PieceType.h"

#include <array>
#include <vector>

class BasePiece2;

class MatchingData {
public:
    struct Line {
        std::array<engine::Vector2, 4> index{};
        std::array<BasePiece2*, 4> piece{};
        int count = 0;
        void Add(engine::Vector2 v, BasePiece2* p) {
            if (count >= 4) return;
            index[static_cast<size_t>(count)] = v;
            piece[static_cast<size_t>(count)] = p;
            ++count;
        }
        void Clear() { count = 0; }
        bool Has(engine::Vector2 v) const {
            for (int i = 0; i < count; ++i)
                if (index[static_cast<size_t>(i)] == v) return true;
            return false;
        }
    };

    bool HasStart = false;
    engine::Vector2 StartIndex{0};
    BasePiece2* MatchStartPiece = nullptr;
    Line MatchLine1;
    Line MatchLine2;

    int GetMatchLevel() const;
    bool IsHadColorBombMacth() const { return MatchLine1.count > 3 || MatchLine2.count > 3; }
    bool IsHadWarppingMatch() const { return MatchLine1.count >= 2 && MatchLine2.count >= 2; }
    bool IsHadStripeBombMacth() const { return MatchLine1.count == 3; }
    bool IsHadBorderBombMacth() const { return MatchLine2.count == 3; }
    bool IsHadAnyMatch() const { return GetMatchLevel() != 0; }
    bool IsHadAnyBombMatch() const {
        return IsHadWarppingMatch() || IsHadColorBombMacth() || IsHadStripeBombMacth() || IsHadBorderBombMacth();
    }
    // Some piece of this record's lines is in one of other's lines (start pieces aside).
    bool IsContains(const MatchingData& other) const;
    PieceType GetCreateBombType() const;
    // The start cell first, then the deleted line cells.
    std::vector<engine::Vector2> GetDeleteIndices() const;
    std::vector<BasePiece2*> GetDeletePieces() const;
};
