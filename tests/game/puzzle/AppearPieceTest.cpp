// Pieces that come in later: the second and third keys after 20 and 30 deletions, the heart
// piece and the add-score can again and again, and the born point that lets them in.
#include "game/puzzle/board/BornPointGrid.h"
#include "game/puzzle/pieces/AddScorePiece.h"
#include "game/puzzle/pieces/KeyPiece.h"
#include "game/puzzle/stage/AddScorePieceData.h"
#include "game/puzzle/stage/HPRecoveryPieceData.h"
#include "game/puzzle/stage/KeyPieceData.h"
#include "game/puzzle/stage/LateAppearCounter.h"
#include "game/puzzle/stage/PieceDataTable.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = engine::Vector2;

// The cast is unchecked, so the code passed in must be one whose table record derives from
// AppearPieceData, such as the late keys or the heart.
std::shared_ptr<AppearPieceData> Late(PieceDataType code) {
    return std::static_pointer_cast<AppearPieceData>(PieceDataTable::ToPieceData(code, PieceColor::None));
}

// Takes the number of deletions between cans directly, so a test can use a short wait such as 3 or
// 5. IsLoop keeps the record on the waiting list after it has been queued.
std::shared_ptr<AppearPieceData> Can(int every) {
    auto can = std::make_shared<AddScorePieceData>(every);
    can->IsLoop = true;
    return can;
}

// Deletes one piece at a time; the deletion numbers after which a record was queued, by kind.
std::vector<std::pair<int, PieceType>> Delete(LateAppearCounter& c, int deletions) {
    std::vector<std::pair<int, PieceType>> out;
    for (int i = 1; i <= deletions; ++i) {
        // Nothing takes records out of AppearNow during the loop, so the entries past the old size
        // are the ones this deletion queued. Two records due together get the same number.
        // Numbering restarts at 1 with each call, whatever the counter has already counted.
        const size_t before = c.AppearNow.size();
        c.DeleteOnePiece();
        for (size_t k = before; k < c.AppearNow.size(); ++k) out.emplace_back(i, c.AppearNow[k]->PieceType());
    }
    return out;
}

class AppearPieceTest : public ::testing::Test {
protected:
    void SetUp() override { PuzzlePanel::IsInLastBonus = false; }
    // These three are static and outlive the test, so they are put back for whichever test runs
    // next in the process.
    void TearDown() override {
        PuzzlePanel::IsInLastBonus = false;
        KeyPiece::KeyCount = 0;
        AddScorePiece::ValueNowAppear = 0;
    }
};

TEST_F(AppearPieceTest, TheSecondAndThirdKeysComeAfterTwentyAndThirtyDeletionsFromTheStart) {
    LateAppearCounter c({}, false);
    // The longer wait is added first: the order in the queue must come from the counts, not from
    // the order of adding.
    c.Add(Late(PieceDataType::Key_3));
    c.Add(Late(PieceDataType::Key_2));
    // Has to follow the counter's construction, which sets KeyCount back to 0.
    KeyPiece::KeyCount = 1;  // the first key stands on the board
    const auto queued = Delete(c, 30);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0], std::make_pair(20, PieceType::Key));
    EXPECT_EQ(queued[1], std::make_pair(30, PieceType::Key));
    EXPECT_TRUE(c.appearPieceDatas.empty()) << "keys leave the waiting list once queued";
}

TEST_F(AppearPieceTest, DeletionsAreNotCountedWhileTwoKeysAreOnTheBoard) {
    LateAppearCounter c({}, false);
    c.Add(Late(PieceDataType::Key_3));
    KeyPiece::KeyCount = 2;
    EXPECT_TRUE(Delete(c, 50).empty());
    EXPECT_EQ(c.deletePieceCount, 0);
    KeyPiece::KeyCount = 1;  // one was collected: counting goes on from where it stopped
    // The 50 deletions made with two keys out shorten nothing: the key still needs 30 of its own.
    EXPECT_EQ(Delete(c, 30).back().first, 30);
}

TEST_F(AppearPieceTest, AHeartComesOnlyInACatPuzzleOrWhileAKeyWaits) {
    {
        LateAppearCounter main({}, false);
        main.Add(Late(PieceDataType::HPRecoveryPiece));
        EXPECT_TRUE(Delete(main, 200).empty()) << "a main stage without a waiting key counts nothing";
    }
    // The second argument marks a cat puzzle; there the heart's count runs without any key
    // waiting.
    LateAppearCounter cat({}, true);
    cat.Add(Late(PieceDataType::HPRecoveryPiece));
    const auto queued = Delete(cat, 120);
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].first, 40);
    EXPECT_EQ(queued[1].first, 80);
    EXPECT_EQ(queued[2].first, 120);
    EXPECT_EQ(cat.appearPieceDatas.size(), 1u) << "a looping record waits for good";
    EXPECT_NE(cat.AppearNow[0], cat.AppearNow[1]) << "each heart gets a record of its own";
}

TEST_F(AppearPieceTest, TheCanComesOneAtATimeAndNotInTheLastBonus) {
    LateAppearCounter c({}, true);
    c.Add(Can(3));
    EXPECT_EQ(AddScorePiece::ValueNowAppear, 0);
    auto queued = Delete(c, 3);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], std::make_pair(3, PieceType::AddScore));
    EXPECT_EQ(AddScorePiece::ValueNowAppear, 1) << "a queued can counts as there";
    EXPECT_TRUE(Delete(c, 20).empty()) << "not while another can is queued or on the board";
    // Only the static count is cleared; the first record is still in AppearNow. The count alone
    // holds the next can back.
    AddScorePiece::ValueNowAppear = 0;  // the can was opened
    // One deletion is enough, since the 20 made while the can was out already exceed the wait of
    // 3.
    queued = Delete(c, 1);
    ASSERT_EQ(queued.size(), 1u) << "the count went on meanwhile";
    // Cleared again so that the last bonus is the only thing left that can hold the can back.
    AddScorePiece::ValueNowAppear = 0;
    PuzzlePanel::IsInLastBonus = true;
    EXPECT_TRUE(Delete(c, 20).empty());
}

TEST_F(AppearPieceTest, ARestartedLoopWaitsItsFullCountAgain) {
    LateAppearCounter c({}, true);
    c.Add(Can(5));
    Delete(c, 4);
    // Without the restart the can would come at the first deletion below, as 4 of its 5 are done.
    c.ResetCountLoop();
    const auto queued = Delete(c, 5);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].first, 5);
}

TEST_F(AppearPieceTest, RecordsQueuedTogetherComeAtTheNextSpawnsInOrder) {
    LateAppearCounter c({}, false);
    auto a = std::make_shared<KeyPieceData>(2);
    auto b = std::make_shared<KeyPieceData>(2);
    c.Add(a);
    c.Add(b);
    c.Add(std::make_shared<KeyPieceData>(0));  // placed at the start, never late
    EXPECT_EQ(c.appearPieceDatas.size(), 2u);
    Delete(c, 2);
    auto normal = std::make_shared<PieceData>(PieceType::Normal, PieceColor::None, 1);
    // CheckKey gets the record about to spawn and hands back the oldest queued one in its place,
    // or the same record once the queue is empty. The comparisons are by pointer, so they also
    // prove the order of a and b.
    EXPECT_EQ(c.CheckKey(normal), a);
    EXPECT_EQ(c.CheckKey(normal), b);
    EXPECT_EQ(c.CheckKey(normal), normal);
}

TEST_F(AppearPieceTest, MakingACounterForgetsTheLastBoardsKeysAndCans) {
    KeyPiece::KeyCount = 2;
    AddScorePiece::ValueNowAppear = 1;
    LateAppearCounter c({}, false);
    EXPECT_EQ(KeyPiece::KeyCount, 0);
    EXPECT_EQ(AddScorePiece::ValueNowAppear, 0);
}

// On a board: the stage's late key waits, and after 20 deletions the next spawn is a key.
class AppearBoardTest : public PuzzleBoardTest {};

TEST_F(AppearBoardTest, ALateKeyComesInAtTheNextBornPointSpawn) {
    PiecePool* pool =
        Build(puzzle_test::MakeStage(8201, 20, {"R_Delete:110:2"}, {{{0, 1}, "110"}, {{8, 1}, "235"}, {{4, 5}, "111"}}));
    // The deletions and the spawn are driven by hand below, so the panel is paused first.
    panel_->ForceChangeState(PuzzlePanel::State::Pause);
    ASSERT_TRUE(pool->LateAppearCounter());
    EXPECT_EQ(KeyPiece::KeyCount, 1);
    EXPECT_EQ(pool->LateAppearCounter()->appearPieceDatas.size(), 1u);
    EXPECT_EQ(pool->GetPiece(V(4, 5))->PieceType(), PieceType::Normal) << "a late key is not placed at the start";
    // Deletions in the top rows: the 20th queues the key.
    auto* counter = pool->LateAppearCounter();
    // The loop stops on the counter, not on the number of calls. If each call counts, rows 9 and 8
    // give 14 and row 7 the other 6, ending at x 6. Columns 0 and 8, with the stage's other set
    // cells, stay untouched.
    for (int y = 9; y >= 1 && counter->deletePieceCount < 20; --y)
        for (int x = 1; x <= 7 && counter->deletePieceCount < 20; ++x) {
            pool->DeletePiece(V(x, y), false, DamgeSource::Skill, false);
            if (counter->deletePieceCount == 19) {
                EXPECT_TRUE(counter->AppearNow.empty());
            }
        }
    ASSERT_EQ(counter->AppearNow.size(), 1u);
    // The first born point that spawns brings the key, the next ones normal pieces.
    pool->CheckAndCreatePieceFromBornPointGrid();
    std::vector<PieceType> spawned;
    // The list's order matters: the first born point in columns 1 to 7 must be the one that
    // received the queued key.
    for (BornPointGrid* born : pool->BornPointGrids())
        if (BasePiece2* p = born->GetPiece(); p && born->Index.x >= 1 && born->Index.x <= 7) spawned.push_back(p->PieceType());
    ASSERT_EQ(spawned.size(), 7u);
    EXPECT_EQ(spawned[0], PieceType::Key);
    for (size_t i = 1; i < spawned.size(); ++i) EXPECT_EQ(spawned[i], PieceType::Normal);
    EXPECT_EQ(KeyPiece::KeyCount, 2);
    EXPECT_TRUE(counter->AppearNow.empty());
}

}  // namespace
