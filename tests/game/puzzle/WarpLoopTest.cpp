// Warps whose exit leads back down into their own entrance: the pieces in such a loop
// settle like any column instead of being sent round it for ever, and pieces beside the
// loop see its holes as ones nothing comes down into.
#include "game/puzzle/board/FallRules.h"
#include "game/puzzle/board/Grid.h"
#include "tests/game/puzzle/AsciiBoard.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

using namespace puzzle_test;

namespace {

using V = engine::Vector2;

// The falling state's walk, bottom-up, once per pass, until a pass moves nothing; the
// number of passes that moved something, or -1 when the board is still moving after 50.
int SettlePasses(AsciiBoard& b) {
    for (int pass = 0; pass < 50; ++pass) {
        bool moved = false;
        for (int x = 0; x < b.ColCount(); ++x)
            for (int y = 0; y < b.RowCount(); ++y)
                if (b.MainPieceCanFall(V(x, y)))
                    if (auto t = FallRules::FallTarget(b, V(x, y))) {
                        b.Move(V(x, y), *t);
                        moved = true;
                    }
        if (!moved) return pass;
    }
    return -1;
}

}  // namespace

TEST(WarpLoopTest, APieceIsNotSentRoundALoop) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        V from;
        std::optional<V> to;
    } cases[] = {
        // The exit on top, the entrance at the foot of the same column.
        {"the cell under the exit leads straight back down to the piece", {"e", ".", "A", "C", "i"}, V(0, 1),
         std::nullopt},
        {"a hole in the loop still lets pieces through", {"e", ".", "o", "C", "i"}, V(0, 1), std::nullopt},
        {"a rock breaks the loop: the piece goes over it", {"e", ".", "#", "C", "i"}, V(0, 1), V(0, 3)},
        {"a cell nothing falls out of breaks the loop", {"e", ".", "L", "C", "i"}, V(0, 1), V(0, 3)},
        // Pieces that go through the warp into a column that ends elsewhere still do.
        {"an exit over another column's foot", {"e.", ".A", ".i"}, V(1, 1), V(0, 1)},
    };
    for (const Case& c : cases) {
        AsciiBoard b(c.board);
        EXPECT_EQ(FallRules::FallTarget(b, c.from), c.to) << c.what;
    }

    AsciiBoard walled({"e", ".", "A", "C", "i"});
    walled.Wall(V(0, 3), WallDir::Down);  // nothing steps from under the exit down to A
    EXPECT_EQ(FallRules::FallTarget(walled, V(0, 1)), V(0, 3)) << "a wall breaks the loop";
}

TEST(WarpLoopTest, ALoopColumnSettlesWithItsPieces) {
    AsciiBoard b({"e", "A", ".", "C", "D", "i"});
    EXPECT_EQ(SettlePasses(b), 1) << "the board never came to rest";
    EXPECT_EQ(b.At(V(0, 1)), 'D');
    EXPECT_EQ(b.At(V(0, 2)), 'C');
    EXPECT_EQ(b.At(V(0, 3)), 'A');
    EXPECT_EQ(b.At(V(0, 4)), '.');
}

TEST(WarpLoopTest, AHoleInALoopIsFilledFromTheSide) {
    // A (0,4) is stuck over C and the rocks; the hole under the exit at (1,3) gets nothing
    // from the loop, so A falls into it diagonally.
    AsciiBoard b({"Ae",
                  "C.",
                  "#D",
                  "#E",
                  "#i"});
    EXPECT_FALSE(FallRules::IsHadAnyPieceFromVerticalDirectionCanFallTo(b, V(1, 3)));
    EXPECT_EQ(FallRules::FallTarget(b, V(0, 4)), V(1, 3));
    EXPECT_EQ(SettlePasses(b), 1);
    EXPECT_EQ(b.At(V(1, 3)), 'A');
    EXPECT_EQ(b.At(V(1, 1)), 'E');
}

namespace {

class WarpLoopBoardTest : public PuzzleSceneFixture {};

std::string WithCode(int x, int y, int code) { return std::to_string(BaseColour(x, y)) + "/" + std::to_string(code); }

}  // namespace

TEST_F(WarpLoopBoardTest, TwoColumnsFeedingEachOtherSettleAfterADeletion) {
    // Column 2's foot comes out on top of column 6 (blue) and column 6's foot on top of
    // column 2 (cyan): neither column has a born point.
    Play(MakeStage(kStage, 20, {"R_Delete:1:30"},
                   {{{6, 9}, WithCode(6, 9, 200)},
                    {{2, 1}, WithCode(2, 1, 201)},
                    {{2, 9}, WithCode(2, 9, 202)},
                    {{6, 1}, WithCode(6, 1, 203)}}));
    ASSERT_TRUE(Pool()->WarpManager().IsWarpOutGrid(V(6, 10)));
    ASSERT_TRUE(Pool()->WarpManager().IsWarpInGrid(V(2, 0)));
    const int before = Pool()->ActivePieceCount();

    Pool()->DeletePiece(V(2, 5), DamgeSource::Skill);
    ASSERT_TRUE(Settle()) << "the board never came to rest";

    // Column 2 closed up over the gap; nothing went round.
    for (int y = 1; y <= 8; ++y) EXPECT_EQ(Colour(2, y), BaseColour(2, y < 5 ? y : y + 1)) << "2," << y;
    EXPECT_FALSE(Pool()->GetPiece(V(2, 9)));
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(Colour(6, y), BaseColour(6, y)) << "6," << y;

    // Every piece is in one cell, the one it believes it is in.
    std::set<BasePiece2*> seen;
    int onBoard = 0;
    for (Grid* g : Pool()->Grids_Array()) {
        BasePiece2* p = g->GetPiece();
        if (!p) continue;
        ++onBoard;
        EXPECT_TRUE(seen.insert(p).second) << "a piece in two cells";
        EXPECT_EQ(p->Index, g->Index);
        EXPECT_EQ(p->NowState, BasePiece2::State::Normal);
    }
    EXPECT_EQ(onBoard, before - 1);
    EXPECT_EQ(Pool()->ActivePieceCount(), onBoard);
}
