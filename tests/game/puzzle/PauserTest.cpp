// Several pausers at one rest: a statue's reveal (1 s) and a flower bed's bloom (its flights
// and then 1 s) both pause the resting board, and the board goes on only once both are done.
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/pieces/ChartPiece.h"
#include "game/puzzle/pieces/ParterrePiece.h"
#include "game/puzzle/pieces/Statue.h"
#include "game/puzzle/pieces/StatueManager.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace puzzle_test;

namespace {

using V = engine::Vector2;

class PauserTest : public PuzzleSceneFixture {};

std::string On(int x, int y, const std::string& codes) { return std::to_string(BaseColour(x, y)) + "/" + codes; }

}  // namespace

TEST_F(PauserTest, AStatueAndAFlowerBedAtOneRestDoNotResumeTheBoardEarly) {
    Play(MakeStage(kStage, 20, {"R_Delete:401:1", "R_Delete:1:30"},
                   {{{2, 5}, On(2, 5, "431/404")}, {{2, 4}, On(2, 4, "431")}, {{6, 5}, "460"}}));
    Statue* statue = Pool()->StatueManager().StatueAt(V(2, 5));
    auto* bed = dynamic_cast<ParterrePiece*>(Pool()->GetPiece(V(6, 5)));
    ASSERT_TRUE(statue && bed);

    // One turn uncovers the statue and wears the bed out.
    Panel()->ForceChangeState(PuzzlePanel::State::Pause);
    for (V v : {V(2, 5), V(2, 4)}) Pool()->DeletePiece(v, DamgeSource::Macthing);
    for (int i = 0; i < 3; ++i) Pool()->DeletePiece(V(6, 5), DamgeSource::Bomb);
    ASSERT_TRUE(statue->IsFound() && bed->isWaitingForGenerateFlower);
    Panel()->ForceChangeState(PuzzlePanel::State::PieceFalling);

    ASSERT_TRUE(FramesUntil([] { return Panel()->PauseHoldCount() == 2; })) << "both pause the same rest";
    // The statue is done first; the board stays paused until the bed has grown back.
    bool statueDone = false;
    int frames = 0;
    for (; frames < 300 && bed->Hp != 3; ++frames) {
        EXPECT_EQ(Panel()->NowState(), PuzzlePanel::State::Pause) << "resumed after " << frames << " frames";
        statueDone = statueDone || statue->IsDelete();
        Frames(1);
    }
    EXPECT_TRUE(statueDone) << "the statue's reveal ended while the bed still bloomed";
    EXPECT_GT(frames, 35) << "the bloom outlasts the statue's second";
    EXPECT_EQ(bed->Hp, 3);
    EXPECT_EQ(Panel()->PauseHoldCount(), 0);
    EXPECT_NE(Panel()->NowState(), PuzzlePanel::State::Pause);
    EXPECT_TRUE(Settle());
}

TEST_F(PauserTest, ChartsComeInBehindTheBackdropFromTheFirstFrameToTheirLastOne) {
    Play(MakeStage(kStage, 20, {"R_Delete:1:30"}, {{{2, 5}, On(2, 5, "30")}, {{5, 5}, On(5, 5, "40")}}));
    auto chartAt = [](V v) { return dynamic_cast<ChartPiece*>(Pool()->GetGrid(v)->GetSecondPiece()); };
    ASSERT_TRUE(chartAt(V(2, 5)) && !chartAt(V(5, 5)));
    engine::GameObject* fade = PuzzleBackFade::Get();
    ASSERT_FALSE(fade->activeSelf());

    // The last level-1 chart goes while the board is still busy: the backdrop is up at once.
    Panel()->ForceChangeState(PuzzlePanel::State::Pause);
    Panel()->isBusy = true;
    Pool()->DeletePiece(V(2, 5), DamgeSource::Macthing);
    EXPECT_TRUE(fade->activeSelf()) << "up while the charts wait for the board";
    Frames(10);
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_EQ(Panel()->PauseHoldCount(), 0) << "the reveal waits for the busy board";
    Panel()->isBusy = false;

    ASSERT_TRUE(FramesUntil([&] { return chartAt(V(5, 5)) != nullptr; }, 120)) << "the level-2 chart never came in";
    EXPECT_FALSE(fade->activeSelf()) << "down once the charts are in";
    EXPECT_EQ(Panel()->PauseHoldCount(), 0);
    EXPECT_TRUE(Settle());
}
