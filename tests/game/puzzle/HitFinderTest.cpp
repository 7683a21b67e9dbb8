// The possible-move finder on settled boards: the base colours have no move at all, and
// each case adds red pieces (colour 6, never drawn at random) that make exactly the moves
// it is about. The best move follows the priority five across, five down, T, L, four, two
// bombs that combine, plain three; the shuffle asks only for a plain three.
#include "game/puzzle/turn/HitFinder.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using V = engine::Vector2;
using Cells = std::map<std::pair<int, int>, std::string>;

Cells Red(std::initializer_list<std::pair<int, int>> at, Cells more = {}) {
    for (auto c : at) more[c] = "6";
    return more;
}
Cells Join(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const Cells kFiveAcross = Red({{2, 5}, {3, 5}, {5, 5}, {6, 5}, {4, 6}});
const Cells kFiveDown = Red({{7, 3}, {7, 4}, {7, 6}, {7, 7}, {8, 5}});
const Cells kPlainThree = Red({{0, 1}, {1, 1}, {2, 2}});
const Cells kT = Red({{3, 5}, {5, 5}, {6, 5}, {4, 4}, {4, 6}});
const Cells kFour = Red({{1, 2}, {1, 4}, {1, 5}, {0, 3}});

struct FinderCase {
    const char* what;
    Cells cells;
    // The best move: the cell moved and where to; none when the board has no move.
    std::optional<std::pair<V, V>> move;
    // A pattern answer's pieces in the finder's order (empty: a three-piece answer).
    std::vector<V> pattern;
    bool plainThreeExists;
};

const FinderCase kCases[] = {
    {"a gap filled from the side", Red({{3, 5}, {5, 5}, {4, 6}}), std::pair{V(4, 6), V(4, 5)}, {}, true},
    {"a wall between the gap and the mover leaves no move", Red({{3, 5}, {5, 5}}, {{{4, 6}, "6/253"}}), std::nullopt, {},
     false},
    {"a small rock holds the mover", Red({{3, 5}, {5, 5}}, {{{4, 6}, "6/86"}}), std::nullopt, {}, false},
    // A piece kept on a fixed cell matches nothing: swapping beside it would slide back.
    {"a piece on a fixed cell is no partner", Red({{5, 5}, {4, 6}}, {{{3, 5}, "234/6"}}), std::nullopt, {}, false},
    {"five across beats a plain three", Join(kFiveAcross, kPlainThree), std::pair{V(4, 6), V(4, 5)},
     {V(6, 5), V(5, 5), V(3, 5), V(2, 5), V(4, 6)}, true},
    {"five across beats five down", Join(kFiveAcross, kFiveDown), std::pair{V(4, 6), V(4, 5)},
     {V(6, 5), V(5, 5), V(3, 5), V(2, 5), V(4, 6)}, true},
    {"five down", kFiveDown, std::pair{V(8, 5), V(7, 5)}, {V(7, 7), V(7, 6), V(7, 4), V(7, 3), V(8, 5)}, true},
    {"T beats four", Join(kT, kFour), std::pair{V(3, 5), V(4, 5)}, {V(5, 5), V(4, 4), V(3, 5), V(4, 6), V(6, 5)}, true},
    {"four in a line", kFour, std::pair{V(0, 3), V(1, 3)}, {V(1, 4), V(1, 5), V(1, 2), V(0, 3)}, true},
    {"four beats two bombs", Join(kFour, {{{6, 5}, "6/62"}, {{6, 6}, "6/63"}}), std::pair{V(0, 3), V(1, 3)},
     {V(1, 4), V(1, 5), V(1, 2), V(0, 3)}, true},
    {"two line bombs beat a plain three", Join(kPlainThree, {{{4, 5}, "6/62"}, {{4, 6}, "6/63"}}),
     std::pair{V(4, 5), V(4, 6)}, {V(4, 5), V(4, 6)}, true},
    {"two line bombs side by side and nothing else", {{{4, 5}, "6/62"}, {{5, 5}, "6/63"}}, std::pair{V(4, 5), V(5, 5)},
     {V(4, 5), V(5, 5)}, false},
    {"a colour bomb pairs with any bomb", {{{4, 5}, "60"}, {{4, 6}, "6/66"}}, std::pair{V(4, 5), V(4, 6)},
     {V(4, 5), V(4, 6)}, false},
    // Pairs that do not combine slide back: no move, so the board is shuffled.
    {"line + cross is no move", {{{4, 5}, "6/62"}, {{4, 6}, "6/67"}}, std::nullopt, {}, false},
    {"small cross + wrapping is no move", {{{4, 5}, "6/66"}, {{4, 6}, "6/65"}}, std::nullopt, {}, false},
    {"a colour bomb beside plain pieces is no move", {{{4, 5}, "60"}}, std::nullopt, {}, false},
};

class HitFinderTest : public PuzzleBoardTest, public ::testing::WithParamInterface<FinderCase> {};

}  // namespace

TEST_P(HitFinderTest, FindsTheBestMove) {
    const FinderCase& c = GetParam();
    PiecePool* pool = Build(puzzle_test::MakeStage(8201, 20, {"R_Delete:1:10"}, c.cells));
    const HitFinder finder(*pool);
    std::optional<HitFinder::HitData> best = finder.FindMaxMatchHit();
    EXPECT_EQ(finder.FindHit().has_value(), c.plainThreeExists) << c.what;
    if (!c.move) {
        EXPECT_FALSE(best) << c.what;
        return;
    }
    ASSERT_TRUE(best) << c.what;
    V from, to;
    ASSERT_TRUE(best->GetMove(from, to)) << c.what;
    EXPECT_EQ(from, c.move->first) << c.what;
    EXPECT_EQ(to, c.move->second) << c.what;
    EXPECT_EQ(best->IsPattern, !c.pattern.empty()) << c.what;
    std::vector<V> got;
    for (BasePiece2* p : best->list) got.push_back(p->Index);
    EXPECT_EQ(got, c.pattern) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Boards, HitFinderTest, ::testing::ValuesIn(kCases));

TEST_F(PuzzleBoardTest, AFiveWithAColourBombInItsMiddleIsNoFive) {
    PiecePool* pool = Build(puzzle_test::MakeStage(8201, 20, {"R_Delete:1:10"},
                                                   Red({{2, 5}, {3, 5}, {5, 5}, {6, 5}, {4, 6}}, {{{4, 5}, "60"}})));
    const HitFinder finder(*pool);
    EXPECT_FALSE(finder.Find5Match(V(1, 0)));
    std::optional<HitFinder::HitData> best = finder.FindMaxMatchHit();
    ASSERT_TRUE(best);
    EXPECT_NE(best->list.size(), 5u);
}

TEST_F(PuzzleBoardTest, TheThreePieceAnswerNamesThePairAndTheMover) {
    // First and Second are the pair that stays; Hit moves into the gap.
    PiecePool* pool = Build(puzzle_test::MakeStage(8201, 20, {"R_Delete:1:10"}, Red({{3, 5}, {5, 5}, {4, 6}})));
    std::optional<HitFinder::HitData> h = HitFinder(*pool).FindHit();
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->First && h->Second && h->Hit);
    EXPECT_EQ(h->Hit->Index, V(4, 6));
    EXPECT_EQ(h->HitMoveToIndex, V(4, 5));
    std::vector<V> pair{h->First->Index, h->Second->Index};
    std::sort(pair.begin(), pair.end(), [](V a, V b) { return a.x < b.x; });
    EXPECT_EQ(pair, (std::vector<V>{V(3, 5), V(5, 5)}));
    EXPECT_TRUE(h->IsMatch);
    EXPECT_FALSE(h->IsPattern);
}
