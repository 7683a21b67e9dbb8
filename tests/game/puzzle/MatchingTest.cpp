// Match finding on drawn boards: every shape, the bomb it makes, what it deletes, and
// which of the overlapping records survive the merge.
#include "game/puzzle/turn/MatchingData.h"
#include "game/puzzle/turn/MatchingFinder.h"
#include "tests/game/puzzle/AsciiBoard.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace {

using V = engine::Vector2;

// Every cell, column by column from the left, each column from the bottom: the board's
// cell order.
std::vector<V> CellOrder(const AsciiBoard& b) {
    std::vector<V> out;
    for (int x = 0; x < b.ColCount(); ++x)
        for (int y = 0; y < b.RowCount(); ++y) out.emplace_back(x, y);
    return out;
}

std::vector<MatchingData> AllMatches(const AsciiBoard& b) { return MatchingFinder(b).GetMatching(CellOrder(b)); }

}  // namespace

TEST(MatchingTest, EveryShapeAndTheBombItMakes) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        int records;
        int level;
        PieceType bomb;
        int deleted;
    } cases[] = {
        {"three across", {"AAA"}, 1, 2, PieceType::Normal, 3},
        {"three down", {"A", "A", "A"}, 1, 2, PieceType::Normal, 3},
        {"four across", {"AAAA"}, 1, 3, PieceType::Bomb_Cross, 4},
        {"four down", {"A", "A", "A", "A"}, 1, 3, PieceType::Bomb_Cross, 4},
        {"five across", {"AAAAA"}, 1, 5, PieceType::Bomb_Color, 5},
        {"six across leaves the sixth", {"AAAAAA"}, 1, 5, PieceType::Bomb_Color, 5},
        {"an L", {"A..", "A..", "AAA"}, 1, 4, PieceType::Bomb_Wrapping, 5},
        {"a T", {"AAA", ".A.", ".A."}, 1, 4, PieceType::Bomb_Wrapping, 5},
        {"a cross", {".A.", "AAA", ".A."}, 1, 4, PieceType::Bomb_Wrapping, 5},
        {"four with a single above its end", {"A...", "AAAA"}, 1, 3, PieceType::Bomb_Cross, 4},
        {"four with a pair above its end", {"A...", "A...", "AAAA"}, 1, 4, PieceType::Bomb_Wrapping, 5},
        {"two colours side by side", {"AAB", "BBA"}, 0, 0, PieceType::Normal, 0},
        {"a rock breaks the line", {"AA#AA"}, 0, 0, PieceType::Normal, 0},
    };
    for (const Case& c : cases) {
        AsciiBoard b(c.board);
        auto m = AllMatches(b);
        ASSERT_EQ(static_cast<int>(m.size()), c.records) << c.what;
        if (c.records == 0) continue;
        EXPECT_EQ(m[0].GetMatchLevel(), c.level) << c.what;
        EXPECT_EQ(m[0].GetCreateBombType(), c.bomb) << c.what;
        EXPECT_EQ(m[0].IsHadAnyBombMatch(), c.bomb != PieceType::Normal) << c.what;
        EXPECT_EQ(static_cast<int>(m[0].GetDeleteIndices().size()), c.deleted) << c.what;
    }
}

TEST(MatchingTest, OverlappingRecordsKeepTheStrongerAndTheEarlier) {
    {
        // Six in a row: the first level-5 record in cell order is the third piece's; it
        // deletes five and leaves the sixth.
        AsciiBoard b({"AAAAAA"});
        auto m = AllMatches(b);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].StartIndex, V(2, 0));
        auto del = m[0].GetDeleteIndices();
        EXPECT_EQ(std::count(del.begin(), del.end(), V(5, 0)), 0);
    }
    {
        // A plain line of three reduces to the record of its first cell.
        AsciiBoard b({".B.", ".B.", ".B."});
        auto m = AllMatches(b);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].StartIndex, V(1, 0));
    }
    {
        // A T whose bar has five: the bar's middle record wins with the bar alone. The
        // stem's line of three shares the bar's middle with the record from the bar's left
        // end, which takes it out of the list in the pairwise pass before the bar's record
        // takes that one; the stem stays on the board for the next search.
        AsciiBoard b({"AAAAA", "..A..", "..A.."});
        auto m = AllMatches(b);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].StartIndex, V(2, 2));
        EXPECT_EQ(m[0].GetMatchLevel(), 5);
        EXPECT_EQ(m[0].GetDeleteIndices().size(), 5u);
    }
}

TEST(MatchingTest, ASwapIsMatchedAroundItsTwoCells) {
    // After swapping (1,0) and (1,1): the row at y = 1 is matched from the moved piece.
    AsciiBoard b({"AAA", "BCB"});
    auto m = MatchingFinder(b).GetMatching({V(1, 1), V(1, 0)});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].StartIndex, V(1, 1));
    EXPECT_EQ(m[0].GetMatchLevel(), 2);
    EXPECT_TRUE(MatchingFinder(b).GetMatching({}).empty());
    EXPECT_TRUE(MatchingFinder(b).GetMatching({V(0, 0)}).empty());
}

TEST(MatchingTest, RecordRules) {
    MatchingData m;
    EXPECT_FALSE(m.IsHadAnyMatch());
    EXPECT_TRUE(m.GetDeleteIndices().empty());
    m.HasStart = true;
    m.StartIndex = V(2, 2);
    m.MatchLine2.Add(V(2, 3), nullptr);
    m.MatchLine2.Add(V(2, 4), nullptr);
    m.MatchLine2.Add(V(2, 1), nullptr);
    EXPECT_TRUE(m.IsHadBorderBombMacth());
    EXPECT_FALSE(m.IsHadStripeBombMacth());
    EXPECT_EQ(m.GetCreateBombType(), PieceType::Bomb_Cross);
    MatchingData other;
    other.HasStart = true;
    other.StartIndex = V(2, 3);
    other.MatchLine1.Add(V(2, 1), nullptr);  // shares a line piece
    EXPECT_TRUE(m.IsContains(other));
    other.MatchLine1.Clear();
    other.MatchLine1.Add(V(2, 2), nullptr);  // only m's start piece: not shared
    EXPECT_FALSE(m.IsContains(other));
}

namespace {

std::string Describe(const std::vector<MatchingData>& list) {
    std::ostringstream o;
    for (const MatchingData& m : list) {
        o << "(" << m.StartIndex.x << "," << m.StartIndex.y << " L" << m.GetMatchLevel() << ":";
        for (const MatchingData::Line* l : {&m.MatchLine1, &m.MatchLine2}) {
            o << " [";
            for (int i = 0; i < l->count; ++i)
                o << l->index[static_cast<size_t>(i)].x << "," << l->index[static_cast<size_t>(i)].y << " ";
            o << "]";
        }
        o << ") ";
    }
    return o.str();
}

// The merge as the rules state it, pair by pair on the list itself.
std::vector<MatchingData> PlainMerge(std::vector<MatchingData> d) {
    for (int i = 0; i < static_cast<int>(d.size()); ++i) {
        if (i < 0) continue;
        const MatchingData a = d[static_cast<size_t>(i)];
        for (int j = 0; j < static_cast<int>(d.size()); ++j) {
            const MatchingData& b = d[static_cast<size_t>(j)];
            if (a.StartIndex == b.StartIndex) continue;
            if (a.IsContains(b) && a.GetMatchLevel() >= b.GetMatchLevel()) {
                d.erase(d.begin() + j);
                --j;
                --i;
            }
        }
    }
    return d;
}

}  // namespace

// The whole-board pass on a live board reads the board once into its own table; it must
// find exactly what the cell-by-cell search finds, around rocks, walls, fixed cells, small
// rocks and bombs, on many colourings dense with lines, L, T and crosses; and the merge
// keeps what the plain pairwise pass keeps.
TEST_F(PuzzleBoardTest, TheWholeBoardPassFindsWhatTheCellByCellSearchFinds) {
    const std::map<std::pair<int, int>, std::string> cells = {
        {{1, 2}, "70"},    {{4, 4}, "70"},     {{6, 7}, "234/6"}, {{3, 6}, "6/253"}, {{5, 2}, "6/86"},
        {{2, 8}, "6/62"},  {{7, 3}, "6/65"},   {{0, 5}, "60"},    {{8, 9}, "6/67"},  {{4, 1}, "234/6"},
    };
    PiecePool* pool = Build(puzzle_test::MakeStage(8202, 20, {"R_Delete:1:10"}, cells));
    std::vector<NormalPiece2*> recolour;
    std::vector<V> order;
    for (Grid* g : pool->Grids_Array()) {
        if (g->IsHadPiece) order.push_back(g->Index);
        auto* n = dynamic_cast<NormalPiece2*>(g->GetPiece());
        if (n && n->PieceType() != PieceType::Bomb_Color) recolour.push_back(n);
    }
    ASSERT_GT(recolour.size(), 60u);
    std::mt19937 rng(11);
    int withMatches = 0;
    size_t mostRecords = 0;
    for (int trial = 0; trial < 120; ++trial) {
        // Three colours (two or one on some trials): most boards hold several overlapping
        // shapes, and the one-colour boards a record for nearly every cell.
        std::uniform_int_distribution<int> colour(1, trial % 10 == 0 ? 1 : trial % 4 == 0 ? 2 : 3);
        for (NormalPiece2* n : recolour) n->SetPieceColor(static_cast<PieceColor>(colour(rng)));
        const std::vector<MatchingData> fast = MatchingFinder::GetAllMatching(*pool);
        const std::vector<MatchingData> plain = MatchingFinder(*pool).GetMatching(order);
        ASSERT_EQ(Describe(fast), Describe(plain)) << "trial " << trial;
        for (size_t i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(fast[i].MatchStartPiece, plain[i].MatchStartPiece);
            EXPECT_EQ(fast[i].GetDeletePieces(), plain[i].GetDeletePieces()) << "trial " << trial;
        }
        withMatches += fast.empty() ? 0 : 1;
        // The merge against its rules, on every record before merging.
        std::vector<MatchingData> unmerged;
        const MatchingFinder finder(*pool);
        for (V v : order)
            if (MatchingData m = finder.FindMatching(v); m.IsHadAnyMatch()) unmerged.push_back(m);
        mostRecords = std::max(mostRecords, unmerged.size());
        std::vector<MatchingData> merged = unmerged;
        ASSERT_EQ(Describe(MatchingFinder::Merge(merged)), Describe(PlainMerge(unmerged))) << "trial " << trial;
    }
    EXPECT_GT(withMatches, 100);
    EXPECT_GT(mostRecords, 64u) << "some boards take the merge's path for long lists";
}
