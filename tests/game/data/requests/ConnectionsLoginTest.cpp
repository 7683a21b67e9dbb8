// The login chain and its relatives against the fake server.
#include "engine/text/DateTime.h"
#include "game/data/net/LocalData.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserNewsPopupData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/net/ServerTime.h"
#include "game/framework/boot/EntryPoint.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/LoginBonusStampData.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/TaskListData.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/services/PaymentCreditPersonalData.h"
#include "game/services/PaymentListItemData.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Drives the login through Connections and checks it from two sides: the batches the fake server
// received and what DataManager and LocalData hold afterwards. SignUp sends a batch of its own, so
// the batches of the tested operation start at index 1.
class ConnectionsLoginTest : public ServerTest {
protected:
    // Runs the chain from the title; the user record the caller got, or null.
    std::shared_ptr<UserInfo> Login(bool* called = nullptr) {
        std::shared_ptr<UserInfo> got;
        bool done = false;
        Connections().GetDataInTitle([&](std::shared_ptr<UserInfo> user, bool isError) {
            done = true;
            // The chain hands the user record over without storing it; putting it in the store is
            // the caller's task, done here as the game's title would.
            if (!isError && user) {
                got = user;
                DataManager::Instance()->UpdateData<UserInfo>(ApiDefine::user_info, user);
            }
        });
        // The result is not checked, because a chain stopped on purpose is also a valid end. Tests
        // tell the cases apart by the returned record and the called flag.
        Settle();
        if (called) *called = done;
        return got;
    }
};

TEST_F(ConnectionsLoginTest, TheChainFillsTheStoreAndLogsTheUserIn) {
    SignUp();
    // An empty list means no tutorial is pending, so the chain runs every phase and marks the
    // tutorials as done.
    server->Control({{"command", "user_tutorial_status"}, {"api_return", {{"user_tutorial_status", nlohmann::json::array()}}}});
    auto user = Login();
    ASSERT_TRUE(user);
    EXPECT_TRUE(DM()->isUseLogin);
    EXPECT_EQ(user->stage_id, 1);

    // Each inner list is one request, in the order sent. The first belongs to SignUp; the other
    // five are the phases of the chain, and each phase starts from what the earlier ones brought.
    // The event list is asked for twice, once for current and once for past events.
    const std::vector<std::vector<std::string>> expected = {
        {"user_init", "title_init"},
        {"title_init"},
        {"event_info_list", "task_list", "stage_list", "scheduler", "user_tutorial_status"},
        {"message_check_status", "user_news_count", "user_news_popup", "login_bonus_stamp", "login_bonus"},
        {"event_info_list", "character_list", "present_ranking_reward", "item_list", "payment_list_item_stage"},
        {"user_app_setting", "payment_credit_personal", "collection_list", "character_equip_list", "user_info"},
    };
    EXPECT_EQ(Batches(), expected);
    auto log = server->RequestsTo("/v12/");
    // The indexes match the expected list above: the third batch asks for status 1, current
    // events, and the fifth for status 2, past events.
    EXPECT_EQ(log[2]["params"]["event_info_list"].dump(), R"({"event_status":1})");
    EXPECT_EQ(log[4]["params"]["event_info_list"].dump(), R"({"event_status":2})");
    EXPECT_EQ(log[5]["params"]["user_app_setting"],
              (nlohmann::json{{"flag_anime_story", LocalData::IsAniOffMode() ? 1 : 0},
                              {"flag_anime_puzzle", LocalData::IsAniOffMode_Puzzle() ? 1 : 0}}));

    // Both flags are kept on the device, and they are what makes the second login below shorter.
    EXPECT_TRUE(LocalData::IsDoAllTutorial());
    EXPECT_TRUE(LocalData::IsAnimeOffLocalDataSend());
    // One current event and two past ones are joined in the stored list, while CurrentEventDatas
    // and PastEventDatas keep the two groups apart.
    EXPECT_EQ(DM()->GetDataList<EventInfoListData>()->size(), 3u);  // current, then past
    ASSERT_EQ(DM()->CurrentEventDatas.size(), 1u);
    EXPECT_EQ(DM()->CurrentEventDatas[0]->id, 100);
    ASSERT_EQ(DM()->PastEventDatas.size(), 2u);
    EXPECT_EQ(DM()->PastEventDatas[0]->id, 90);
    EXPECT_EQ(DM()->PastEventDatas[1]->id, 80);
    EXPECT_EQ(DM()->GetDataList<TaskListData>()->at(0)->task_id, 1);
    ASSERT_TRUE(DM()->MainStageData);
    EXPECT_EQ(DM()->MainStageData->stage_id, 1);
    EXPECT_EQ(DM()->SuddenStageData.size(), 5u);
    EXPECT_EQ(DM()->GetData<SchedulerData>()->personal_sale_end, "2019-05-03 23:59:59");
    // Nothing pending is stored as a record with an empty status list, so later code finds a
    // record there.
    EXPECT_TRUE(DM()->GetData<TutorialStatusData>()->status.empty());
    EXPECT_TRUE(DM()->IsDataExist<MessageCheckStatusData>());
    auto stamps = DM()->GetDataList<LoginBonusStampData>();
    ASSERT_TRUE(stamps && stamps->size() == 1u);
    ASSERT_EQ(stamps->at(0)->bonus_list.size(), 7u);
    // The first day of the card: today's stamp, the rest to come.
    EXPECT_EQ(stamps->at(0)->bonus_list[0].Status(), 1);
    EXPECT_EQ(stamps->at(0)->bonus_list[1].Status(), 0);
    EXPECT_EQ(stamps->at(0)->BonusType(), 11);
    auto bonuses = DM()->GetDataList<LoginBonusData>();
    ASSERT_TRUE(bonuses && bonuses->size() == 1u);
    ASSERT_EQ(bonuses->at(0)->result_list.size(), 3u);
    EXPECT_TRUE(bonuses->at(0)->result_list[0].is_present);
    EXPECT_EQ(bonuses->at(0)->result_list[1].Obj().obj_value, 30);
    EXPECT_EQ(DM()->CountNews(), 2);
    EXPECT_EQ(DM()->GetData<UserNewsPopupData>()->NewsIDList, (std::vector<std::string>{"news_0001", "news_0002"}));
    EXPECT_EQ(DM()->GetDataList<CharacterList>()->at(0)->name, "ミケ");
    EXPECT_EQ(DM()->GetDataList<PlayerItem>()->size(), 4u);
    EXPECT_EQ(DM()->GetDataList<PaymentListItemData>()->size(), 4u);
    EXPECT_TRUE(DM()->GetData<PaymentCreditPersonalData>()->on_sales);
    EXPECT_TRUE(DM()->IsListExist<CollectionListData>());
    EXPECT_TRUE(DM()->IsListExist<CharacterEquipListData>());
    ASSERT_TRUE(DM()->IsDataExist<ServerTime>());

    // The next login does not send the animation setting again, nor ask for tutorials.
    server->Reset();
    SignUp();
    ASSERT_TRUE(Login());
    EXPECT_FALSE(Sent("user_app_setting"));
    EXPECT_FALSE(Sent("user_tutorial_status"));
}

TEST_F(ConnectionsLoginTest, PendingTutorialsChooseThePhases) {
    struct Row {
        nlohmann::json pending;
        // Whether the news and login bonus batch is sent during login.
        bool phase2;
        bool allDone;
    };
    // A pending 5 is enough to leave out phase 2, while 6 and 13 let it run. Only an empty list
    // marks all tutorials as done, so phase2 and allDone can differ, as in the last row.
    const std::vector<Row> rows = {
        {nlohmann::json::array(), true, true},
        {{1, 2, 3, 5}, false, false},
        {{5}, false, false},
        {{6, 13}, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pending.dump());
        // The first row sets this flag. Left on, it would keep the next login from asking for
        // tutorials, and the scripted answer would go unused.
        LocalData::SetIsDoAllTutorial(false);
        server->Reset();
        SignUp();
        server->Control({{"command", "user_tutorial_status"}, {"api_return", {{"user_tutorial_status", row.pending}}}});
        ASSERT_TRUE(Login());
        EXPECT_EQ(Sent("user_news_count"), row.phase2);
        EXPECT_EQ(Sent("login_bonus"), row.phase2);
        // The phase after the skipped one is sent in every case, so a new player still gets the
        // characters and shop items.
        EXPECT_TRUE(Sent("payment_list_item_stage"));
        EXPECT_EQ(LocalData::IsDoAllTutorial(), row.allDone);
    }
    // The first tutorial skipped phase 2; the island fetches it later.
    bool called = false;
    server->Reset();
    SignUp();
    Connections().GetLeftDataInMap([&] { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(called);
    // The batch is the same as the one the chain would have sent, so the player ends up with the
    // same data, only later.
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{"message_check_status", "user_news_count", "user_news_popup",
                                                          "login_bonus_stamp", "login_bonus"}));
}

TEST_F(ConnectionsLoginTest, MaintenanceInAnyPhaseReturnsToTheTitleWithoutCallbacks) {
    // With the tutorials done the chain sends all its phases, so every marker below is reached.
    LocalData::SetIsDoAllTutorial(true);
    // One command from each of the five phases, so that maintenance is met at each step of the
    // chain.
    for (const char* marker : {"title_init", "task_list", "user_news_count", "character_list", "collection_list"}) {
        SCOPED_TRACE(marker);
        server->Reset();
        SignUp();
        ResetScene();
        prompts.clear();
        server->Control({{"command", marker}, {"maintenance", true}});
        bool called = false;
        EXPECT_FALSE(Login(&called));
        EXPECT_FALSE(called);
        EXPECT_TRUE(WentToTitle());
        // Maintenance returns to the title without a prompt, unlike a failed phase, which shows a
        // notice first.
        EXPECT_TRUE(prompts.empty());
        EXPECT_EQ(Connections::LastResponseState(), RESPONSE_STATE::MAINTENENCE);
    }
}

TEST_F(ConnectionsLoginTest, AFailedPhaseStopsTheChainWithTheFailureNotice) {
    LocalData::SetIsDoAllTutorial(true);
    SignUp();
    ResetScene();
    FailNext(30002, "character_list");
    bool called = false;
    EXPECT_FALSE(Login(&called));
    EXPECT_FALSE(called);
    // This command belongs to the phase after the failed one, so its absence shows that the chain
    // stopped there.
    EXPECT_FALSE(Sent("collection_list"));
    ASSERT_EQ(prompts.size(), 2u);
    // The last of the two prompts is the notice, saying that communication failed and that the
    // game returns to the title.
    EXPECT_EQ(prompts[1].prompt.title, "通信失敗");
    EXPECT_EQ(prompts[1].prompt.text, "タイトルに戻ります");
    EXPECT_TRUE(WentToTitle());

    // A failed title_init stays on the title and tells the caller, which otherwise would
    // wait for good; ConnectionInTitle calls back too.
    ResetScene();
    FailNext(30003, "title_init");
    // Login returns null because the callback came with the error flag or without a user; called
    // shows that it did come.
    EXPECT_FALSE(Login(&called));
    EXPECT_TRUE(called);
    EXPECT_FALSE(WentToTitle());
    FailNext(30003, "title_init");
    bool inTitle = false;
    Connections().ConnectionInTitle([&] { inTitle = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(inTitle);
}

TEST_F(ConnectionsLoginTest, BackFromAPuzzleFetchesThePersonalSaleOnce) {
    LocalData::SetIsDoAllTutorial(true);
    SignUp();
    DM()->PuzzleToMapData = std::make_shared<PuzzleToMapData>();
    // Marks the return from a puzzle, which is what the operation under test is meant for.
    DM()->PuzzleToMapData->IsBackFromPuzzle = true;
    auto schedule = std::make_shared<SchedulerData>();  // from the login before the puzzle
    schedule->personal_sale_end = "2019-05-03 23:59:59";
    DM()->SetData<SchedulerData>(schedule);
    bool done = false;
    // The map's own loading starts inside the callback, as the second chain must not begin before
    // the sale data has arrived.
    Connections().GetDataInMapFromPuzzle([&] {
        Connections().GetDataInMapFirst([&](std::shared_ptr<UserInfo> u, bool e) { done = u && !e; });
    });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(done);
    // Both chains run here, yet the sale is asked for once: the second does not repeat what the
    // first already brought.
    EXPECT_EQ(CountSent("payment_credit_personal"), 1);
    // Index 0 is the sign-up, so the sale is fetched alone and before the map's other data.
    EXPECT_EQ(Batches()[1], (std::vector<std::string>{"payment_credit_personal"}));
    // The sale's end has passed by the server clock of the answer, so it is released.
    EXPECT_TRUE(DM()->GetData<PaymentCreditPersonalData>()->is_release);
}

TEST_F(ConnectionsLoginTest, SmallerOperationsStoreWhatTheySay) {
    SignUp();
    bool done = false;
    Connections().GetUserInfoAndStageList_Test([&] { done = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(done);
    // This short way also counts as a login, so code that waits for isUseLogin can go on.
    EXPECT_TRUE(DM()->isUseLogin);
    EXPECT_EQ(DM()->MainStageData->stage_id, 1);

    // Takes no callback; the present count can be read from the store once the traffic has
    // settled.
    Connections().GetUserInfoAndPresentCount();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(DM()->GetData<PresentCount>()->count, 0);

    ReceiveList<CharacterList> cats;
    Connections().GetUserCharacter([&](ReceiveList<CharacterList> l, bool) { cats = l; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(cats);
    EXPECT_EQ(cats->size(), 2u);  // Mike and Hachi, there from the start
    EXPECT_FALSE(DM()->IsListExist<CharacterList>());  // handed over, not stored
    EXPECT_TRUE(DM()->IsListExist<TaskListData>());

    engine::LogCapture log;
    Connections().SendAnimeOffData();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("anime off: True"));

    // A failed user_info hands null with the flag; nothing forced.
    server->Control({{"retry", 4}});
    // Both values start as the opposite of what is expected, so the checks fail if the callback
    // does not run.
    bool isError = false;
    std::shared_ptr<UserInfo> user = std::make_shared<UserInfo>();
    Connections().GetUserInfo([&](std::shared_ptr<UserInfo> u, bool e) {
        user = u;
        isError = e;
    }, false);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(isError);
    EXPECT_FALSE(user);
}

TEST_F(ConnectionsLoginTest, TheStageSplitKeepsTheLastMainStage) {
    auto row = [](int category, int stage) {
        auto s = std::make_shared<StageList>();
        s->category = category;
        s->stage_id = stage;
        return s;
    };
    std::vector<std::shared_ptr<StageList>> rows = {row(1, 3), row(2, 1), row(1, 4), row(3, 1), row(2, 2)};
    // Category 1 is the main stage and the last such row wins, here stage 4 over stage 3. The two
    // rows of category 2 become the sudden stages, and the row of category 3 goes to neither.
    Connections::SplitStageList(&rows, false);
    EXPECT_EQ(DM()->MainStageData->stage_id, 4);
    EXPECT_EQ(DM()->SuddenStageData.size(), 2u);
    std::vector<std::shared_ptr<StageList>> noMain = {row(2, 1)};
    Connections::SplitStageList(&noMain, false);
    // Without a main row the stage 4 of the earlier call is cleared, not kept.
    EXPECT_FALSE(DM()->MainStageData);
    // With true a missing main stage is filled by a blank record, whose stage id is 0, so that the
    // caller has something to read.
    Connections::SplitStageList(&noMain, true);
    ASSERT_TRUE(DM()->MainStageData);
    EXPECT_EQ(DM()->MainStageData->stage_id, 0);
}

TEST_F(ConnectionsLoginTest, AnAnswerWithoutItsDatesKeepsTheClock) {
    SignUp();
    // The sign-up answer has already set a clock, and this pointer serves to see whether it is
    // replaced.
    auto before = DM()->GetData<ServerTime>();
    ASSERT_TRUE(before);
    server->Control({{"settings", {{"server_date_time", "2019-05-01 12:00:00"}}}});
    Connections().GetUserInfo(nullptr, false);
    ASSERT_TRUE(Settle());
    auto after = DM()->GetData<ServerTime>();
    // Compares pointers: an answer with dates puts a new record in the store instead of changing
    // the old one.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->NowDate().Calendar().year, 2019);

    engine::LogCapture log;
    // A successful answer in every other way, with error_code 10000 but no date fields, so only
    // the missing dates can cause the difference.
    server->Control({{"body", R"({"error_code":10000,"retry":0,"is_enable_version":true,"api_return":{}})"}});
    Connections().GetUserInfo(nullptr, false);
    ASSERT_TRUE(Settle());
    // The same record stays in place, so the clock runs on from the last date the server gave.
    EXPECT_EQ(DM()->GetData<ServerTime>(), after);
    EXPECT_TRUE(log.Contains("server_date_time : No Key in Response Json!"));
}

TEST_F(ConnectionsLoginTest, TheStartUpHookSignsUpAndLogsInForReal) {
    engine::Settings::Set("serverType", "DebugServer");
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Map;
    // The hook has to start without a user, or the sign-up batch checked below would not be sent.
    ASSERT_FALSE(CryptographicProtection::IsUserCreated());
    EntryPoint::OnSceneStart();
    // Runs frames until the login flag is set, since the hook returns before the requests are
    // answered and offers no callback.
    ASSERT_TRUE(RunUntil([&] { return DM()->isUseLogin; }));
    EXPECT_TRUE(CryptographicProtection::IsUserCreated());
    EXPECT_EQ(Batches().front(), (std::vector<std::string>{"user_init", "title_init"}));
    // The user record is the last command of the last phase, so finding it there shows that the
    // chain ran to its end.
    EXPECT_EQ(Batches().back().back(), "user_info");
}

}  // namespace
