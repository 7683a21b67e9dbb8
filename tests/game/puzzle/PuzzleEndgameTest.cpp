// How a play ends, played headless on the virtual clock: the win check's order, the last
// bonus turning moves left into cross bombs and firing them, the automatic shuffle of a
// board without a move and the loss after ten fruitless shuffles, the missions counting
// against the first open row of their target, and whole stages played unattended.
#include "engine/core/Log.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle/pieces/BombPieceBase.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/stage/KeyPieceData.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/StatuePieceData.h"
#include "game/puzzle/turn/HitFinder.h"
#include "game/puzzle/turn/ILastBounsCoinBag.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/ResultBGWindow.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/fx/EffectManager.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace puzzle_test;
using Dir = PuzzleInput::Dir;
using V = engine::Vector2;

namespace {

class PuzzleEndgameTest : public PuzzleSceneFixture {};

// Three red pieces (colour 6, never drawn at random): moving (2,2) down matches them.
const std::map<std::pair<int, int>, std::string> kOneThree = {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}};

// Rocks on every other cell: no piece has a normal neighbour, so no shuffle can ever
// make a move.
std::map<std::pair<int, int>, std::string> Checkerboard() {
    std::map<std::pair<int, int>, std::string> cells;
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if ((x + y) % 2) cells[{x, y}] = "70";
    return cells;
}

int LastBonusBombsOnBoard() {
    int n = 0;
    for (BasePiece2* p : Pool()->Pieces())
        if (auto* b = dynamic_cast<BombPieceBase*>(p); b && b->IsLastBounsBomb && Pool()->GetPiece(b->Index) == b) ++n;
    return n;
}

}  // namespace

// --- the win check ------------------------------------------------------------------------------

TEST_F(PuzzleEndgameTest, TheLastMoveMeetingTheMissionsWinsAtOnce) {
    // Missions come before the limit: the play is won although no move is left, with no
    // cut-in (no bombs, no moves) and no moves counted at the win.
    Play(MakeStage(kStage, 1, {"R_Delete:6:3"}, kOneThree));
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(FramesUntil(Ended, 900));
    EXPECT_TRUE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_LE(PuzzleDataManager::Instance->MoveCountWhenWin, 0);
    EXPECT_FALSE(Panel()->IsPlayedLastBounsEffect);
    EXPECT_FALSE(Panel()->LBCoinEffectController);
}

TEST_F(PuzzleEndgameTest, TheWinsLogoHasGoneWhenTheResultsOpen) {
    // The results open when the board's CLEAR! logo ends, not while it still shows over them.
    Play(MakeStage(kStage, 1, {"R_Delete:6:3"}, kOneThree));
    Swap(2, 2, Dir::Down);
    auto logoShows = [] {
        for (EffectBase* e : engine::FindObjectsOfType<EffectBase>())
            if (e->EffectName() == EffectManager::Name::ClearLogo && e->IsLive()) return true;
        return false;
    };
    auto resultsOpen = [] {
        PuzzleUIManager* ui = PuzzleUIManager::Instance();
        return ui && ui->GetWindow<ResultBGWindow>();
    };
    ASSERT_TRUE(FramesUntil(logoShows, 900));
    int logoFrames = 0;
    while (logoShows() && !resultsOpen() && logoFrames < 600) {
        Frames(1);
        ++logoFrames;
    }
    EXPECT_GT(logoFrames, 30) << "the logo shows for a while first";
    ASSERT_TRUE(FramesUntil(resultsOpen, 60));
    EXPECT_FALSE(logoShows()) << "the logo is still there when the results open";
}

TEST_F(PuzzleEndgameTest, BombsLeftAtTheWinGoOffBeforeTheEnd) {
    // The last move wins; the stripe bomb in the corner is fired by the last bonus.
    auto cells = kOneThree;
    cells[{8, 9}] = "6/62";
    Play(MakeStage(kStage, 1, {"R_Delete:6:3"}, cells));
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(FramesUntil(Ended, 1800));
    EXPECT_TRUE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_TRUE(Panel()->IsPlayedLastBounsEffect);
    for (BasePiece2* p : Pool()->Pieces()) EXPECT_FALSE(PuzzlePanel::IsBomb(p)) << p->PieceText();
    // No moves were left: no coin bag.
    EXPECT_FALSE(Panel()->LBCoinEffectController);
}

TEST_F(PuzzleEndgameTest, SevenMovesLeftBecomeFiveThenTwoCrossBombs) {
    Play(MakeStage(kStage, 8, {"R_Delete:6:3"}, kOneThree));
    Swap(2, 2, Dir::Down);
    // Each time the count of last-bonus bombs on the board peaks, a batch has been made.
    std::vector<int> batches;
    int now = 0, peak = 0;
    for (int i = 0; i < 4000 && !Ended(); ++i) {
        Frames(1);
        now = LastBonusBombsOnBoard();
        if (now > peak) peak = now;
        if (now == 0 && peak > 0) {
            batches.push_back(peak);
            peak = 0;
        }
    }
    ASSERT_TRUE(Ended());
    EXPECT_EQ(batches, (std::vector<int>{5, 2}));
    EXPECT_TRUE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_EQ(PuzzleDataManager::Instance->MoveCountWhenWin, 7);
    EXPECT_EQ(Moves(), 0);
    // The bag starts at the stage's first-reward coins and gains one per bomb gone off.
    ASSERT_TRUE(Panel()->LBCoinEffectController);
    EXPECT_EQ(Panel()->LBCoinEffectController->CoinCount(), DataManager::Instance()->MapToPuzzleData->GetFirstRewardCoin() + 7);
    EXPECT_TRUE(Panel()->IsPlayedLastBounsEffect);
}

// --- shuffles -----------------------------------------------------------------------------------

TEST_F(PuzzleEndgameTest, ABoardWithoutAMoveIsShuffledUntilItHasOne) {
    // The base colours have no move at all.
    Play(MakeStage(kStage, 12, {"R_Delete:6:3"}));
    ASSERT_FALSE(HitFinder(*Pool()).FindMaxMatchHit());
    // The old colours stay on screen while the cut-in plays.
    Frames(3);
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) ASSERT_EQ(Colour(x, y), BaseColour(x, y));
    // After the reveal the board falls (nothing moves), matches and rests again.
    ASSERT_TRUE(FramesUntil([] { return Panel()->NowState() != PuzzlePanel::State::WaitingInput; }, 120));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HitFinder(*Pool()).FindMaxMatchHit());
    EXPECT_EQ(Pool()->ShuffleLoopCount, 0);
    int changed = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) changed += Colour(x, y) != BaseColour(x, y);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(Moves(), 12);
    EXPECT_FALSE(Ended());
}

TEST_F(PuzzleEndgameTest, TenFruitlessShufflesInARowLoseThePlay) {
    Play(MakeStage(kStage, 12, {"R_Delete:6:3"}, Checkerboard()));
    engine::LogCapture log;
    ASSERT_TRUE(FramesUntil(Ended, 3000));
    EXPECT_FALSE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_EQ(Pool()->ShuffleLoopCount, 10);
    EXPECT_EQ(Moves(), 12);
    EXPECT_TRUE(log.Contains("puzzle end: lose"));
}

TEST_F(PuzzleBoardTest, AShuffleRecoloursOnlyPlainPiecesWithPlainNeighbours) {
    // A bomb, a rock, a colour-6 piece, a piece held by a small rock and a piece boxed in
    // by rocks keep their colours.
    std::map<std::pair<int, int>, std::string> cells = {
        {{1, 1}, "3/62"}, {{3, 3}, "70"}, {{5, 5}, "6"}, {{7, 7}, "2/86"}, {{0, 9}, "4"}, {{1, 9}, "70"}, {{0, 8}, "70"}};
    PiecePool* pool = Build(MakeStage(8301, 20, {"R_Delete:1:10"}, cells));
    panel_->ForceChangeState(PuzzlePanel::State::Pause);
    for (int round = 0; round < 5; ++round) {
        pool->Shuffle(false);
        EXPECT_EQ(Normal(pool, V(1, 1))->PieceColor(), PieceColor::Color03);
        EXPECT_EQ(Normal(pool, V(5, 5))->PieceColor(), PieceColor::Color06);
        EXPECT_EQ(Normal(pool, V(7, 7))->PieceColor(), PieceColor::Color02);
        EXPECT_EQ(Normal(pool, V(0, 9))->PieceColor(), PieceColor::Color04);
        EXPECT_EQ(pool->GetPiece(V(3, 3))->PieceType(), PieceType::Rock);
    }
    // Everything else took colours no plain neighbour has, and the board has a move.
    EXPECT_EQ(pool->ShuffleLoopCount, 0);
    EXPECT_TRUE(HitFinder(*pool).FindHit());
}

TEST_F(PuzzleBoardTest, AShuffleThatFindsNoMoveCountsOneMore) {
    PiecePool* pool = Build(MakeStage(8302, 20, {"R_Delete:1:10"}, Checkerboard()));
    panel_->ForceChangeState(PuzzlePanel::State::Pause);
    pool->Shuffle(false);
    EXPECT_EQ(pool->ShuffleLoopCount, 1);
    pool->Shuffle(false);
    EXPECT_EQ(pool->ShuffleLoopCount, 2);
}

// --- missions -----------------------------------------------------------------------------------

TEST_F(PuzzleEndgameTest, EachDeletionCountsAgainstTheFirstOpenRowOfItsTarget) {
    Play(MakeStage(kStage, 12,
                   {"R_Delete:2:2", "R_Delete:2:2", "R_Delete:30:1", "R_Delete:40:1", "R_Delete:45:1", "R_Delete:110:1",
                    "R_Delete:401:1", "R_Delete:501:1"},
                   kOneThree));
    MissionView* missions = Main()->MissionView();
    auto rows = missions->MissionTargetItemList();
    ASSERT_EQ(rows.size(), 8u);
    auto values = [&] {
        std::vector<int> v;
        for (MissionTargetItem* r : rows) v.push_back(r->CurrentValue());
        return v;
    };
    struct Step {
        const char* what;
        std::shared_ptr<PieceData> record;
        std::vector<int> after;
    } steps[] = {
        {"a colour-2 piece: the first colour-2 row", std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color02),
         {1, 2, 1, 1, 1, 1, 1, 1}},
        {"a second: the first row is done", std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color02),
         {0, 2, 1, 1, 1, 1, 1, 1}},
        {"a third: the second row", std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color02),
         {0, 1, 1, 1, 1, 1, 1, 1}},
        {"a colour without a row", std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color06),
         {0, 1, 1, 1, 1, 1, 1, 1}},
        {"a piece of no colour", std::make_shared<PieceData>(PieceType::Normal, PieceColor::None), {0, 1, 1, 1, 1, 1, 1, 1}},
        {"a colour-2 bomb is no plain piece", std::make_shared<PieceData>(PieceType::Bomb_Cross, PieceColor::Color02),
         {0, 1, 1, 1, 1, 1, 1, 1}},
        {"a level-2 chart", std::make_shared<ChartPieceData>(2, 1), {0, 1, 1, 0, 1, 1, 1, 1}},
        {"a level-1 chart", std::make_shared<ChartPieceData>(1, 1), {0, 1, 0, 0, 1, 1, 1, 1}},
        {"a level-3 chart", std::make_shared<ChartPieceData>(3, 1), {0, 1, 0, 0, 0, 1, 1, 1}},
        {"a key", std::make_shared<KeyPieceData>(0), {0, 1, 0, 0, 0, 0, 1, 1}},
        {"a statue", std::make_shared<StatuePieceData>(PieceType::Statue, PieceDataType::Statue2x1_Left),
         {0, 1, 0, 0, 0, 0, 0, 1}},
        {"a collaboration statue",
         std::make_shared<StatuePieceData>(PieceType::StatueCollaboration, PieceDataType::StatueCollaboration2x1_Left),
         {0, 1, 0, 0, 0, 0, 0, 0}},
        {"more than a row's count leaves it at 0", std::make_shared<ChartPieceData>(1, 1), {0, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        Main()->OnDeletePiece(*s.record);
        EXPECT_EQ(values(), s.after) << s.what;
        EXPECT_FALSE(missions->IsAllMissionComplete()) << s.what;
    }
    Main()->OnDeletePiece(PieceData(PieceType::Normal, PieceColor::Color02));
    EXPECT_TRUE(missions->IsAllMissionComplete());
    // Once complete, it stays complete.
    rows[0]->SetValue(5, false);
    EXPECT_TRUE(missions->IsAllMissionComplete());
}

TEST_F(PuzzleEndgameTest, AScoreMissionIsMetByTheScore) {
    Play(MakeStage(kStage, 12, {"R_Socre:0:20"}, kOneThree));
    auto rows = Main()->MissionView()->MissionTargetItemList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0]->IsClear());
    // Each plain piece scores; the row is met once the score reaches the target.
    for (int i = 0; i < 40 && Score() < 20; ++i) {
        EXPECT_FALSE(Main()->IsAllMissionComplete());
        Main()->OnDeletePiece(PieceData(PieceType::Normal, PieceColor::Color01));
    }
    EXPECT_GE(Score(), 20);
    EXPECT_TRUE(rows[0]->IsClear());
    EXPECT_TRUE(Main()->IsAllMissionComplete());
}

// --- unattended play ----------------------------------------------------------------------------

TEST_F(PuzzleEndgameTest, TheFirstStagesPlayToTheirEndUnattendedWithoutErrors) {
    for (int stage : {1, 2, 3}) {
        std::vector<std::string> errors;
        std::mutex m;
        const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(m);
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
        engine::LogCapture log;
        engine::Settings::Set("puzzle.autoplay", true);
        engine::Settings::Set("puzzle.testStage", stage);
        engine::Settings::Set("randomSeed", 5);
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("Puzzle");
        for (int i = 0; i < 20000 && !log.Contains("puzzle end:"); ++i) Frames(1);
        engine::Log::RemoveSink(sink);
        EXPECT_TRUE(log.Contains("puzzle end:")) << "stage " << stage << " never ended";
        EXPECT_TRUE(errors.empty()) << "stage " << stage << ": " << (errors.empty() ? "" : errors.front());
        StopEngine();
        StartEngine(1.0f / 30);
    }
}
