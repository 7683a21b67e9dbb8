/*
 * Checks the DataManager singleton: how records and lists are stored and read back by type, which
 * writes are announced, and how its questions about tutorials, hearts, mail and events are
 * answered. The store tests share a fixture whose listener notes the API and the stored heart
 * count with each update. Most tests put records straight into the store and then ask it
 * something, while those that call Init look at what the settings made it load. Event picking is a
 * static function, so it is checked by a table without that fixture.
 */
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/data/master/MasterArea.h"
#include "game/data/master/MasterStage.h"
#include "game/data/net/LocalData.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/GoodsData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/debug/LocalDataLoader.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The listener is a static function, so what it records lives in a static vector. That vector
// outlasts a single test, which is why SetUp empties it before the listener is added.
class DataManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        events.clear();
        EventManager::Instance()->AddListener(&DataManagerTest::OnUpdate);
    }
    void TearDown() override {
        EventManager::Instance()->RemoveListener(&DataManagerTest::OnUpdate);
        HeadlessTest::TearDown();
    }
    // Reads the store from inside the event, so the noted heart count is what a listener can see
    // at that moment. The value -1 means no user was stored, which keeps that case apart from a
    // user with 0 hearts.
    static void OnUpdate(const DataUpdateEventArgs& e) {
        DataManager* dm = DataManager::Instance();
        // Listeners run after the value is stored.
        auto user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
        events.push_back({e.Api, user ? user->heart : -1});
    }
    // The defaulted equality lets a test compare the whole event history, order included, in one
    // expectation.
    struct Seen {
        ApiDefine api;
        int heartSeen;
        bool operator==(const Seen&) const = default;
    };
    static inline std::vector<Seen> events;

    static std::shared_ptr<MasterStage> Stage(int category, int id) {
        auto s = std::make_shared<MasterStage>();
        s->category = category;
        s->stage_id = id;
        return s;
    }
    // Goes through SetData, so preparing a tutorial state adds nothing to events.
    static void Pending(std::vector<int> ids) {
        auto status = std::make_shared<TutorialStatusData>();
        status->status = std::move(ids);
        DataManager::Instance()->SetData<TutorialStatusData>(status);
    }
};

TEST_F(DataManagerTest, SetDataIsSilentUpdateDataMarksLoginAndSendsEveryTime) {
    DataManager* dm = DataManager::Instance();
    auto user = std::make_shared<UserInfo>();
    user->heart = 3;
    dm->SetData<UserInfo>(user);
    EXPECT_FALSE(dm->isUseLogin);
    EXPECT_TRUE(events.empty());

    auto again = std::make_shared<UserInfo>();
    again->heart = 4;
    dm->UpdateData<UserInfo>(ApiDefine::user_info, again);
    // The second call passes the very same record and still produces an event: updates are not
    // filtered by whether anything changed.
    dm->UpdateData<UserInfo>(ApiDefine::user_info, again);
    EXPECT_TRUE(dm->isUseLogin);
    // Both entries show 4, not the 3 stored silently before, so the new record had replaced the
    // old one by the time the listener ran.
    EXPECT_EQ(events, (std::vector<Seen>{{ApiDefine::user_info, 4}, {ApiDefine::user_info, 4}}));

    // A list update is announced like a record update. The listener still reads 4 hearts, because
    // storing stages leaves the user record alone.
    dm->UpdateDataList<MasterStage>(ApiDefine::stage_list, {Stage(1, 1)});
    EXPECT_EQ(events.back(), (Seen{ApiDefine::stage_list, 4}));
    EXPECT_FALSE(dm->IsDataReady());  // master data is still missing
}

TEST_F(DataManagerTest, KeyedByTheTypeArgument) {
    DataManager* dm = DataManager::Instance();
    // The capture must exist before the failing reads below, whose messages it is asked for.
    engine::LogCapture log;
    // The object is a MasterStage, but the type argument is ServerData, and the argument alone
    // decides the key. A lookup as MasterStage therefore misses and logs an error.
    dm->SetData<ServerData>(Stage(1, 4));
    EXPECT_FALSE(dm->IsDataExist<MasterStage>());
    EXPECT_EQ(dm->GetData<MasterStage>(), nullptr);
    EXPECT_TRUE(log.Contains("DataManager error not exist data ,type is 'MasterStage ..."));
    // Stored under ServerData, read back as anything else: not a MasterArea.
    EXPECT_NE(dm->GetData<ServerData>(), nullptr);

    // A list that was never stored reads as null, not as an empty list, so callers have to check
    // before they iterate.
    EXPECT_EQ(dm->GetDataList<MasterStage>(), nullptr);
    EXPECT_TRUE(log.Contains("DataManager error not exist data list ,type is 'MasterStage ..."));
    // The predicate accepts every record, so the null result can only come from the absent list.
    EXPECT_EQ(dm->GetDataFromList<MasterStage>([](const MasterStage&) { return true; }), nullptr);

    // A single record and a list of one type are independent.
    dm->SetData<MasterStage>(Stage(1, 1));
    dm->SetDataList<MasterStage>({});
    EXPECT_TRUE(dm->IsListExist<MasterStage>());  // empty counts
    dm->DeleteData<MasterStage>();
    EXPECT_FALSE(dm->IsDataExist<MasterStage>());
    EXPECT_TRUE(dm->IsListExist<MasterStage>());
    dm->DeleteList<MasterStage>();
    EXPECT_FALSE(dm->IsListExist<MasterStage>());
}

TEST_F(DataManagerTest, ListsAreCopiedRecordsShared) {
    DataManager* dm = DataManager::Instance();
    DataManager::List<MasterStage> mine = {Stage(1, 1), Stage(2, 1), Stage(1, 2)};
    dm->SetDataList<MasterStage>(mine);
    // Clearing the caller's list after storing it must not empty the store, which holds its own
    // copy of the three pointers.
    mine.clear();
    auto read = dm->GetDataList<MasterStage>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 3u);
    // The same holds on the way out: the list handed to a reader is a copy, and emptying it leaves
    // 3 records stored.
    read->clear();
    EXPECT_EQ(dm->GetDataList<MasterStage>()->size(), 3u);

    // The two calls return different lists whose pointers lead to the same record, so an edit made
    // through one is seen through the other.
    dm->GetDataList<MasterStage>()->at(0)->quest_name = "changed";
    EXPECT_EQ(dm->GetDataList<MasterStage>()->at(0)->quest_name, "changed");

    // Stages (1, 1) and (1, 2) both match; the search keeps list order and returns the one with
    // stage_id 1.
    auto first = dm->GetDataFromList<MasterStage>([](const MasterStage& s) { return s.category == 1; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stage_id, 1);
    EXPECT_EQ(dm->GetDataFromList<MasterStage>([](const MasterStage& s) { return s.category == 3; }), nullptr);
    // Three stages are stored and the answer is 2, so this is not the list size; two of the three
    // are in category 1.
    EXPECT_EQ(dm->getNumStages(), 2);
}

// One row gives the stored state, the expected answer of IsFirstTutorial, and pairs of a tutorial
// id with the expected answer of IsTutorial.
struct TutorialCase {
    std::optional<std::vector<int>> pending;  // nullopt: no status record
    KindTutorial first;
    std::vector<std::pair<int, bool>> asks;
};

class TutorialQueries : public DataManagerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialQueries, FirstAndPending) {
    const TutorialCase& c = GetParam();
    // An empty vector stores a record with nothing pending, while nullopt stores no record; the
    // table expects None for both.
    if (c.pending) Pending(*c.pending);
    DataManager* dm = DataManager::Instance();
    EXPECT_EQ(dm->IsFirstTutorial(), c.first);
    for (auto [id, expect] : c.asks) EXPECT_EQ(dm->IsTutorial(id), expect) << "IsTutorial(" << id << ")";
}

// A listed id is not always answered with true. Id 7 is true beside 4 or 300, but false beside 1,
// where IsFirstTutorial gives Opening; likewise 13 is false beside 3. Ids 5 and 2 together are
// both true.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialQueries,
    ::testing::Values(TutorialCase{std::vector<int>{4, 7}, KindTutorial::None, {{4, true}, {7, true}, {1, false}}},
                      TutorialCase{std::vector<int>{5, 2}, KindTutorial::MainPuzzle, {{5, true}, {2, true}}},
                      TutorialCase{std::vector<int>{1, 7}, KindTutorial::Opening, {{1, true}, {7, false}}},
                      TutorialCase{std::vector<int>{7, 300}, KindTutorial::None, {{7, true}, {300, true}, {6, false}}},
                      TutorialCase{std::vector<int>{3, 13}, KindTutorial::GoTask, {{13, false}, {3, true}}},
                      TutorialCase{std::vector<int>{}, KindTutorial::None, {{1, false}}},
                      TutorialCase{std::nullopt, KindTutorial::None, {{1, false}}}),
    [](const auto& info) {
        // The missing record has to be handled first, since the lines below dereference pending.
        // GoogleTest needs unique names of letters, digits and underscores: {4, 7} becomes
        // Pending_4_7 and the empty list PendingNone.
        if (!info.param.pending) return std::string("NoStatusRecord");
        std::string name = "Pending";
        for (int id : *info.param.pending) name += "_" + std::to_string(id);
        return info.param.pending->empty() ? name + "None" : name;
    });

TEST_F(DataManagerTest, TutorialSwitchesSilenceEveryQuestion) {
    DataManager* dm = DataManager::Instance();
    Pending({1, 7});
    // With ids 1 and 7 pending the first tutorial would be Opening, as in the table above; this
    // switch alone turns the answer into None.
    LocalData::SetIsDoAllTutorial(true);
    EXPECT_EQ(dm->IsFirstTutorial(), KindTutorial::None);
    EXPECT_FALSE(dm->IsFirstInGame());
    // Switching it off brings the answer back without storing the status again, so the switch
    // hides pending tutorials and does not clear them.
    LocalData::SetIsDoAllTutorial(false);
    EXPECT_TRUE(dm->IsFirstInGame());

    // Init must run before the next line, which reaches the second switch through the loader that
    // Init provides.
    dm->Init();
    dm->localDataLoader->IsSkipTutorial = true;
    EXPECT_FALSE(dm->IsTutorial(1));
    EXPECT_EQ(dm->IsFirstTutorial(), KindTutorial::None);
}

TEST_F(DataManagerTest, HeartsAndCoinsBeforeTheSettingsExist) {
    DataManager* dm = DataManager::Instance();
    EXPECT_EQ(dm->Config(), nullptr);
    // Init has not run and Config() is null, so the limits fall back to 5 hearts and 0 coins
    // instead of failing.
    EXPECT_EQ(dm->MaxNumberHeart(), 5);
    EXPECT_EQ(dm->MaxValueCoin(), 0);
    EXPECT_TRUE(dm->IsGetBottleMail());  // counts as open until master data is known
}

TEST_F(DataManagerTest, FinishedTutorialFromStageNine) {
    DataManager* dm = DataManager::Instance();
    // Without a stored user the tutorial counts as unfinished.
    EXPECT_FALSE(dm->IsFinishTutorial());
    auto user = std::make_shared<UserInfo>();
    user->stage_id = 8;
    dm->SetData<UserInfo>(user);
    EXPECT_FALSE(dm->IsFinishTutorial());
    // The store shares this record, so the edit takes effect without another SetData. Stage 8 is
    // still inside the tutorial and 9 is the first stage past it.
    user->stage_id = 9;
    EXPECT_TRUE(dm->IsFinishTutorial());
}

TEST_F(DataManagerTest, NewBundleFlagOnlyWhenBundlesAreUsed) {
    DataManager* dm = DataManager::Instance();
    dm->AssetBundleType = UseAssetType::Local_Resources;
    dm->SetIsHadNewVerAssetBundleOnServer(true);
    EXPECT_FALSE(dm->IsHadNewVerAssetBundleOnServer());
    dm->AssetBundleType = UseAssetType::Server_AssetBundle_CheckVer;
    // The flag is set again after the mode changes, so the test does not settle whether the
    // earlier call was dropped or only hidden by the getter.
    dm->SetIsHadNewVerAssetBundleOnServer(true);
    EXPECT_TRUE(dm->IsHadNewVerAssetBundleOnServer());
}

// Stand-ins with the one field each question reads.
struct FakeEvent : ServerData {
    explicit FakeEvent(int t) : type(t) {}
    int type;
};
struct FakeMailStatus : ServerData {
    int message_check_status = 0;
    BottleMailStatus Status() const { return static_cast<BottleMailStatus>(message_check_status); }
};

struct EventCase {
    ServerType server;
    int eventTypeDebug;
    std::vector<int> running;
    int expectType;  // -1: none
};
// PickCurrentEvent gets the events, server type and debug kind as arguments, so no store has to be
// set up.
class CurrentEvent : public ::testing::TestWithParam<EventCase> {};

TEST_P(CurrentEvent, DebugServersGroupByTens) {
    const EventCase& c = GetParam();
    DataManager::List<FakeEvent> events;
    for (int t : c.running) events.push_back(std::make_shared<FakeEvent>(t));
    auto e = DataManager::PickCurrentEvent(events, c.server, c.eventTypeDebug);
    // -1 stands for a null result; none of the rows runs an event of that type.
    EXPECT_EQ(e ? e->type : -1, c.expectType);
}

// On DebugServer and Beta the debug kind picks an event from the same ten: kind 20 skips 10 and
// takes 21, kind 30 takes 35, and with only 10 running kind 20 finds nothing. Kind 15 is not a
// round ten, so the first event, 20, is taken. HonbanServer and Local ignore the kind and take the
// first.
INSTANTIATE_TEST_SUITE_P(Table, CurrentEvent,
                         ::testing::Values(EventCase{ServerType::DebugServer, 20, {10, 21}, 21},
                                           EventCase{ServerType::DebugServer, 20, {10}, -1},
                                           EventCase{ServerType::Beta, 30, {10, 20, 35}, 35},
                                           EventCase{ServerType::Beta, 15, {20, 10}, 20},
                                           EventCase{ServerType::HonbanServer, 20, {10, 21}, 10},
                                           EventCase{ServerType::Local, 30, {21}, 21},
                                           EventCase{ServerType::DebugServer, 10, {}, -1}),
                         [](const auto& info) {
                             std::string name = std::string(ServerTypeName(info.param.server)) + "Type" +
                                                std::to_string(info.param.eventTypeDebug) + "Running";
                             // Adding the running types keeps names unique where server and kind
                             // repeat, as with {10, 21} and {10} under kind 20.
                             for (int t : info.param.running) name += "_" + std::to_string(t);
                             return name;
                         });

TEST_F(DataManagerTest, BottleMailState) {
    DataManager* dm = DataManager::Instance();
    engine::LogCapture log;
    // Open (no master data yet) but no state stored.
    EXPECT_EQ(dm->StatusBottleMail<FakeMailStatus>(), BottleMailStatus::CantGet);
    EXPECT_TRUE(log.Contains("No Data!"));
    auto mail = std::make_shared<FakeMailStatus>();
    mail->message_check_status = 0;
    dm->SetData<FakeMailStatus>(mail);
    EXPECT_EQ(dm->StatusBottleMail<FakeMailStatus>(), BottleMailStatus::Unread);
    // The Unread record is still stored, yet a pending tutorial 2 closes the mail again.
    Pending({2});
    EXPECT_EQ(dm->StatusBottleMail<FakeMailStatus>(), BottleMailStatus::CantGet);
}

TEST_F(DataManagerTest, AssetServerAddressPerServerType) {
    engine::Settings::Set("servers.DebugServer.asset", "http://127.0.0.1:1/dev");
    engine::Settings::Set("servers.HonbanServer.asset", "https://assets.example/assets");
    // No address is set for Local, which answers with the one of DebugServer.
    EXPECT_EQ(DataManager::AssetBundle_DL_URL(ServerType::Local), "http://127.0.0.1:1/dev");
    EXPECT_EQ(DataManager::AssetBundle_DL_URL(ServerType::DebugServer), "http://127.0.0.1:1/dev");
    EXPECT_EQ(DataManager::AssetBundle_DL_URL(ServerType::HonbanServer), "https://assets.example/assets");
}

TEST_F(DataManagerTest, InitOnLocalFillsTheStoreWithoutEvents) {
    engine::LogCapture log;
    DataManager* dm = DataManager::Instance();
    dm->Init();
    // The second call must change nothing; the single log line counted below shows that loading
    // ran once.
    dm->Init();
    EXPECT_TRUE(dm->isInit);
    EXPECT_TRUE(dm->IsUseLocalData());
    EXPECT_TRUE(dm->isUseLogin);
    EXPECT_EQ(log.Count("DataManager.Init() using local data"), 1);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(dm->localDataLoader);
    // The loader is a component on the store's own object, and the member refers to that same
    // instance.
    EXPECT_EQ(dm->GetComponent<LocalDataLoader>(), dm->localDataLoader.get());

    auto user = dm->GetData<UserInfo>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->user_id, 65);
    EXPECT_EQ(user->user_name, "あなた");
    // Hearts and coins are drawn at random, so only their bounds can be checked.
    EXPECT_GE(user->heart, 0);
    EXPECT_LE(user->heart, 4);
    EXPECT_GE(user->coin, 1);
    EXPECT_EQ(dm->GetDataList<GoodsData>()->size(), 6u);
    std::vector<int> items;
    auto owned = dm->GetDataList<PlayerItem>();
    for (auto& i : *owned) items.push_back(i->obj_id);
    // The order is the stored one, with item 1 last, not sorted by id.
    EXPECT_EQ(items, (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(dm->GetDataList<MasterArea>()->size(), 20u);
    ASSERT_TRUE(dm->MainStageData);
    EXPECT_EQ(dm->MainStageData->stage_id, 1);
    EXPECT_TRUE(dm->IsDataExist<ServerTime>());
    EXPECT_EQ(dm->IsFirstTutorial(), KindTutorial::None);
}

TEST_F(DataManagerTest, InitOnAServerTypeLoadsNothing) {
    // Both settings must be in place before Init, which reads them to choose the server type and
    // the asset mode.
    engine::Settings::Set("serverType", "DebugServer");
    engine::Settings::Set("assetMode", "Server_AssetBundle_CheckVer");
    DataManager* dm = DataManager::Instance();
    dm->Init();
    EXPECT_EQ(dm->ServerType, ServerType::DebugServer);
    EXPECT_EQ(dm->AssetBundleType, UseAssetType::Server_AssetBundle_CheckVer);
    EXPECT_FALSE(dm->isUseLogin);
    EXPECT_FALSE(dm->IsDataExist<UserInfo>());
    // The server time is stored for this server type too, although no sample user is loaded and no
    // login is marked.
    EXPECT_TRUE(dm->IsDataExist<ServerTime>());
}

}  // namespace
