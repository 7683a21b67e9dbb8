// The windows of a play on the Local server type, in the puzzle scene headless: the start
// window, the pause, a bought shuffle, the pre-game items placed on the board, the failed
// window with its continue and give-up, and the result pages of each kind of stage.
#include "engine/core/Log.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/master/MasterCharacterExp.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/UserInfo.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/meta/HMStageData.h"
#include "game/puzzle/turn/LimitMoveCount.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/PuzzleEndState.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/LeftTargetItem.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/windows/PuzzleFailedWindow.h"
#include "game/puzzle_view/windows/PuzzleItemEffectWindow.h"
#include "game/puzzle_view/windows/PuzzlePauseWindow.h"
#include "game/puzzle_view/windows/PuzzleShuffleWindow.h"
#include "game/puzzle_view/windows/PuzzleStartWindow.h"
#include "game/puzzle_view/windows/ResultBGWindow.h"
#include "game/puzzle_view/windows/ResultBondsWindow.h"
#include "game/puzzle_view/windows/ResultRewardWindow.h"
#include "game/puzzle_view/windows/ResultScoreWindow.h"
#include "support/HeadlessTest.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace puzzle_test;

namespace {

constexpr int kStage = 7101;

std::vector<bool> g_pauses;
void OnPause(const OnGamePauseEventArgs& e) { g_pauses.push_back(e.IsPause); }

class PuzzleWindowsTest : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(1.0f / 30);
        g_pauses.clear();
        analytics.clear();
        Connections::LogAnalyticsEvent = [this](const std::string& name) { analytics.push_back(name); };
    }
    void TearDown() override {
        Connections::LogAnalyticsEvent = nullptr;
        EventManager::Instance()->RemoveListener(&OnPause);
        HeadlessTest::TearDown();
    }

    void Load(std::shared_ptr<PuzzleStageData> stage, std::uint32_t seed = 5) {
        ASSERT_TRUE(stage);
        CacheStage(kStage, stage);
        engine::Settings::Set("puzzle.testStage", kStage);
        engine::Settings::Set("randomSeed", static_cast<int>(seed));
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("Puzzle");
    }
    void Play(std::shared_ptr<PuzzleStageData> stage) {
        Load(std::move(stage));
        ASSERT_TRUE(FramesUntil(Waiting, 900)) << "the board never took input";
        Frames(2);
        if (!DataManager::Instance()->isLoadedMasterData) {
            ASSERT_TRUE(DataManager::Instance()->LoadMasterData());
        }
        EventManager::Instance()->AddListener(&OnPause);
        g_pauses.clear();
    }
    static bool FramesUntil(const std::function<bool()>& pred, int max = 900) {
        for (int i = 0; i < max && !pred(); ++i) Frames(1);
        return pred();
    }
    static PuzzleUIManager* UI() { return PuzzleUIManager::Instance(); }
    template <class T>
    static T* Window() {
        return UI() ? UI()->GetWindow<T>() : nullptr;
    }
    // Open, its open animation over.
    static bool Shown(WindowBase* w) { return w && w->IsOpen() && !w->isInAni(); }
    template <class T>
    static T* WaitShown(int max = 300) {
        FramesUntil([] { return Shown(Window<T>()); }, max);
        return Shown(Window<T>()) ? Window<T>() : nullptr;
    }
    template <class T>
    static bool WaitGone(int max = 300) {
        return FramesUntil([] { return Window<T>() == nullptr; }, max);
    }
    static std::shared_ptr<MapToPuzzleData> MtP() { return DataManager::Instance()->MapToPuzzleData; }
    static std::shared_ptr<UserInfo> User() { return DataManager::Instance()->GetData<UserInfo>(); }
    static void SetCoins(int coins) {
        User()->coin = coins;
        DataManager::Instance()->UpdateData<UserInfo>(ApiDefine::user_info, User());
    }
    static int Moves() { return PuzzleMainWindow::Current()->GetRemainingMoveCount(); }
    bool Logged(const std::string& name) const { return std::find(analytics.begin(), analytics.end(), name) != analytics.end(); }
    // Ends the play as lost and opens the failed window as the end state's loss does.
    PuzzleFailedWindow* Lose() {
        PuzzleMainWindow::Current()->OnClick_Lost();
        if (!FramesUntil([] { return Panel()->NowState() == PuzzlePanel::State::PuzzleEnd; })) return nullptr;
        // The end state's notice stands in for the failed window until the end state opens
        // it; the test closes the notice without its follow-up and opens the window.
        if (TextWindow* notice = Window<TextWindow>()) {
            UI()->RemoveWindow(notice);
            engine::Object::DestroyImmediate(notice->gameObject());
        }
        auto* end = Panel()->GetNowState<PuzzleEndState>();
        engine::Ref<PuzzlePanel> panel = Panel();
        EXPECT_TRUE(UI()->OpenFailedWindow(false, [end, panel] {
            if (panel && panel->GetNowState<PuzzleEndState>() == end) end->OnPlayerContinue();
        }));
        return WaitShown<PuzzleFailedWindow>();
    }
    static void SaveShot(const std::string& name) {
        const char* dir = std::getenv("LUMORA_WINDOW_SHOTS");
        if (!dir) return;
        engine::VideoSystem::RequestCapture();
        Frames(1);
        engine::VideoSystem::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    std::vector<std::string> analytics;
};

// Two missions on a board with a move (so nothing is shuffled by itself): the three 6s
// match when (2, 2) goes down.
std::shared_ptr<PuzzleStageData> TwoMissions(int moves = 12) {
    return MakeStage(kStage, moves, {"R_Delete:6:9", "R_Delete:5:30"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}});
}

}  // namespace

TEST_F(PuzzleWindowsTest, TheStartWindowShowsTheMissionsAndClosesByItself) {
    Load(TwoMissions());
    ASSERT_TRUE(FramesUntil([] { return Window<PuzzleStartWindow>() != nullptr; }));
    PuzzleStartWindow* w = Window<PuzzleStartWindow>();
    ASSERT_TRUE(w->clearMissionView);
    EXPECT_EQ(w->clearMissionView->NowMissions.size(), 2u);
    // A tap during the open animation is ignored.
    ASSERT_TRUE(w->isInAni());
    w->OnClick_Start();
    Frames(1);
    EXPECT_FALSE(w->IsInCloseAni());
    SaveShot("start");
    int frames = 1;
    while (Window<PuzzleStartWindow>() && !Window<PuzzleStartWindow>()->IsInCloseAni() && frames < 200) {
        Frames(1);
        ++frames;
    }
    // 1.2 s after the missions appeared (they appear as it opens).
    EXPECT_NEAR(frames / 30.0, 1.2, 0.05);
    ASSERT_TRUE(FramesUntil(Waiting));
}

TEST_F(PuzzleWindowsTest, ATapAfterTheOpeningClosesTheStartWindowAtOnce) {
    Load(TwoMissions());
    PuzzleStartWindow* w = WaitShown<PuzzleStartWindow>();
    ASSERT_TRUE(w);
    w->OnClick_Start();
    EXPECT_TRUE(w->IsInCloseAni());
}

TEST_F(PuzzleWindowsTest, PauseListsTheMissionsAndHoldsTheTimeLimit) {
    auto stage = TwoMissions(30);
    stage->ClearMission.IsTimePuzzle = true;
    Play(stage);
    ASSERT_TRUE(PuzzleMainWindow::Current()->GetLimitView()->IsTimePuzzle());
    Frames(60);
    const int before = Moves();
    EXPECT_LT(before, 30);
    PuzzleMainWindow::Current()->OnClick_Pause();
    auto* pause = WaitShown<PuzzlePauseWindow>();
    ASSERT_TRUE(pause);
    std::vector<std::string> rows;
    for (auto* row : pause->missions->gameObject()->GetComponentsInChildren<LeftTargetItem>()) rows.push_back(row->Score->text);
    EXPECT_EQ(rows, (std::vector<std::string>{"0/9", "0/30"}));
    SaveShot("pause");
    Frames(150);
    EXPECT_EQ(Moves(), before);
    pause->OnClick_Continue();
    ASSERT_TRUE(WaitGone<PuzzlePauseWindow>());
    Frames(100);
    EXPECT_LT(Moves(), before);
    EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
}

TEST_F(PuzzleWindowsTest, AShuffleIsSoldForExactlyItsPriceAndShufflesTheBoard) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{50, true}, Case{49, false}}) {
        SCOPED_TRACE(c.coins);
        Play(TwoMissions());
        auto offer = std::make_shared<LumoraProject::Shuffle_Object>();
        offer->obj.obj_kind = 120;
        offer->obj.obj_value = 50;
        offer->shuffle_count = 1;
        MtP()->ShuffleObject = offer;
        SetCoins(c.coins);
        const auto before = Snapshot();
        PuzzleMainWindow::Current()->OnClickShuffleButton();
        auto* w = WaitShown<PuzzleShuffleWindow>();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->isHavePay, c.bought);
        if (c.bought) SaveShot("shuffle");
        w->OnBuyShuffle();
        ASSERT_TRUE(WaitGone<PuzzleShuffleWindow>());
        if (c.bought) {
            ASSERT_TRUE(FramesUntil([] { return !g_pauses.empty() && !g_pauses.back() && Waiting(); }));
            EXPECT_NE(Snapshot(), before);
            EXPECT_EQ(User()->coin, 0);
            EXPECT_TRUE(Logged("inGame_use_shuffle"));
            EXPECT_EQ(g_pauses.front(), true);
            EXPECT_EQ(g_pauses.back(), false);
        } else {
            TextWindow* dialog = WaitShown<TextWindow>();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->title->text, "シャッフル");
            EXPECT_EQ(dialog->text->text, "コインが足りません");
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(User()->coin, 49);
            EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
        }
        StopEngine();
        StartEngine(1.0f / 30);
        g_pauses.clear();
        analytics.clear();
    }
}

TEST_F(PuzzleWindowsTest, TheChosenItemsBecomeAColourBombAndAGreenCrossBombOnDifferentCells) {
    Play(TwoMissions());
    bool done = false;
    Panel()->StartCoroutine([](bool* done) -> engine::Routine {
        const std::vector<LumoraProject::Item> items = {LumoraProject::Item::ColorBombDeploy,
                                                        LumoraProject::Item::LineBombDeploy, LumoraProject::Item::Shovel};
        co_await PuzzleItemEffectWindow::RunItemStep(Pool(), items);
        *done = true;
    }(&done));
    ASSERT_TRUE(Window<PuzzleItemEffectWindow>());
    SaveShot("items");
    ASSERT_TRUE(FramesUntil([&] { return done; }, 200));
    EXPECT_FALSE(Window<PuzzleItemEffectWindow>());
    std::vector<engine::Vector2> colour, cross;
    for (BasePiece2* p : Pool()->Pieces()) {
        if (p->PieceType() == PieceType::Bomb_Color) colour.push_back(p->Index);
        if (p->PieceType() == PieceType::Bomb_Cross) {
            cross.push_back(p->Index);
            EXPECT_EQ(static_cast<NormalPiece2*>(p)->PieceColor(), PieceColor::Color04);
        }
    }
    ASSERT_EQ(colour.size(), 1u);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_NE(colour[0], cross[0]);
}

TEST_F(PuzzleWindowsTest, ALostPlayIsContinuedForItsPriceWithItsPresents) {
    Play(TwoMissions(3));
    MtP()->ContinueCoin = 50;
    MtP()->ContinueAddValue = 5;
    MtP()->PresentList = {ObjData(ObjKind::KIND_ITEM, 2, 1), ObjData(ObjKind::KIND_ITEM, 4, 1), ObjData(ObjKind::KIND_ITEM, 99, 1)};
    SetCoins(50);
    engine::LogCapture log;
    PuzzleFailedWindow* w = Lose();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->addValue->text, "手数+5");
    EXPECT_TRUE(w->continueObj->activeSelf());
    // The shovel and the unknown item are left out of the presents.
    EXPECT_EQ(w->presentList, (std::vector<LumoraProject::Item>{LumoraProject::Item::ColorBombDeploy}));
    EXPECT_TRUE(w->rootPresent->activeSelf());
    EXPECT_TRUE(log.Contains("MasterItem NotFound : obj_id99"));
    EXPECT_TRUE(log.Contains("Irregular Presents : ItemId"));
    SaveShot("failed");
    w->OnClick_Continue();
    ASSERT_TRUE(WaitGone<PuzzleFailedWindow>());
    EXPECT_EQ(User()->coin, 0);
    EXPECT_EQ(DataManager::Instance()->PuzzleToMapData->ContinueCount, 1);
    EXPECT_TRUE(Logged("stage_fail_continue"));
    EXPECT_TRUE(Logged("stage_fail_continue_" + std::to_string(kStage)));
    ASSERT_TRUE(FramesUntil(Waiting, 600));
    EXPECT_EQ(Moves(), 5);
    EXPECT_EQ(g_pauses.back(), false);
}

TEST_F(PuzzleWindowsTest, TheContinueButtonBuysOffersTheShopOrGivesUp) {
    struct Case {
        const char* what;
        int price, coins;
        bool dialog, gaveUp;
    };
    const Case cases[] = {{"too few coins", 50, 49, true, false}, {"no continue on offer", -1, 999, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(TwoMissions(3));
        MtP()->ContinueCoin = c.price;
        MtP()->ContinueAddValue = 5;
        SetCoins(c.coins);
        PuzzleFailedWindow* w = Lose();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->continueObj->activeSelf(), c.price >= 0);
        w->OnClick_Continue();
        Frames(30);
        EXPECT_EQ(Window<TextWindow>() != nullptr, c.dialog);
        if (c.dialog) {
            EXPECT_EQ(Window<TextWindow>()->title->text, "コンティニュー");
            EXPECT_TRUE(Window<PuzzleFailedWindow>());
        }
        EXPECT_EQ(Logged("stage_fail_giveup_" + std::to_string(kStage)), c.gaveUp);
        EXPECT_EQ(User()->coin, c.coins);
        StopEngine();
        StartEngine(1.0f / 30);
        analytics.clear();
    }
}

TEST_F(PuzzleWindowsTest, GivingUpWithoutTheIslandsStageWindowGoesBackToTheIsland) {
    Play(TwoMissions(3));
    PuzzleFailedWindow* w = Lose();
    ASSERT_TRUE(w);
    w->OnClick_Close();
    ASSERT_TRUE(FramesUntil([] { return engine::SceneManager::GetActiveScene().name == "Map"; }, 400));
    EXPECT_TRUE(Logged("stage_fail_giveup_" + std::to_string(kStage)));
}

TEST(PuzzleFailedWindowEventTest, TheEventResultOfTheExampleIs6100) {
    // A good-mood cat of level 10, two cleared stages, 100 main stages.
    const auto r = PuzzleFailedWindow::ComputeEventResult({{1, 1000, 30.5f, "a"}, {2, 2000, 41, "b"}}, true, 10, true, 100,
                                                          "Android:Test_EventID:7");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].label, "ステージ 1 +1%");
    EXPECT_EQ(r.rows[1].label, "ステージ 2 +2%");
    EXPECT_EQ(r.rows[1].score, 2000);
    EXPECT_FLOAT_EQ(r.catBonus, 2.0f);
    EXPECT_EQ(r.finalScore, 6100);
    EXPECT_EQ(r.history,
              "Android:Test_EventID:7_StageID:1_Score:1000_StageBonus:1.01_Time:30.5_a_StageID:2_Score:2000_StageBonus:1.02"
              "_Time:41_b_CatBonus:2_FinalScore:6100");
    // Without a cat the total stands; a common mood counts the level only.
    EXPECT_EQ(PuzzleFailedWindow::ComputeEventResult({{1, 1000, 0, ""}}, false, 10, true, 100, "").finalScore, 1010);
    EXPECT_EQ(PuzzleFailedWindow::ComputeEventResult({{1, 1000, 0, ""}}, true, 10, false, 100, "").finalScore, 1717);
}
