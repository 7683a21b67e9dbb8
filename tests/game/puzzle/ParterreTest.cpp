// The flower bed: worn down by the hits it takes, armed when worn out, and at the next
// rest turning a few plain pieces into colour-6 pieces before it grows back.
#include "game/framework/boot/EventManager.h"
#include "game/puzzle/pieces/ParterrePiece.h"
#include "game/puzzle/turn/OnEnterWaitingInputState.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace puzzle_test;

namespace {

using V = engine::Vector2;
using Cells = std::map<std::pair<int, int>, std::string>;

// Runs a bed on a headless board without the puzzle scene. A test wears the bed down through the
// pool's DeletePiece and then calls Rest to announce the moment at which an armed bed blooms, so
// no real turn has to be played.
class ParterreTest : public PuzzleBoardTest {
protected:
    PiecePool* Board(const Cells& cells) {
        PiecePool* pool = Build(MakeStage(8401, 20, {"R_Delete:6:5"}, cells));
        // While the panel is paused, a deletion leaves its state alone, so hits land one by one
        // with no falling or refilling between them.
        panel_->ForceChangeState(PuzzlePanel::State::Pause);
        return pool;
    }
    // Every playing cell empty except the given ones.
    static Cells Sparse(const Cells& given) {
        Cells cells;
        for (int x = 0; x < 9; ++x)
            for (int y = 1; y <= 9; ++y) cells[{x, y}] = "1000";
        // The given cells go in last so that they replace the "1000" entries. A test then knows
        // each piece in rows 1 to 9.
        for (const auto& [k, v] : given) cells[k] = v;
        return cells;
    }
    // Null when the cell is empty or holds another kind of piece, so callers assert on it first.
    static ParterrePiece* Bed(PiecePool* pool, V v) { return dynamic_cast<ParterrePiece*>(pool->GetPiece(v)); }
    // Sends the event that announces a rest. The event lives on the stack, so its pointer is valid
    // only until Sent returns.
    static void Rest(bool isGameOver) {
        OnEnterWaitingInputState e(isGameOver);
        EventManager::Instance()->Sent(&e);
    }
};

// Uses the whole scene, because here the board has to reach its rest through its own states and
// not through a hand-sent event.
class ParterreSceneTest : public PuzzleSceneFixture {};

// Skips y = 0 and y = 10, the frame rows outside the playing cells.
int Colour6OnBoard() {
    int n = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) n += Colour(x, y) == 6 ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(ParterreTest, OnlyNeighbourMatchesBlastsAndSkillsWearABedDown) {
    struct Case {
        DamgeSource ds;
        bool wears;
    } cases[] = {{DamgeSource::Normal, false},        {DamgeSource::Macthing, false},
                 {DamgeSource::NextPieceDelete, false}, {DamgeSource::DestoryKey, false},
                 {DamgeSource::NextPieceMacthing, true}, {DamgeSource::Bomb, true},
                 {DamgeSource::Skill, true}};
    // Each source gets a fresh board, so a bed starts at 3 Hp and a single hit shows as 2. A match
    // on the bed's own cell does nothing; only the neighbour form of it counts.
    for (const Case& c : cases) {
        PiecePool* pool = Board({{{4, 5}, "460"}});
        ParterrePiece* bed = Bed(pool, V(4, 5));
        ASSERT_TRUE(bed);
        pool->DeletePiece(V(4, 5), c.ds);
        EXPECT_EQ(bed->Hp, c.wears ? 2 : 3) << static_cast<int>(c.ds);
    }
}

TEST_F(ParterreTest, ThreeMatchesBesideAFullBedArmItAndAFourthDoesNothing) {
    PiecePool* pool = Board({{{4, 5}, "460"}});
    ParterrePiece* bed = Bed(pool, V(4, 5));
    const V around[] = {V(3, 5), V(5, 5), V(4, 6), V(4, 4)};
    // Hp goes 3, 2, 1 and then stays: the third match (i = 2) arms the bed instead of taking it to
    // 0, and the fourth changes nothing.
    for (int i = 0; i < 4; ++i) {
        pool->DeletePiece(around[i], DamgeSource::Macthing);
        EXPECT_EQ(bed->Hp, i == 0 ? 2 : 1) << i;
        EXPECT_EQ(bed->isWaitingForGenerateFlower, i >= 2) << i;
    }
    EXPECT_EQ(pool->GetPiece(V(4, 5)), bed) << "a bed is never destroyed";
    // An armed bed takes no hit at all.
    pool->DeletePiece(V(4, 5), DamgeSource::Bomb);
    EXPECT_EQ(bed->Hp, 1);
}

TEST_F(ParterreTest, FlowersGoOnlyToFreePlainPiecesOfAnotherColour) {
    // Candidates: the plain pieces at (1,1) and (7,7). Not: a colour-6 piece, bombs, a
    // rock, a plain piece under a small rock, the bed itself.
    PiecePool* pool = Board(Sparse({{{4, 5}, "460"},
                                    {{1, 1}, "2"},
                                    {{7, 7}, "4"},
                                    {{2, 2}, "6"},
                                    {{3, 3}, "67"},
                                    {{5, 3}, "60"},
                                    {{6, 6}, "70"},
                                    {{8, 8}, "3/86"}}));
    ParterrePiece* bed = Bed(pool, V(4, 5));
    // The pick is random, so it is repeated. Three pieces are asked for but only two qualify, so
    // each draw must yield exactly those two cells, in whatever order.
    for (int draw = 0; draw < 5; ++draw) {
        std::set<std::pair<int, int>> picked;
        for (BasePiece2* p : bed->GetRandomNormalPiece(3)) picked.insert({static_cast<int>(p->Index.x), static_cast<int>(p->Index.y)});
        EXPECT_EQ(picked, (std::set<std::pair<int, int>>{{1, 1}, {7, 7}})) << draw;
    }
}

TEST_F(ParterreTest, ABedWithNothingToTurnPausesTwoSecondsAndGrowsBack) {
    PiecePool* pool = Board(Sparse({{{4, 5}, "460"}, {{2, 2}, "6"}, {{6, 6}, "70"}}));
    ParterrePiece* bed = Bed(pool, V(4, 5));
    for (int i = 0; i < 3; ++i) pool->DeletePiece(V(4, 5), DamgeSource::Bomb);
    ASSERT_TRUE(bed->isWaitingForGenerateFlower);
    // The move that meets the last mission leaves the bed armed.
    Rest(true);
    EXPECT_EQ(panel_->PauseHoldCount(), 0);
    EXPECT_TRUE(bed->isWaitingForGenerateFlower);

    Rest(false);
    EXPECT_EQ(panel_->NowState(), PuzzlePanel::State::Pause);
    // The flag drops as soon as the bloom starts, while Hp stays at 1 until the end. Regrowth
    // therefore has to be read from Hp, not from the flag.
    EXPECT_FALSE(bed->isWaitingForGenerateFlower);
    // The hold is still there after 19 frames and gone by frame 23, which brackets the end of the
    // pause without tying the test to one exact frame.
    Frames(19);
    EXPECT_EQ(panel_->PauseHoldCount(), 1);
    EXPECT_EQ(bed->Hp, 1);
    Frames(4);
    EXPECT_EQ(panel_->PauseHoldCount(), 0);
    EXPECT_EQ(bed->Hp, 3);
    int colour6 = 0;
    for (BasePiece2* p : pool->Pieces())
        if (auto* n = dynamic_cast<NormalPiece2*>(p); n && n->PieceColor() == PieceColor::Color06) ++colour6;
    // The one counted is the piece the stage placed at (2,2).
    EXPECT_EQ(colour6, 1) << "nothing was turned";
    EXPECT_EQ(panel_->NowState(), PuzzlePanel::State::PieceFalling);
}

TEST_F(ParterreSceneTest, AnArmedBedTurnsThreePlainPiecesIntoColourSixAtTheNextRest) {
    Play(MakeStage(kStage, 20, {"R_Delete:6:20"}, {{{4, 5}, "460"}}));
    auto* bed = dynamic_cast<ParterrePiece*>(Pool()->GetPiece(V(4, 5)));
    ASSERT_TRUE(bed);
    ASSERT_EQ(Colour6OnBoard(), 0);
    Panel()->ForceChangeState(PuzzlePanel::State::Pause);
    for (int i = 0; i < 3; ++i) Pool()->DeletePiece(V(4, 5), DamgeSource::Bomb);
    ASSERT_TRUE(bed->isWaitingForGenerateFlower);
    // Leaving the pause lets the board fall and come to rest by itself, which is what sets off the
    // armed bed.
    Panel()->ForceChangeState(PuzzlePanel::State::PieceFalling);

    ASSERT_TRUE(FramesUntil([&] { return Panel()->PauseHoldCount() == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return bed->Hp == 3; }, 120)) << "the bed grows back";
    ASSERT_TRUE(Settle());
    // The turned pieces were not deleted; some may have matched since, and count then.
    const int deleted6 = PuzzleDataManager::Instance->Statistics_PieceColor[5];
    // Index 5 of the statistics is colour 6, as the list starts at colour 1. Three turned pieces
    // give 3 + 0 if none has matched, or 0 + 3 if they all went in one line.
    EXPECT_EQ(Colour6OnBoard() + deleted6, 3);
    EXPECT_FALSE(bed->isWaitingForGenerateFlower);
}
