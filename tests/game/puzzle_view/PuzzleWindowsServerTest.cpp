// The windows of a play against the fake server: a shuffle and two continues bought with
// the requests their offers name, an error answer to a continue left to the request
// layer, and the result page's heart timer that does not ask the server on every frame.
#include "engine/core/Scene.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/requests/UserInfo.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle/turn/PuzzleEndState.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PuzzleFailedWindow.h"
#include "game/puzzle_view/windows/PuzzleShuffleWindow.h"
#include "game/puzzle_view/windows/ResultBGWindow.h"
#include "tests/game/data/net/HttpTestSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

using namespace puzzle_test;

namespace {

class PuzzleWindowsServerTest : public ServerTest {
protected:
    // The server's start of a main stage.
    std::shared_ptr<PuzzleStart> StartOnServer(int stageID) {
        StageList stage;
        stage.category = 1;
        stage.event_id = 0;
        stage.stage_id = stageID;
        std::shared_ptr<PuzzleStart> start;
        bool started = false;
        Connections().PuzzleStart(stage, {}, [&](std::shared_ptr<PuzzleStart> p, bool e) {
            started = true;
            if (!e) start = p;
        }, 1);
        EXPECT_TRUE(RunUntil([&] { return started; }));
        EXPECT_TRUE(Settle());
        return start;
    }
    // A started play of a main stage on a board of the test's own with a move on it.
    // Stage 1 is the first tutorial's, whose buttons are locked (the play's display reads
    // the tutorials from the master data); stage 2 is played once stage 1 is cleared.
    void StartPlay(int moves = 12, bool withMasterData = false, int stageID = 1) {
        SignUpAndLoadUser();
        if (withMasterData) {
            ASSERT_TRUE(DM()->LoadMasterData());
        }
        for (int cleared = 1; cleared < stageID; ++cleared) {
            ASSERT_TRUE(StartOnServer(cleared));
            bool finished = false;
            Connections().PuzzleFinish(1, 0, cleared, 1, 100, 0, 0, 0, {0, 0, 0, 0}, std::vector<int>(6),
                                       std::vector<int>(14), [&] { finished = true; });
            ASSERT_TRUE(RunUntil([&] { return finished; }));
            ASSERT_TRUE(Settle());
        }
        std::shared_ptr<PuzzleStart> start = StartOnServer(stageID);
        ASSERT_TRUE(start);
        DM()->MapToPuzzleData = std::make_shared<MapToPuzzleData>();
        DM()->MapToPuzzleData->SetPuzzleStartData(start, nullptr, false, 0, SmallEventType::None, 0, 1);
        CacheStage(stageID, MakeStage(stageID, moves, {"R_Delete:6:30"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
        engine::Settings::Set("serverType", "DebugServer");
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("Puzzle");
        ASSERT_TRUE(RunUntil(Waiting, 60));
    }
    static PuzzleUIManager* UI() { return PuzzleUIManager::Instance(); }
    template <class T>
    static T* Shown() {
        T* w = UI() ? UI()->GetWindow<T>() : nullptr;
        return w && w->IsOpen() && !w->isInAni() ? w : nullptr;
    }
    // The play lost; the end state opens the failed window.
    PuzzleFailedWindow* Lose() {
        PuzzleMainWindow::Current()->OnClick_Lost();
        if (!RunUntil([] { return Panel()->NowState() == PuzzlePanel::State::PuzzleEnd; })) return nullptr;
        RunUntil([] { return Shown<PuzzleFailedWindow>() != nullptr; });
        return Shown<PuzzleFailedWindow>();
    }
};

}  // namespace

TEST_F(PuzzleWindowsServerTest, AShuffleIsBoughtWithTheOfferedCountAndTheNextOfferIsKept) {
    StartPlay(12, false, 2);
    const int coins = User()->coin;
    const int count = DM()->MapToPuzzleData->ShuffleObject->shuffle_count;
    const int price = DM()->MapToPuzzleData->ShuffleObject->obj.obj_value;
    const auto before = Snapshot();
    PuzzleMainWindow::Current()->OnClickShuffleButton();
    ASSERT_TRUE(RunUntil([] { return Shown<PuzzleShuffleWindow>() != nullptr; }));
    Shown<PuzzleShuffleWindow>()->OnBuyShuffle();
    ASSERT_TRUE(RunUntil([] { return UI()->GetWindow<PuzzleShuffleWindow>() == nullptr; }));
    EXPECT_EQ(LastParams("puzzle_shuffle")["shuffle_count"], count);
    EXPECT_EQ(User()->coin, coins - price);
    EXPECT_EQ(DM()->MapToPuzzleData->ShuffleObject->shuffle_count, count + 1);
    // The board shuffles as the window closes, and takes input again once it is done.
    EXPECT_TRUE(RunUntil([&] { return Snapshot() != before && Waiting(); }, 10));
}

TEST_F(PuzzleWindowsServerTest, TwoContinuesAreBoughtInOrderAtTheAnsweredPriceWithTheirPresents) {
    StartPlay(3, true);  // the presents are named by the master items
    const int coins = User()->coin;
    PuzzleFailedWindow* w = Lose();
    ASSERT_TRUE(w);
    // The start's offer: five moves and a colour bomb.
    EXPECT_EQ(w->presentList, (std::vector<LumoraProject::Item>{LumoraProject::Item::ColorBombDeploy}));
    w->OnClick_Continue();
    ASSERT_TRUE(RunUntil([] { return UI()->GetWindow<PuzzleFailedWindow>() == nullptr; }));
    EXPECT_EQ(LastParams("puzzle_continue")["continue_count"], 0);
    EXPECT_EQ(DM()->PuzzleToMapData->ContinueCount, 1);
    const int price = DM()->MapToPuzzleData->ContinueCoin;
    EXPECT_EQ(User()->coin, coins - price);
    ASSERT_TRUE(RunUntil(Waiting));
    EXPECT_EQ(PuzzleMainWindow::Current()->GetRemainingMoveCount(), DM()->MapToPuzzleData->ContinueAddValue);

    w = Lose();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->presentList, (std::vector<LumoraProject::Item>{LumoraProject::Item::LineBombDeploy}));
    w->OnClick_Continue();
    ASSERT_TRUE(RunUntil([] { return UI()->GetWindow<PuzzleFailedWindow>() == nullptr; }));
    EXPECT_EQ(LastParams("puzzle_continue")["continue_count"], 1);
    EXPECT_EQ(User()->coin, coins - 2 * price);
    EXPECT_EQ(DM()->PuzzleToMapData->ContinueCount, 2);
}

TEST_F(PuzzleWindowsServerTest, AnErrorAnswerToAContinueKeepsTheWindowOpenWithoutTheNoCoinDialog) {
    StartPlay(3);
    PuzzleFailedWindow* w = Lose();
    ASSERT_TRUE(w);
    const int coins = User()->coin;
    FailNext(40002, "puzzle_continue");
    w->OnClick_Continue();
    ASSERT_TRUE(Settle());
    Frames(10);
    EXPECT_FALSE(prompts.empty());  // the request layer told the player
    ASSERT_TRUE(Shown<PuzzleFailedWindow>());
    EXPECT_EQ(UI()->GetWindow<TextWindow>(), nullptr);
    EXPECT_EQ(User()->coin, coins);
    EXPECT_EQ(DM()->PuzzleToMapData->ContinueCount, 0);
    // The next try goes through.
    w->OnClick_Continue();
    ASSERT_TRUE(RunUntil([] { return UI()->GetWindow<PuzzleFailedWindow>() == nullptr; }));
    EXPECT_EQ(DM()->PuzzleToMapData->ContinueCount, 1);
}

TEST_F(PuzzleWindowsServerTest, TheHeartTimerWaitsBetweenRefreshesWhileTheServerHasNotMovedOn) {
    StartPlay();
    // A server whose recovery time stays in the past: every answer still has the heart due.
    nlohmann::json stale = {{"command", "user_info"}, {"times", 1000},
                            {"api_return", {{"user_info", {{"user_id", User()->user_id}, {"heart", 2}, {"coin", User()->coin},
                                                           {"star", User()->star},
                                                           {"last_heart_recover_date", "2001-01-01 00:00:00"}}}}}};
    server->Control(stale);
    User()->heart = 2;
    User()->last_heart_recover_date = "2001-01-01 00:00:00";
    auto para = std::make_shared<ToResultWindowPara>();
    ASSERT_TRUE(UI()->Open<ResultBGWindow>(para));
    const int before = CountSent("user_info");
    // 30 s of play time (a quarter second a frame).
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        engine::WebRequest::WaitForActivity(5);
    }
    ASSERT_TRUE(Settle());
    const int asked = CountSent("user_info") - before;
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, 1 + static_cast<int>(30 / ResultBGWindow::MIN_REFRESH_INTERVAL));
    EXPECT_EQ(UI()->GetWindow<ResultBGWindow>()->txtTimeHeart->text, "00:00");
}
