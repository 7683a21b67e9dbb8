// The island's opening chain on fixtures: which notices show, in which order, that the
// display's gate stays closed until the chain's end, that what was shown once is not shown
// again after the next puzzle, and that a main story's task window hands back to the chain.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/text/Format.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/UserNewsPopupData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextAndSomePictsWindow.h"
#include "game/framework/ui/TextWindow.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/LoginBonusStampData.h"
#include "game/meta/MapMainWindow.h"
#include "game/meta/MapUIManager.h"
#include "game/meta/PresentRankingRewardData.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = MapUIManager::MethodsOnMap;

// A task window for the hand-over test, under the name the story flow opens (unless the
// real one is in the build).
class ChainTaskWindowStandIn : public WindowBase {};

class MapUIChainTest : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(0.1f);
        DataManager* dm = DataManager::Instance();
        ASSERT_TRUE(dm->LoadMasterData());
        // A server player (the offline type keeps the gate open and skips the bonuses),
        // with no tutorial pending; nothing here sends a request.
        dm->ServerType = ServerType::DebugServer;
        dm->SetData<TutorialStatusData>(std::make_shared<TutorialStatusData>());
        auto user = std::make_shared<UserInfo>();
        user->heart = 5;
        user->coin = 1200;
        user->star = 3;
        user->stage_id = 4;
        dm->SetData<UserInfo>(user);
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_TRUE(scene);
        for (const auto& child : scene->root["children"])
            if (child["name"] == "UIManager") engine::Instantiate(*engine::Prefab::FromJson(child, "Scenes/Map"));
        ui = engine::FindObjectOfType<MapUIManager>();
        ASSERT_TRUE(ui);
        ui->Init();
        ui->StartCoroutine(ui->PrepareWindowCache());
        ui->OpenMainWindow();
        Frames(2);
        main = ui->MainWindow();
        ASSERT_TRUE(main);
    }

    // The newest window over the display, or null.
    WindowBase* Top() const {
        auto open = ui->NowOpenWindows();
        return open.size() > 1 ? open.back() : nullptr;
    }
    // What the newest window is: its class, and the placeholder's window name.
    static std::string Describe(WindowBase* w) {
        if (auto* t = dynamic_cast<TextWindow*>(w)) return "TextWindow:" + (t->title ? t->title->text : std::string());
        return w ? w->WindowName() : std::string("-");
    }
    // Closes every window the chain opens, recording each, until the display is alone
    // and nothing opens any more for a while.
    std::vector<std::string> CloseAllShown(int maxFrames = 400) {
        std::vector<std::string> shown;
        int idle = 0;
        for (int i = 0; i < maxFrames && idle < 10; ++i) {
            WindowBase* w = Top();
            if (w && w->IsOpen() && !w->isInAni()) {
                shown.push_back(Describe(w));
                EXPECT_FALSE(main->CanOpenWindow()) << "the gate is closed while " << shown.back() << " shows";
                w->CloseWindow();
                idle = 0;
            } else if (!w) {
                ++idle;
            }
            Frames(1);
        }
        return shown;
    }
    static ObjData Obj(ObjKind kind, int id, int value) { return ObjData(kind, id, value); }

    MapUIManager* ui = nullptr;
    MapMainWindow* main = nullptr;
};

TEST_F(MapUIChainTest, EveryNoticeShowsOnceInChainOrderAndTheGateOpensAtTheEnd) {
    DataManager* dm = DataManager::Instance();
    // News: one unread page (no pictures are drawn for the banner ids, so they are skipped).
    auto news = std::make_shared<UserNewsPopupData>();
    news->NewsIDList = {"news_0001", "../secret"};
    dm->SetData<UserNewsPopupData>(news);
    dm->SetCountNews(1);
    // Two ranking rewards: a plain message and one with items.
    auto plain = std::make_shared<StoryFinishData>();
    plain->title = "ランキング";
    plain->comment = "参加ありがとう";
    auto items = std::make_shared<StoryFinishData>();
    items->title = "ランキング報酬";
    items->reward_list = {Obj(ObjKind::KIND_CREDIT, 1, 100), Obj(ObjKind::KIND_HEART, 1, 2)};
    auto ranking = std::make_shared<PresentRankingRewardData>();
    ranking->reward = {plain, items};
    dm->SetData<PresentRankingRewardData>(ranking);
    // A special bonus of two cats and three items, two stamp cards and a daily bonus.
    auto special = std::make_shared<LoginBonusData>();
    special->bonus_type = static_cast<int>(LoginBonusType::Special);
    special->bonus_list = {Obj(ObjKind::KIND_CREDIT, 1, 50), Obj(ObjKind::KIND_CHARACTER, 1, 1),
                           Obj(ObjKind::KIND_HEART, 1, 1), Obj(ObjKind::KIND_CHARACTER, 2, 1),
                           Obj(ObjKind::KIND_COIN, 1, 3)};
    auto daily = std::make_shared<LoginBonusData>();
    daily->bonus_type = static_cast<int>(LoginBonusType::Fortune);
    daily->bonus_list = {Obj(ObjKind::KIND_CREDIT, 1, 10)};
    dm->SetDataList<LoginBonusData>({daily, special});
    dm->SetDataList<LoginBonusStampData>({std::make_shared<LoginBonusStampData>(), std::make_shared<LoginBonusStampData>()});

    engine::LogCapture log;
    ui->MethodOnOpenMap(Step::News);
    EXPECT_FALSE(main->CanOpenWindow());
    // A gated button does nothing while the chain runs.
    const size_t before = ui->NowOpenWindows().size();
    main->OnClick_Menu();
    EXPECT_EQ(ui->NowOpenWindows().size(), before);

    std::vector<std::string> shown;
    // The cat popups: name each cat in the special bonus text.
    std::vector<std::string> catTexts;
    for (int i = 0; i < 600; ++i) {
        WindowBase* w = Top();
        if (w && w->IsOpen() && !w->isInAni()) {
            shown.push_back(Describe(w));
            if (auto* p = dynamic_cast<TextAndPictWindow*>(w); p && p->Contents) catTexts.push_back(p->Contents->text);
            EXPECT_FALSE(main->CanOpenWindow()) << shown.back();
            w->CloseWindow();
        }
        Frames(1);
        if (main->CanOpenWindow() && !Top()) break;
    }
    const std::vector<std::string> expected = {
        "WebViewWindow",
        "TextWindow:ランキング",
        "TextAndSomePictsWindow",
        "TextAndPictWindow",
        "TextAndPictWindow",
        "TextAndSomePictsWindow",
        "TextWindow:スタンプカード",
        "TextWindow:スタンプカード",
        "TextWindow:ログインボーナス",
    };
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(catTexts.size(), 2u);
    for (size_t i = 0; i < catTexts.size(); ++i) {
        const std::string name = ObjData::ObjNameFromObjData(Obj(ObjKind::KIND_CHARACTER, static_cast<int>(i) + 1, 1));
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(catTexts[i], name + "が 島にやってきたよ");
    }
    EXPECT_TRUE(log.Contains("MethodOnOpenMap : CatReward"));
    EXPECT_TRUE(log.Contains("MethodOnOpenMap : Max"));
    EXPECT_TRUE(main->CanOpenWindow());
    EXPECT_FALSE(ui->isLoadingIconShown());
    EXPECT_TRUE(log.Contains("refused asset name '../secret'")) << "a server name that is a path is not loaded";
    EXPECT_FALSE(log.Contains("not found: Images/Banners_ja/News/../secret"));

    // What was shown is used up: the island opened again after a puzzle shows nothing.
    EXPECT_TRUE(ranking->reward.empty());
    EXPECT_TRUE(news->NewsIDList.empty());
    EXPECT_EQ(dm->CountNews(), 0);
    ui->MethodOnOpenMap(Step::Story);
    EXPECT_EQ(CloseAllShown(), std::vector<std::string>{});
    EXPECT_TRUE(main->CanOpenWindow());
}

TEST_F(MapUIChainTest, StepsWithNothingToShowPassOnInTheSameFrame) {
    struct Row {
        Step start;
        bool gateOpenAfter;
        const char* lastStep;
    };
    // Without the map clock the cat-reward step ends the chain itself.
    const std::vector<Row> rows = {
        {Step::Story, true, "Max"},
        {Step::News, true, "Max"},
        {Step::LoginBonus, true, "Max"},
        {Step::Max, true, "Max"},
        {Step::None, true, "None"},
        {static_cast<Step>(42), true, "None"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(MapUIManager::MethodName(row.start)));
        main->SetStateMain(MapMainWindow::State::CanOpenWindow);
        engine::LogCapture log;
        ui->MethodOnOpenMap(row.start);
        EXPECT_EQ(main->CanOpenWindow(), row.gateOpenAfter);
        EXPECT_TRUE(log.Contains(std::string("MethodOnOpenMap : ") + row.lastStep));
        EXPECT_EQ(Top(), nullptr);
        EXPECT_FALSE(log.Contains("Open Tutorial"));
    }
}

TEST_F(MapUIChainTest, TheTutorialStepOpensAtMostOneFirstGuideAndReopensTheGateAtOnce) {
    struct Row {
        const char* name;
        std::vector<int> pending;
        int stars;
        int taskID;
        const char* guide;  // null: none opens
    };
    const std::vector<Row> rows = {
        {"the first puzzle pending", {2, 3, 4, 5}, 1, 1, "MainPuzzle"},
        {"stars to go to the tasks", {3, 4, 5}, 1, 0, "GoTask"},
        {"no star yet", {3, 4}, 0, 0, nullptr},
        {"the first story not read", {5}, 0, 0, nullptr},
        // Last: its guide's close would report the progress to a server.
        {"the first story read", {5}, 0, 1, "StoryFinish"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto status = std::make_shared<TutorialStatusData>();
        status->status = row.pending;
        DataManager::Instance()->SetData<TutorialStatusData>(status);
        auto user = DataManager::Instance()->GetData<UserInfo>();
        user->star = row.stars;
        user->task_id = row.taskID;
        engine::LogCapture log;
        ui->MethodOnOpenMap(Step::Tutorial);
        EXPECT_TRUE(main->CanOpenWindow()) << "the gate opens right after the guide is asked for";
        if (row.guide) {
            EXPECT_TRUE(log.Contains(std::string("Open Tutorial ") + row.guide));
            EXPECT_EQ(log.Count("Open Tutorial "), 1);
        } else {
            EXPECT_FALSE(log.Contains("Open Tutorial "));
        }
        if (&row == &rows.back()) break;
        ui->CloseTutorialWindow();
        for (int i = 0; i < 30 && Top(); ++i) Frames(1);
    }
}

TEST_F(MapUIChainTest, TheRewardPopupAndTheHardModeOpenerPickTheirWindow) {
    struct Row {
        size_t rewards;
        const char* window;
    };
    for (const Row& row : std::vector<Row>{{1, "TextAndPictWindow"}, {3, "TextAndSomePictsWindow"}, {0, "TextWindow:報酬"}}) {
        SCOPED_TRACE(row.window);
        std::vector<ObjData> objs(row.rewards, Obj(ObjKind::KIND_CREDIT, 1, 10));
        bool closed = false;
        ui->OpenGetPresentPopup("報酬", "どうぞ", objs, [&] { closed = true; });
        Frames(10);
        EXPECT_EQ(Describe(Top()), row.window);
        ASSERT_TRUE(Top());
        Top()->CloseWindow();
        Frames(10);
        EXPECT_TRUE(closed) << "the close end runs whichever way the popup closed";
    }
    // Hard mode before its stage: the server's advice; from its stage on, the hard-mode window.
    auto user = DataManager::Instance()->GetData<UserInfo>();
    const int hardFrom = DataManager::Instance()->Config()->HARD_MODE_STAGE_ID;
    user->stage_id = hardFrom - 1;
    ui->OpenHardMode();
    Frames(10);
    EXPECT_EQ(Describe(Top()), "TextWindow:アドバイス");
    CloseAllShown(60);
    user->stage_id = hardFrom;
    ui->OpenHardMode();
    Frames(10);
    // The window itself once its template is in the build, until then its notice.
    EXPECT_EQ(Describe(Top()), ui->HasWindow("HardModeWindow") ? "HardModeWindow" : "TextWindow:ハードモード");
}

TEST_F(MapUIChainTest, WithoutTheDisplayNoStepRuns) {
    main->CloseWindow();
    Frames(5);
    ASSERT_EQ(ui->MainWindow(), nullptr);
    engine::LogCapture log;
    ui->MethodOnOpenMap(Step::News);
    EXPECT_TRUE(log.Contains("Miss Getting MapMain!"));
    EXPECT_FALSE(log.Contains("MethodOnOpenMap : RankingReward"));
}

TEST_F(MapUIChainTest, LoginBonusesWithoutASpecialOrDailyRecordGoStraightToTheCatRewards) {
    auto other = std::make_shared<LoginBonusData>();
    other->bonus_type = static_cast<int>(LoginBonusType::Bottle);
    other->bonus_list = {Obj(ObjKind::KIND_CREDIT, 1, 10)};
    DataManager::Instance()->SetDataList<LoginBonusData>({other});
    engine::LogCapture log;
    ui->MethodOnOpenMap(Step::LoginBonus);
    EXPECT_TRUE(log.Contains("MethodOnOpenMap : CatReward"));
    EXPECT_EQ(Top(), nullptr);
    // An unknown stage of the sequence stops it.
    engine::LogCapture unknown;
    DataManager::Instance()->SetDataList<LoginBonusData>({other});
    ui->OpenLoginBonusWindow(static_cast<LoginBonusType>(5));
    EXPECT_TRUE(unknown.Contains("Unknown Login Bonus!"));
}

TEST_F(MapUIChainTest, AMainStorysTaskWindowHandsBackToTheChainOnceItIsClosed) {
    if (!engine::TypeRegistry::Get().Find(std::string_view("MapTaskWindow")))
        engine::RegisterType<ChainTaskWindowStandIn>("MapTaskWindow");
    main->SetStateMain(MapMainWindow::State::CantOpenWindow);
    ui->ContinueChainAfterTaskWindow();
    // The story's end opens the task window.
    auto* task = dynamic_cast<WindowBase*>(engine::GameObject::Create("MapTaskWindow")->AddComponent("MapTaskWindow"));
    ASSERT_TRUE(task);
    ui->AddWindow(task);
    Frames(10);
    EXPECT_FALSE(main->CanOpenWindow()) << "the chain waits while the task window is open";
    EXPECT_TRUE(ui->IsWaitingForTaskWindow());
    engine::LogCapture log;
    ui->RemoveWindow(task);
    engine::Object::Destroy(task->gameObject());
    Frames(5);
    EXPECT_TRUE(log.Contains("MethodOnOpenMap : EventReward"));
    EXPECT_FALSE(ui->IsWaitingForTaskWindow());
    EXPECT_TRUE(main->CanOpenWindow()) << "the gate is open again at the chain's end";
}

}  // namespace
