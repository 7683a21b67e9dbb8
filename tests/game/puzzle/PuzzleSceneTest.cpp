// The puzzle scene played headless on the virtual clock: the start sequence, swaps that
// are refused, slide back or match, the bombs larger matches make, cascades that settle
// and refill, and the move limit ending the play.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/data/master/MasterStage.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/StageList.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "engine/input/Input.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle/turn/PuzzleEndState.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/windows/PuzzleFailedWindow.h"
#include "support/HeadlessTest.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

using namespace puzzle_test;
using Dir = PuzzleInput::Dir;

namespace {

class PuzzleSceneTest : public PuzzleSceneFixture {};

}  // namespace

TEST_F(PuzzleSceneTest, TheSceneOpensOnTheStageWithItsDisplay) {
    Play(MakeStage(kStage, 12, {"R_Delete:6:3"}));
    EXPECT_TRUE(Manager()->isInit);
    ASSERT_TRUE(Main());
    EXPECT_EQ(Moves(), 12);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(DataManager::Instance()->PuzzleToMapData->LastStageID, kStage);
    EXPECT_TRUE(DataManager::Instance()->PuzzleToMapData->IsBackFromPuzzle);
    // Every cell was set by the stage, so its colours stand as drawn.
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) ASSERT_EQ(Colour(x, y), BaseColour(x, y)) << x << "," << y;
}

TEST_F(PuzzleSceneTest, TheStageLabelShowsAnEventStagesWholeId) {
    // A direct start of an event stage shows its eight-digit file id; none of it is cut off.
    constexpr int kEventStage = 31000001;
    CacheStage(kEventStage, MakeStage(kEventStage, 12, {"R_Delete:6:3"}));
    engine::Settings::Set("puzzle.testStage", kEventStage);
    lumora::SetupGame();
    engine::SceneManager::LoadSceneAsync("Puzzle");
    ASSERT_TRUE(FramesUntil(Waiting, 600));
    ASSERT_TRUE(Main() && Main()->stageID);
    EXPECT_EQ(Main()->stageID->text, "31000001");
    EXPECT_EQ(Main()->stageID->lines(), std::vector<std::string>{"31000001"});
}

TEST_F(PuzzleSceneTest, RefusedAndFruitlessSwapsChangeNothing) {
    Play(MakeStage(kStage, 12, {"R_Delete:6:3"}, {{{4, 4}, "21"}}));
    const auto before = Snapshot();
    // Into a crate that cannot move: refused at once.
    Swap(3, 4, Dir::Right);
    Frames(1);
    EXPECT_EQ(Panel()->NowState(), PuzzlePanel::State::PieceExchange);
    ASSERT_TRUE(Settle());
    // Toward the board's edge: refused as well.
    Swap(0, 5, Dir::Left);
    ASSERT_TRUE(Settle());
    // A swap that makes no match slides there and back.
    Swap(0, 5, Dir::Right);
    Frames(5);
    EXPECT_NE(Piece(0, 5)->transform()->position(), Pool()->GetGrid(engine::Vector2(0, 5))->WorldPos());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Moves(), 12);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(PuzzleDataManager::Instance->UseMoveCount, 0);
}

TEST_F(PuzzleSceneTest, AMatchClearsFallsRefillsAndUsesAMove) {
    // Colour 6 never comes in at random: the three are the only ones.
    Play(MakeStage(kStage, 12, {"R_Delete:6:9"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
    const int above = Colour(2, 3);
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Moves(), 11);
    EXPECT_GE(Score(), 3);
    EXPECT_EQ(PuzzleDataManager::Instance->UseMoveCount, 1);
    EXPECT_EQ(PuzzleDataManager::Instance->Statistics_PieceColor[5], 3);
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) EXPECT_TRUE(Piece(x, y)) << "a hole left at " << x << "," << y;
    // The cell over the swap fell straight down onto the emptied row.
    EXPECT_EQ(Colour(2, 2), above);
    // The mission row counts down from 9.
    auto rows = Main()->MissionView()->MissionTargetItemList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->CurrentValue(), 6);
}

TEST_F(PuzzleSceneTest, LargerMatchesLeaveTheirBombs) {
    struct Case {
        const char* what;
        std::map<std::pair<int, int>, std::string> cells;
        int x, y;
        Dir dir;
        PieceType bomb;
        int bx, by;
    } cases[] = {
        {"four in a row", {{{0, 1}, "6"}, {{1, 1}, "6"}, {{3, 1}, "6"}, {{2, 2}, "6"}}, 2, 2, Dir::Down,
         PieceType::Bomb_Cross, 2, 1},
        {"five in a row", {{{0, 1}, "6"}, {{1, 1}, "6"}, {{3, 1}, "6"}, {{4, 1}, "6"}, {{2, 2}, "6"}}, 2, 2, Dir::Down,
         PieceType::Bomb_Color, 2, 1},
        {"an L", {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}, {{2, 3}, "6"}, {{3, 1}, "6"}}, 3, 1, Dir::Left,
         PieceType::Bomb_Wrapping, 2, 1},
    };
    for (const Case& c : cases) {
        Play(MakeStage(kStage, 12, {"R_Delete:6:20"}, c.cells));
        Swap(c.x, c.y, c.dir);
        // Into the deleting state: the new bomb sits in the start cell and cannot be hit.
        ASSERT_TRUE(FramesUntil([] { return Panel()->NowState() == PuzzlePanel::State::PieceDeleting; }, 120)) << c.what;
        BasePiece2* bomb = Pool()->GetPiece(engine::Vector2(c.bx, c.by));
        ASSERT_TRUE(bomb) << c.what;
        EXPECT_EQ(bomb->PieceType(), c.bomb) << c.what;
        // A colour bomb draws a play colour of its own when placed, whatever made it.
        const PieceColor colour = static_cast<NormalPiece2*>(bomb)->PieceColor();
        if (c.bomb == PieceType::Bomb_Color) EXPECT_TRUE(colour >= PieceColor::Color01 && colour <= PieceColor::Color05) << c.what;
        else EXPECT_EQ(colour, PieceColor::Color06) << c.what;
        EXPECT_EQ(bomb->NowState, BasePiece2::State::CannotDeleting) << c.what;
        ASSERT_TRUE(Settle()) << c.what;
        EXPECT_EQ(bomb->NowState, BasePiece2::State::Normal) << c.what;
        EXPECT_EQ(Moves(), 11) << c.what;
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(PuzzleSceneTest, TheLastMoveWithoutTheMissionsLosesThePlay) {
    Play(MakeStage(kStage, 1, {"R_Delete:6:20"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
    engine::LogCapture log;
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(FramesUntil([] { return Panel()->NowState() == PuzzlePanel::State::PuzzleEnd; }, 900));
    EXPECT_FALSE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_TRUE(log.Contains("puzzle end: lose"));
    Frames(30);
    EXPECT_TRUE(PuzzleUIManager::Instance()->GetWindow<PuzzleFailedWindow>());
    EXPECT_FALSE(PuzzleUIManager::Instance()->GetWindow<TextWindow>());
}

// Offline, winning the main stage the island offers opens the next one; nothing else moves it.
TEST_F(PuzzleSceneTest, AnOfflineWinOfTheOfferedMainStageOpensTheNextOne) {
    Play(MakeStage(kStage, 3, {"R_Delete:6:3"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
    DataManager* dm = DataManager::Instance();
    auto offered = [](int category, int id) {
        auto s = std::make_shared<StageList>();
        s->category = category;
        s->stage_id = id;
        return s;
    };
    auto master = [dm](std::vector<int> ids) {
        DataManager::List<MasterStage> rows;
        for (int id : ids) {
            auto m = std::make_shared<MasterStage>();
            m->category = 1;
            m->stage_id = id;
            rows.push_back(m);
        }
        dm->SetDataList<MasterStage>(rows);
    };
    // What the island offers and the master data has -> the offered stage afterwards.
    struct Case {
        const char* what;
        int offeredCategory, offeredId;
        std::vector<int> masterIds;
        int expected;
    };
    const Case cases[] = {
        {"a replay of an earlier stage", 1, kStage + 5, {kStage, kStage + 1, kStage + 6}, kStage + 5},
        {"the last stage there is", 1, kStage, {kStage}, kStage},
        {"the island offers an event stage", 3, kStage, {kStage, kStage + 1}, kStage},
    };
    for (const Case& c : cases) {
        dm->MainStageData = offered(c.offeredCategory, c.offeredId);
        master(c.masterIds);
        PuzzleEndState::AdvanceLocalMainStage(*dm);
        EXPECT_EQ(dm->MainStageData->stage_id, c.expected) << c.what;
    }
    // The real road: the win of the offered stage through the local finish.
    dm->MainStageData = offered(1, kStage);
    master({kStage, kStage + 1});
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(FramesUntil(Ended, 1800));
    ASSERT_TRUE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_EQ(dm->MainStageData->stage_id, kStage + 1);
    EXPECT_EQ(dm->MainStageData->category, 1);
}

TEST_F(PuzzleSceneTest, MeetingTheMissionsWinsAndTheLocalFinishIsHandedBack) {
    Play(MakeStage(kStage, 3, {"R_Delete:6:3"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
    engine::LogCapture log;
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(FramesUntil([] { return Panel()->NowState() == PuzzlePanel::State::PuzzleEnd; }, 1800));
    auto back = DataManager::Instance()->PuzzleToMapData;
    EXPECT_TRUE(back->IsWin);
    ASSERT_TRUE(back->FinishData);
    ASSERT_TRUE(back->FinishData->next_stage);
    EXPECT_EQ(back->FinishData->next_stage->stage_id, kStage + 1);
    EXPECT_EQ(back->FinishData->reward.size(), 3u);
    // The two moves left were won at the first check and turned into bombs after it.
    EXPECT_EQ(PuzzleDataManager::Instance->MoveCountWhenWin, 2);
    EXPECT_TRUE(log.Contains("puzzle end: win"));
    EXPECT_TRUE(log.Contains("moves_left=2"));
    const auto f = PuzzleEndState::MakeFinishParams(true);
    EXPECT_EQ(f.item.size(), 4u);
    EXPECT_EQ(f.piece_color.size(), 6u);
    EXPECT_EQ(f.piece_type.size(), 14u);
    EXPECT_GE(f.piece_color[5], 3);
    EXPECT_EQ(f.piece_type[0], 0);  // the last bonus's cross bombs are not counted
    EXPECT_EQ(f.stage_id, kStage);
    EXPECT_EQ(f.category, 1);
    EXPECT_EQ(f.rest_value, 2);
}

TEST_F(PuzzleSceneTest, ADragOnTheBoardAsksForTheSwap) {
    Play(MakeStage(kStage, 12, {"R_Delete:6:9"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
    // Screen point of a cell through the board camera.
    auto screen = [](int x, int y) {
        engine::Vector3 w = Pool()->GetGrid(engine::Vector2(x, y))->WorldPos();
        return engine::Vector2(Manager()->puzzleCamera->WorldToScreenPoint(w));
    };
    Drag(screen(2, 2), screen(2, 1));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Moves(), 11);
    EXPECT_EQ(PuzzleDataManager::Instance->Statistics_PieceColor[5], 3);
}
