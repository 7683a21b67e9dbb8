// The heads-up display's buttons and badges on fixtures: gated buttons do nothing while the
// opening chain runs and lead to their window (or its notice) once it is over; ungated ones
// act at any time; the event button's picture follows the event's kind and period; the
// header's numbers and the present badge; the tip over a tapped cat; the back key's question.
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/island/CharaManager.h"
#include "game/island/Character.h"
#include "game/island/CharacterList.h"
#include "game/meta/CatTouchTips.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/MapMainWindow.h"
#include "game/meta/MapUIManager.h"
#include "game/meta/PendingWindowNotice.h"
#include "game/meta/PresentCount.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class MapMainButtonsTest : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(0.1f);
        DataManager* dm = DataManager::Instance();
        ASSERT_TRUE(dm->LoadMasterData());
        dm->ServerType = ServerType::DebugServer;
        dm->SetData<TutorialStatusData>(std::make_shared<TutorialStatusData>());
        dm->SetData<ServerTime>(std::make_shared<ServerTime>(*ServerTime::ParseServerDate("2019-05-01 12:00:00")));
        auto user = std::make_shared<UserInfo>();
        user->heart = 5;
        user->coin = 12345;
        user->star = 7;
        dm->SetData<UserInfo>(user);
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_TRUE(scene);
        for (const auto& child : scene->root["children"])
            if (child["name"] == "UIManager") engine::Instantiate(*engine::Prefab::FromJson(child, "Scenes/Map"));
        ui = engine::FindObjectOfType<MapUIManager>();
        ASSERT_TRUE(ui);
        ui->Init();
    }
    void Open() {
        ui->OpenMainWindow();
        main = ui->MainWindow();
        ASSERT_TRUE(main);
    }
    WindowBase* Top() const {
        auto open = ui->NowOpenWindows();
        return open.size() > 1 ? open.back() : nullptr;
    }
    // What the newest window shows as its name: a dialog's (or a stand-in notice's) title,
    // else the window's class.
    std::string TopName() const {
        WindowBase* w = Top();
        if (auto* t = dynamic_cast<TextWindow*>(w)) return t->title ? t->title->text : std::string();
        return w ? w->WindowName() : std::string();
    }
    // What a button leads to: the window, or the notice standing in for it until it is built.
    std::string Shows(const std::string& window) const {
        return ui->HasWindow(window) ? window : PendingWindowNotice::Title(window);
    }
    void CloseTop() {
        for (int i = 0; i < 30 && Top(); ++i) {
            if (WindowBase* w = Top(); w->IsOpen() && !w->isInAni()) w->CloseWindow();
            Frames(1);
        }
    }
    static std::shared_ptr<EventInfoListData> Event(int type, const char* from, const char* to, const char* infoEnd) {
        auto e = std::make_shared<EventInfoListData>();
        e->id = 7;
        e->type = type;
        e->from_date = from;
        e->to_date = to;
        e->info_end = infoEnd;
        return e;
    }

    MapUIManager* ui = nullptr;
    MapMainWindow* main = nullptr;
};

TEST_F(MapMainButtonsTest, GatedButtonsWaitForTheChainsEndUngatedOnesActAtOnce) {
    Open();
    ASSERT_EQ(main->StateMain(), MapMainWindow::State::CantOpenWindow) << "a server player's display starts closed";
    struct Row {
        const char* name;
        std::function<void(MapMainWindow*)> tap;
        bool gated;
        std::string opens;
    };
    const std::vector<Row> rows = {
        {"hearts", [](MapMainWindow* m) { m->OnClick_AddHeart(); }, true, Shows("MapBuyHeartWindow")},
        {"presents", [](MapMainWindow* m) { m->OnClick_Present(); }, true, Shows("MapPresentWindow")},
        {"cats", [](MapMainWindow* m) { m->OnClick_CatInfo(); }, true, Shows("MapCatInfoWindow")},
        {"menu", [](MapMainWindow* m) { m->OnClick_Menu(); }, true, Shows("MapMenuWindow")},
        {"collection", [](MapMainWindow* m) { m->OnClick_Collection(); }, true, Shows("CollectionWindow")},
        {"tasks", [](MapMainWindow* m) { m->OnClick_Task(); }, true, Shows("MapTaskWindow")},
        {"exchange office", [](MapMainWindow* m) { m->OnClickExchangeOffice(); }, false, Shows("MapExchangeOfficeWindow")},
        {"star rule", [](MapMainWindow* m) { m->OnClick_RuleStar(); }, false, Shows("MapStarShortageWindow")},
        {"video", [](MapMainWindow* m) { m->OnClickAds(); }, false, "動画をみよう"},
        {"back key", [](MapMainWindow* m) { m->OnClickBackButton(); }, false, "タイトルに戻る"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        main->SetStateMain(MapMainWindow::State::CantOpenWindow);
        row.tap(main);
        Frames(2);
        if (row.gated) {
            EXPECT_EQ(Top(), nullptr) << "a gated button acted while the chain runs";
            main->SetStateMain(MapMainWindow::State::CanOpenWindow);
            row.tap(main);
            Frames(2);
        }
        EXPECT_EQ(TopName(), row.opens);
        CloseTop();
    }
}

TEST_F(MapMainButtonsTest, ANoticeStandingInForAWindowNamesItInJapanese) {
    Open();
    main->SetStateMain(MapMainWindow::State::CanOpenWindow);
    struct Row {
        const char* window;
        std::function<void(MapMainWindow*)> tap;
        const char* title;
    };
    const std::vector<Row> rows = {
        {"MapCatInfoWindow", [](MapMainWindow* m) { m->OnClick_CatInfo(); }, "ねこ"},
        {"MapBuyHeartWindow", [](MapMainWindow* m) { m->OnClick_AddHeart(); }, "ハート"},
        {"MapStarShortageWindow", [](MapMainWindow* m) { m->OnClick_RuleStar(); }, "星の入手方法"},
        {"MapPresentWindow", [](MapMainWindow* m) { m->OnClick_Present(); }, "プレゼント"},
        {"MapMenuWindow", [](MapMainWindow* m) { m->OnClick_Menu(); }, "メニュー"},
        {"MapExchangeOfficeWindow", [](MapMainWindow* m) { m->OnClickExchangeOffice(); }, "交換所"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        if (ui->HasWindow(row.window)) continue;  // built by now: the window itself opens
        row.tap(main);
        Frames(2);
        auto* notice = dynamic_cast<TextWindow*>(Top());
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->title->text, row.title);
        EXPECT_EQ(notice->text->text, "この画面は準備中です");
        CloseTop();
    }
    // A window the table does not know still reads as a notice, not as a class.
    EXPECT_EQ(PendingWindowNotice::Title("SomeLaterWindow"), "準備中");
}

TEST_F(MapMainButtonsTest, TheBackKeyAsksWhetherToGoBackToTheTitle) {
    Open();
    // The key as the engine hears it, then until the question has opened.
    auto escape = [this] {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        for (int i = 0; i < 60 && (!Top() || Top()->isInAni()); ++i) Frames(1);
    };
    // While the opening chain runs, too: the back key is not gated.
    main->SetStateMain(MapMainWindow::State::CantOpenWindow);
    escape();
    auto* ask = dynamic_cast<TextWindow*>(Top());
    ASSERT_TRUE(ask) << "the back key on the island opens the question";
    EXPECT_EQ(ask->title->text, "タイトルに戻る");
    EXPECT_EQ(ask->text->text, "タイトルに戻りますか");
    EXPECT_TRUE(main->IsOpen()) << "the display stays";
    // No: the island goes on, and the key asks again.
    ask->OnClick_Close();
    for (int i = 0; i < 60 && Top(); ++i) Frames(1);
    ASSERT_EQ(Top(), nullptr);
    EXPECT_EQ(ui->NowOpenWindows().size(), 1u);
    escape();
    ASSERT_TRUE(dynamic_cast<TextWindow*>(Top()));
    // Yes: on the way to the title (after the fade, which this fixture has no image for).
    engine::LogCapture log;
    dynamic_cast<TextWindow*>(Top())->OnClick_OK();
    for (int i = 0; i < 40 && !log.Contains("ChangeScene -> Title"); ++i) Frames(1);
    EXPECT_TRUE(log.Contains("ChangeScene -> Title"));
}

TEST_F(MapMainButtonsTest, TheHeaderShowsTheRecordWithThousandsSeparatorsAndTheBadgeItsCount) {
    auto count = std::make_shared<PresentCount>();
    count->count = 3;
    DataManager::Instance()->SetData<PresentCount>(count);
    Open();
    EXPECT_EQ(main->numHeart->text, "5");
    EXPECT_EQ(main->numCoin->text, "12,345");
    EXPECT_EQ(main->numStar->text, "7");
    EXPECT_EQ(main->txtTimeHeart->text, "MAX");
    ASSERT_TRUE(main->PresentNumber);
    EXPECT_TRUE(main->PresentNumber->activeSelf());
    // A later count of none hides it, through the store's update.
    count->count = 0;
    DataManager::Instance()->UpdateData<PresentCount>(ApiDefine::present_count, count);
    EXPECT_FALSE(main->PresentNumber->activeSelf());
}

TEST_F(MapMainButtonsTest, TheEventButtonShowsTheEventsKindAndPeriod) {
    struct Row {
        const char* name;
        int type;
        const char* from;
        const char* to;
        const char* infoEnd;
        bool shown;
        const char* picture;
        bool open;
    };
    // The server clock stands at 2019-05-01 12:00:00.
    const std::vector<Row> rows = {
        {"a big event running", 10, "2019-04-25 12:00:00", "2019-05-20 23:59:59", "2019-05-25 23:59:59", true,
         "map_big_event_icon", true},
        {"a small score event in its results", 22, "2019-04-01 12:00:00", "2019-04-30 23:59:59", "2019-05-05 23:59:59",
         true, "map_small_event_score_icon_end", false},
        {"a small bomb event running", 20, "2019-04-25 12:00:00", "2019-05-20 23:59:59", "2019-05-25 23:59:59", true,
         "map_small_event_bomb_icon", true},
        {"a middle event running", 30, "2019-04-25 12:00:00", "2019-05-20 23:59:59", "2019-05-25 23:59:59", true,
         "map_big_event_icon", true},
        {"an event over", 10, "2019-03-01 12:00:00", "2019-03-20 23:59:59", "2019-03-25 23:59:59", false, "", false},
        {"an event not begun", 10, "2019-06-01 12:00:00", "2019-06-20 23:59:59", "2019-06-25 23:59:59", false, "",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DataManager::Instance()->CurrentEventDatas = {Event(row.type, row.from, row.to, row.infoEnd)};
        Open();
        ASSERT_TRUE(main->btnEvent);
        EXPECT_EQ(main->btnEvent->activeSelf(), row.shown);
        if (row.shown) {
            ASSERT_TRUE(main->eventBtnImage1 && main->eventBtnImage1->sprite);
            EXPECT_NE(main->eventBtnImage1->sprite->name.find(row.picture), std::string::npos)
                << main->eventBtnImage1->sprite->name;
            auto* open = main->btnEvent->transform()->Find("open_Event");
            auto* end = main->btnEvent->transform()->Find("end_Event");
            ASSERT_TRUE(open && end);
            EXPECT_EQ(open->gameObject()->activeSelf(), row.open);
            EXPECT_EQ(end->gameObject()->activeSelf(), !row.open);
        }
        main->CloseWindow();
        Frames(3);
    }
}

// The tip over a tapped cat: its name and level for a cat at home that may come along,
// nothing for one away; it hides two seconds after it showed and is gone 0.4 s later.
TEST_F(MapMainButtonsTest, ATappedCatAtHomeShowsItsTipForTwoSeconds) {
    auto home = std::make_shared<CharacterList>();
    home->master_id = 1;
    home->name = "ミケ";
    home->level = 3;
    home->status = static_cast<int>(CatStatus::Near);
    home->is_choise = true;
    auto away = std::make_shared<CharacterList>();
    away->master_id = 2;
    away->name = "クロ";
    away->status = static_cast<int>(CatStatus::Adventure);
    away->is_choise = true;
    DataManager::Instance()->SetDataList<CharacterList>({home, away});
    auto* charas = engine::GameObject::Create("CharaManager")->AddComponent<CharaManager>();
    for (int id : {1, 2}) {
        auto* c = engine::GameObject::Create("cat")->AddComponent<Character>();
        c->CharaID = id;
        charas->AllChara.push_back(c);
    }
    Open();
    CatTouchTips* tips = main->catTouchTips.get();
    ASSERT_TRUE(tips);
    EXPECT_FALSE(tips->gameObject()->activeSelf());
    // The island's cat controller asks by message, with the cat's id.
    main->SendMessage("ShowCatTouchTips", "2");
    EXPECT_FALSE(tips->gameObject()->activeSelf()) << "a cat away shows no tip";
    main->SendMessage("ShowCatTouchTips", "1");
    ASSERT_TRUE(tips->gameObject()->activeSelf());
    ASSERT_TRUE(tips->text);
    EXPECT_EQ(tips->text->text, "ミケレベル :3\n遊んでほしいな");
    engine::LogCapture log;
    auto* anim = tips->GetComponent<engine::Animator>();
    ASSERT_TRUE(anim);
    auto scale = [&] { return tips->transform()->localScale().x; };
    // It pops in, then stands at its size.
    Frames(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("CatTouchTips_show"));
    EXPECT_LT(scale(), 1.0f);
    Frames(18);
    EXPECT_TRUE(tips->gameObject()->activeSelf());
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    Frames(2);  // past the two seconds: it shrinks away
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("CatTouchTips_hide"));
    EXPECT_LT(scale(), 1.0f);
    Frames(5);  // the 0.4 s of the hide
    EXPECT_FALSE(tips->gameObject()->activeSelf());
    // A second tap pops it in again, not shrunk as the hide left it.
    main->SendMessage("ShowCatTouchTips", "1");
    Frames(4);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("CatTouchTips_show"));
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    EXPECT_FALSE(log.Contains("no controller")) << log.Text();
}

}  // namespace
