/*
 * Rates a match by the lengths of its two lines and derives from them the bomb to create and the
 * pieces to delete. The counts leave out the start piece, so a count of 2 means three in a row.
 */
#include "game/puzzle/turn/MatchingData.h"

// The longest line is tested first, then the crossing: counts 3 and 2 give 4, not 3.
// MatchingFinder::Merge compares these levels to decide which overlapping match stays.
int MatchingData::GetMatchLevel() const {
    if (MatchLine1.count > 3 || MatchLine2.count > 3) return 5;
    if (MatchLine1.count >= 2 && MatchLine2.count >= 2) return 4;
    if (MatchLine1.count == 3 || MatchLine2.count == 3) return 3;
    if (MatchLine1.count >= 2 || MatchLine2.count >= 2) return 2;
    return 0;
}

bool MatchingData::IsContains(const MatchingData& other) const {
    for (const Line* mine : {&MatchLine1, &MatchLine2})
        for (int i = 0; i < mine->count; ++i) {
            const engine::Vector2 v = mine->index[static_cast<size_t>(i)];
            if (other.MatchLine1.Has(v) || other.MatchLine2.Has(v)) return true;
        }
    return false;
}

// Tests in the same order as GetMatchLevel, so a crossing with a line of 3 makes the wrapping
// bomb.
PieceType MatchingData::GetCreateBombType() const {
    if (IsHadColorBombMacth()) return PieceType::Bomb_Color;
    if (IsHadWarppingMatch()) return PieceType::Bomb_Wrapping;
    if (IsHadBorderBombMacth() || IsHadStripeBombMacth()) return PieceType::Bomb_Cross;
    return PieceType::Normal;
}

namespace {
// Shared walk for cells and pieces, which keeps both lists in the same order. A lone neighbour in
// the other line is left out: counts 2 and 1 yield the start and two cells.
template <class Out, class Pick>
void Collect(const MatchingData& m, Out& out, Pick pick) {
    if (m.GetMatchLevel() == 0) return;
    out.push_back(pick(m.StartIndex, m.MatchStartPiece));
    auto add = [&](const MatchingData::Line& l) {
        for (int i = 0; i < l.count; ++i) out.push_back(pick(l.index[static_cast<size_t>(i)], l.piece[static_cast<size_t>(i)]));
    };
    if (m.MatchLine1.count >= 4) add(m.MatchLine1);
    else if (m.MatchLine2.count >= 4) add(m.MatchLine2);
    else if (m.IsHadWarppingMatch()) {
        add(m.MatchLine1);
        add(m.MatchLine2);
    } else if (m.MatchLine1.count >= 2) add(m.MatchLine1);
    else if (m.MatchLine2.count >= 2) add(m.MatchLine2);
}
}  // namespace

std::vector<engine::Vector2> MatchingData::GetDeleteIndices() const {
    std::vector<engine::Vector2> out;
    Collect(*this, out, [](engine::Vector2 v, BasePiece2*) { return v; });
    return out;
}

std::vector<BasePiece2*> MatchingData::GetDeletePieces() const {
    std::vector<BasePiece2*> out;
    Collect(*this, out, [](engine::Vector2, BasePiece2* p) { return p; });
    return out;
}
