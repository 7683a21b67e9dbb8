// A play against the fake server: the player starts a stage, wins it in the puzzle scene,
// the finish request carries the play's score and statistics, the server keeps the
// result, and the island gets the hand-back record.
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/requests/UserInfo.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/ResultBGWindow.h"
#include "game/puzzle_view/windows/ResultBondsWindow.h"
#include "game/puzzle_view/windows/ResultRewardWindow.h"
#include "tests/game/data/net/HttpTestSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace puzzle_test;

namespace {

class PuzzleFlowTest : public ServerTest {};

}  // namespace

TEST_F(PuzzleFlowTest, AWonPlayIsFinishedOnTheServerAndHandedBackToTheIsland) {
    SignUpAndLoadUser();
    StageList stage;
    stage.category = 1;
    stage.event_id = 0;
    stage.stage_id = 1;
    std::shared_ptr<PuzzleStart> start;
    bool started = false;
    Connections().PuzzleStart(stage, {}, [&](std::shared_ptr<PuzzleStart> p, bool e) {
        started = true;
        if (!e) start = p;
    }, 1);
    ASSERT_TRUE(RunUntil([&] { return started; }));
    ASSERT_TRUE(start);
    Settle();
    const int stageBefore = User()->stage_id;
    ASSERT_EQ(stageBefore, 1);
    DM()->MapToPuzzleData = std::make_shared<MapToPuzzleData>();
    DM()->MapToPuzzleData->SetPuzzleStartData(start, nullptr, false, 0, SmallEventType::None, 0, 1);
    // The test's own board for stage 1: one swap completes its mission.
    CacheStage(1, MakeStage(1, 3, {"R_Delete:6:3"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));

    // The start-up hook reads the server type from the settings when the first scene loads.
    engine::Settings::Set("serverType", "DebugServer");
    lumora::SetupGame();
    engine::SceneManager::LoadSceneAsync("Puzzle");
    ASSERT_TRUE(RunUntil(Waiting, 60));
    Swap(2, 2, PuzzleInput::Dir::Down);
    // The result pages open once the answer is stored.
    ASSERT_TRUE(RunUntil([] { return PuzzleUIManager::Instance() && PuzzleUIManager::Instance()->GetWindow<ResultBGWindow>(); }, 30));

    auto finish = LastParams("puzzle_finish");
    ASSERT_TRUE(finish.is_object()) << finish.dump();
    std::set<std::string> keys;
    for (auto it = finish.begin(); it != finish.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys, (std::set<std::string>{"category", "event_id", "stage_id", "play_result", "score", "rest_value",
                                            "combo", "target_obj_num", "item", "piece"}));
    EXPECT_EQ(finish["category"], 1);
    EXPECT_EQ(finish["event_id"], 0);
    EXPECT_EQ(finish["stage_id"], 1);
    EXPECT_EQ(finish["play_result"], 1);
    EXPECT_EQ(finish["score"], PuzzleDataManager::Instance->PuzzleScore_Int);
    EXPECT_GE(finish["score"].get<int>(), 3);
    EXPECT_EQ(finish["rest_value"], 2);
    EXPECT_EQ(finish["combo"], 0);
    EXPECT_EQ(finish["target_obj_num"], 0);
    EXPECT_EQ(finish["item"].dump(), "[0,0,0,0]");
    ASSERT_EQ(finish["piece"]["color"].size(), 6u);
    ASSERT_EQ(finish["piece"]["type"].size(), 14u);
    EXPECT_GE(finish["piece"]["color"][5].get<int>(), 3);

    // The server took the first clear: the player is on stage 2 now.
    EXPECT_EQ(User()->stage_id, 2);
    auto back = DM()->PuzzleToMapData;
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsWin);
    ASSERT_TRUE(back->FinishData);
    EXPECT_TRUE(back->FinishData->high_score_renew);

    // Each page is left by its button; the last one leads to the island.
    auto page = [] {
        PuzzleUIManager* ui = PuzzleUIManager::Instance();
        auto open = ui ? ui->NowOpenWindows() : std::vector<WindowBase*>{};
        WindowBase* top = open.empty() ? nullptr : open.back();
        return top && top->IsOpen() && !top->isInAni() ? top : nullptr;
    };
    std::vector<std::string> pages;
    ASSERT_TRUE(RunUntil([&] {
        if (engine::SceneManager::GetActiveScene().name == "Map") return true;
        WindowBase* top = page();
        if (auto* w = dynamic_cast<ResultRewardWindow*>(top)) {
            pages.push_back(w->WindowName());
            w->OnClick_Next();
        }
        if (auto* w = dynamic_cast<ResultBondsWindow*>(top); w && !w->IsTweening()) {
            pages.push_back(w->WindowName());
            w->OnClick_Next();
        }
        return false;
    }, 60));
    EXPECT_EQ(pages, (std::vector<std::string>{"ResultRewardWindow", "ResultBondsWindow"}));
    EXPECT_TRUE(DM()->PuzzleToMapData->IsWin);
    EXPECT_EQ(DM()->PuzzleToMapData->LastStageID, 1);
    EXPECT_EQ(DM()->PuzzleToMapData->LastStageCategory, PuzzleCategory::MainPuzzle);
}
