// Events, friends, hard mode, collections and master data against the fake server.
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterItem.h"
#include "game/data/master/MasterStage.h"
#include "game/data/master/MasterTask.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/HardStageList.h"
#include "game/data/requests/RankingSetEventData.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/EventInfoData.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/EventRankingRewardData.h"
#include "game/meta/FriendListData.h"
#include "game/meta/ProfileData.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

using LumoraProject::EventType;

// Each test signs up, runs one Connections operation, lets the traffic settle, and then checks the
// commands sent, what the callback got and what DataManager holds. The updates list gathers the
// tags announced for stored data, so an empty list shows that listeners were not told of anything.
class ConnectionsEventsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        RecordUpdates();
    }
    // Hides the base version and fixes one error code, since these tests care that a package fails
    // and not why. Naming ServerTest here is needed, or the call would resolve to this method and
    // not match its parameters.
    static void FailNext() { ServerTest::FailNext(30010); }
    // A row with nothing but its id. Lists of these rows compare by pointer, so equality later
    // proves that the very same objects are still in place.
    static std::shared_ptr<EventInfoListData> Event(int id) {
        auto e = std::make_shared<EventInfoListData>();
        e->id = id;
        return e;
    }
};

TEST_F(ConnectionsEventsTest, EventDetailsAskForRankingRewardsOnlyForRankingEvents) {
    SignUp();
    struct Row {
        int event_id;
        // The type is what the caller passes in, and it alone is varied for event 100, so the rows
        // show that the caller's type decides whether rewards are asked for.
        EventType type;
        std::vector<std::string> commands;
    };
    // BigEvent and None send one command; SmallEvent and MiddleEvent add the reward command to the
    // same batch.
    const std::vector<Row> rows = {
        {100, EventType::BigEvent, {"event_info"}},
        {100, EventType::None, {"event_info"}},
        {90, EventType::SmallEvent, {"event_info", "event_ranking_reward"}},
        {101, EventType::MiddleEvent, {"event_info", "event_ranking_reward"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event_id);
        // Clears what an earlier row stored, so that the existence checks below speak about this
        // pass only.
        DM()->DeleteList<EventRankingRewardData>();
        updates.clear();
        std::shared_ptr<EventInfoData> got;
        // Starts as true so that the later EXPECT_FALSE passes only if the callback really looked
        // at the store.
        bool rewardsStoredFirst = true;
        bool done = false;
        Connections().GetEventInfo(
            row.event_id,
            [&](std::shared_ptr<EventInfoData> info, bool isError) {
                EXPECT_FALSE(isError);
                got = info;
                // Looks at the store from inside the callback, because after Settle the brackets
                // are there and the order can no longer be seen.
                rewardsStoredFirst = DM()->IsListExist<EventRankingRewardData>();
                done = true;
            },
            row.type);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(done);
        EXPECT_EQ(LastBatch(), row.commands);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->id, row.event_id);
        EXPECT_FALSE(rewardsStoredFirst);  // the caller hears before the brackets are stored
        EXPECT_EQ(LastParams("event_info"), (nlohmann::json{{"event_id", row.event_id}}));
        if (row.commands.size() == 2) {
            EXPECT_EQ(LastParams("event_ranking_reward"), (nlohmann::json{{"event_id", row.event_id}}));
            auto brackets = DM()->GetDataList<EventRankingRewardData>();
            ASSERT_TRUE(brackets);
            ASSERT_EQ(brackets->size(), 4u);
            // The second bracket covers ranks 2 to 3, which shows that both ends of a range are
            // bound and not just its start.
            EXPECT_EQ(brackets->at(1)->rank_from, 2);
            EXPECT_EQ(brackets->at(1)->rank_to, 3);
            EXPECT_EQ(brackets->at(0)->obj_list.size(), 2u);
            // Only the brackets are announced; the event details themselves go to the caller
            // without an update.
            EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::event_ranking_reward}));
        } else {
            EXPECT_FALSE(DM()->IsListExist<EventRankingRewardData>());
            EXPECT_TRUE(updates.empty());
        }
    }

    // The big event's details: the stage Play opens and the stamp sheets.
    std::shared_ptr<EventInfoData> big;
    Connections().GetEventInfo(100, [&](std::shared_ptr<EventInfoData> info, bool) { big = info; }, EventType::BigEvent);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(big && big->next_stage);
    EXPECT_EQ(big->evntType(), EventType::BigEvent);
    // Category and stage id together name the stage, so both are checked.
    EXPECT_EQ(big->next_stage->category, 3);
    EXPECT_EQ(big->next_stage->stage_id, 1);
    ASSERT_EQ(big->reward.size(), 2u);
    // The first sheet is marked as the next reward, and the second carries its own reward object,
    // so the nested lists are bound as well.
    EXPECT_TRUE(big->reward[0].is_next_reward);
    EXPECT_EQ(big->reward[1].next_reward_obj.at(0).obj_kind, 240);

    // A failed package: the caller gets null with the flag, nothing is stored.
    FailNext();
    bool failed = false;
    Connections().GetEventInfo(
        90,
        [&](std::shared_ptr<EventInfoData> info, bool isError) {
            // Both conditions are needed: a flag with a record, or a null without the flag, would
            // leave failed at false.
            failed = isError && !info;
        },
        EventType::SmallEvent);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(failed);
    // A failure here is left to the caller and does not send the player back to the title.
    EXPECT_FALSE(WentToTitle());
}

TEST_F(ConnectionsEventsTest, UnlockingAPastEventReplacesOnlyThePastEvents) {
    SignUp();
    // Stands in the store as a marker. Its two pointers must come through every pass unchanged,
    // which shows that the unlock touches PastEventDatas and nothing else in the event data.
    const DataManager::List<EventInfoListData> stored = {Event(1), Event(2)};
    DM()->SetDataList<EventInfoListData>(stored);
    DM()->PastEventDatas = {Event(7), Event(8), Event(9)};

    struct Row {
        int event_id;
        nlohmann::json canned;  // the scripted answers, or null for the server's own
        // What the payment answer says, which is separate from success of the request: a refused
        // unlock still arrives with isError false.
        bool result;
        std::vector<int> past;
        // Looked at only when event 80 is among the past events, so the -1 of the last row is not
        // compared with anything.
        int play_status_80;
    };
    // The order of the rows matters because the server remembers the purchase: the second row buys
    // event 80, and the third gets false with the play status still at 2. The last row scripts an
    // empty list, which must empty PastEventDatas instead of leaving the former rows there.
    const std::vector<Row> rows = {
        {90, nullptr, false, {90, 80}, 0},  // a small event, open already
        {80, nullptr, true, {90, 80}, 2},   // the locked big event, bought
        {80, nullptr, false, {90, 80}, 2},  // bought once only
        {90, {{"event_payment_past", true}, {"event_info_list", nlohmann::json::array()}}, true, {}, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.canned.dump());
        if (!row.canned.is_null()) server->Control({{"command", "event_payment_past"}, {"api_return", row.canned}});
        updates.clear();
        // Result starts as the opposite of what is expected, so a callback that did not set it
        // cannot pass by luck.
        bool done = false, result = !row.result;
        Connections().RequestEventPaymentPast(row.event_id, [&](bool r, bool isError) {
            EXPECT_FALSE(isError);
            result = r;
            done = true;
        });
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(done);
        EXPECT_EQ(result, row.result);
        // The list is fetched in the same batch, after the payment, so that it already shows the
        // event as unlocked.
        EXPECT_EQ(LastBatch(), (std::vector<std::string>{"event_payment_past", "event_info_list"}));
        EXPECT_EQ(LastParams("event_payment_past"), (nlohmann::json{{"event_id", row.event_id}}));
        // Status 2 asks for past events; the plain fetch at the end of this test uses 1 for
        // current ones.
        EXPECT_EQ(LastParams("event_info_list"), (nlohmann::json{{"event_status", 2}}));
        std::vector<int> past;
        for (auto& e : DM()->PastEventDatas) {
            past.push_back(e->id);
            if (e->id == 80) {
                EXPECT_EQ(e->play_status, row.play_status_80);
            }
        }
        // The ids 7, 8 and 9 set before the loop must be gone after the first pass, even though
        // that unlock was refused: the list is replaced whenever the package succeeds.
        EXPECT_EQ(past, row.past);
        // Unlike the login chain, the stored event list and its listeners are left alone.
        EXPECT_EQ(*DM()->GetDataList<EventInfoListData>(), stored);
        EXPECT_TRUE(updates.empty());
    }

    DM()->PastEventDatas = {Event(7)};
    FailNext();
    bool failed = false;
    Connections().RequestEventPaymentPast(90, [&](bool r, bool isError) { failed = isError && !r; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(failed);
    ASSERT_EQ(DM()->PastEventDatas.size(), 1u);
    // A failed package must leave the former list as it was, so the row with id 7 is still the
    // only one.
    EXPECT_EQ(DM()->PastEventDatas[0]->id, 7);

    // The plain list fetch hands the rows over.
    ReceiveList<EventInfoListData> current;
    Connections().GetEventInfoList(1, [&](ReceiveList<EventInfoListData> list, bool) { current = list; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(current);
    // Event 100 is handed to the caller only; the two arguments of the callback are the list and
    // the error flag, and a missing list stops the test before it is read.
    ASSERT_EQ(current->size(), 1u);
    EXPECT_EQ(current->at(0)->id, 100);
    EXPECT_EQ(LastParams("event_info_list"), (nlohmann::json{{"event_status", 1}}));
}

TEST_F(ConnectionsEventsTest, TheRankingComesWithTheUsersOwnRowAndIsNotStored) {
    SignUp();
    std::shared_ptr<RankingSetEventData> ranking;
    Connections().GetRankingSetEvent(90, [&](std::shared_ptr<RankingSetEventData> r, bool isError) {
        EXPECT_FALSE(isError);
        ranking = r;
    });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ranking && ranking->my);
    EXPECT_EQ(LastParams("ranking_set_event"), (nlohmann::json{{"event_id", 90}}));
    // The count sent by the server has to agree with the rows that were bound, so a row lost in
    // parsing would show here.
    EXPECT_EQ(ranking->count, static_cast<int>(ranking->all.size()));
    ASSERT_FALSE(ranking->all.empty());
    EXPECT_EQ(ranking->all[0].rank, 1);
    // Compares only the two ends of the table: the best score stands first.
    EXPECT_GE(ranking->all[0].score, ranking->all.back().score);
    int mine = 0;
    // Adds 1 for each row with the user's id, as a true comparison counts as 1. The user's own row
    // is sent separately and must also stand in the full table exactly once.
    for (const auto& row : ranking->all) mine += row.user_id == ranking->my->user_id;
    EXPECT_EQ(mine, 1);
    EXPECT_FALSE(ranking->my->crypted_user_id.empty());
    // A ranking is looked up anew for its event and handed over; keeping it would leave an old
    // table in the store.
    EXPECT_FALSE(DM()->IsDataExist<RankingSetEventData>());
}

TEST_F(ConnectionsEventsTest, TheFriendListIsStoredBeforeTheCallbackAndNotOnFailure) {
    SignUp();
    size_t rowsAtCallback = 0;
    int calls = 0;
    Connections().GetFriendList([&] {
        ++calls;
        // Reads the store without a null check, which holds only because the list is stored before
        // the callback runs.
        rowsAtCallback = DM()->GetDataList<FriendListData>()->size();
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rowsAtCallback, 4u);
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::friend_list}));
    auto first = DM()->GetDataList<FriendListData>()->at(0);
    EXPECT_EQ(first->friend_id, 900001);
    EXPECT_EQ(first->friend_name, "ハル");
    EXPECT_TRUE(first->can_present);

    FailNext();
    updates.clear();
    Connections().GetFriendList([&] { ++calls; });
    ASSERT_TRUE(Settle());
    // This callback has no error flag, so on failure it is not called at all: the count stays at 1
    // from the first fetch. A caller that waits for it has to allow for that.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(updates.empty());
    // The four rows of the earlier fetch survive the failure.
    EXPECT_EQ(DM()->GetDataList<FriendListData>()->size(), 4u);
    EXPECT_FALSE(WentToTitle());
}

TEST_F(ConnectionsEventsTest, HeartsToAndFromFriendsHandBothAnswersOverUnstored) {
    SignUp();
    // An empty list is stored on purpose. If the operation stored the friends it receives, this
    // list would hold four rows at the check below.
    DM()->SetDataList<FriendListData>({});
    using Op = int (Connections::*)(const std::vector<int>&, CallbackReceiveList<int>, CallbackReceiveList<FriendListData>);
    struct Row {
        // Both operations have the same signature, so a member pointer lets one loop drive them.
        Op op;
        std::string command;
        std::vector<int> ids;
        // The ids the server accepted, which can be fewer than those sent.
        std::vector<int> answered;
    };
    // The rows build on each other, because the server remembers hearts given: 900001 gets one in
    // the second row, so the third row sends the id and gets an empty answer without an error.
    const std::vector<Row> rows = {
        {&Connections::RequestPresentHeart, "present_heart", {}, {}},
        {&Connections::RequestPresentHeart, "present_heart", {900001, 900003}, {900001, 900003}},
        {&Connections::RequestPresentHeart, "present_heart", {900001}, {}},  // one heart a day
        {&Connections::RequestRequestHeart, "request_heart", {900002}, {900002}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command + " " + nlohmann::json(row.ids).dump());
        updates.clear();
        // Shared by both callbacks to record their order: the heart answer is handed over before
        // the friend list, in the order of the commands in the batch.
        std::vector<std::string> order;
        ReceiveList<int> answered;
        ReceiveList<FriendListData> friends;
        Connections c;
        (c.*row.op)(
            row.ids,
            [&](ReceiveList<int> list, bool isError) {
                EXPECT_FALSE(isError);
                order.push_back("hearts");
                answered = list;
            },
            [&](ReceiveList<FriendListData> list, bool isError) {
                EXPECT_FALSE(isError);
                order.push_back("friends");
                friends = list;
            });
        ASSERT_TRUE(Settle());
        EXPECT_EQ(order, (std::vector<std::string>{"hearts", "friends"}));
        EXPECT_EQ(LastBatch(), (std::vector<std::string>{row.command, "friend_list"}));
        // Also an empty choice goes out as an array.
        const auto sent = LastParams(row.command);
        // Checked first because reading a missing key of a const json value with [] is not
        // allowed.
        ASSERT_TRUE(sent.contains("target_user_id_list"));
        EXPECT_TRUE(sent["target_user_id_list"].is_array());
        EXPECT_EQ(sent["target_user_id_list"], nlohmann::json(row.ids));
        ASSERT_TRUE(answered);
        // An empty answer still arrives as a list, so null is left to mean failure.
        EXPECT_EQ(*answered, row.answered);
        ASSERT_TRUE(friends);
        EXPECT_EQ(friends->size(), 4u);
        EXPECT_TRUE(DM()->GetDataList<FriendListData>()->empty());
        EXPECT_TRUE(updates.empty());
    }
    // The fresh rows show what was done: hearts went to 1 and 3, one was asked of 2.
    ReceiveList<FriendListData> friends;
    // Sending no ids gives no hearts but still brings the friend list, so it serves here to read
    // the state. The heart callback may be null.
    Connections().RequestPresentHeart({}, nullptr, [&](ReceiveList<FriendListData> list, bool) { friends = list; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(friends);
    std::vector<bool> canPresent, canRequest;
    for (auto& f : *friends) {
        canPresent.push_back(f->can_present);
        canRequest.push_back(f->can_request);
    }
    // The values follow the order of the friends: the first and third can get no more hearts
    // today, while the second, who was only asked, still can.
    EXPECT_EQ(canPresent, (std::vector<bool>{false, true, false, true}));
    // Asking is tracked apart from giving, so only the second friend is closed to a new request.
    EXPECT_EQ(canRequest, (std::vector<bool>{true, false, true, true}));

    FailNext();
    std::vector<std::string> failures;
    Connections().RequestRequestHeart(
        {900001}, [&](ReceiveList<int> l, bool e) { failures.push_back(!l && e ? "hearts" : "?"); },
        [&](ReceiveList<FriendListData> l, bool e) { failures.push_back(!l && e ? "friends" : "?"); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(failures, (std::vector<std::string>{"hearts", "friends"}));
}

TEST_F(ConnectionsEventsTest, AFriendsProfileAndCollectionAskForTheSamePlayer) {
    SignUp();
    std::shared_ptr<ProfileData> profile;
    ReceiveList<CollectionListData> collection;
    std::vector<std::string> order;
    Connections().GetFriendProfile(
        900003,
        [&](std::shared_ptr<ProfileData> p, bool isError) {
            EXPECT_FALSE(isError);
            order.push_back("profile");
            profile = p;
        },
        [&](ReceiveList<CollectionListData> list, bool isError) {
            EXPECT_FALSE(isError);
            order.push_back("collection");
            collection = list;
        });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(order, (std::vector<std::string>{"profile", "collection"}));
    EXPECT_EQ(LastParams("friend_profile"), (nlohmann::json{{"target_user_id", 900003}}));
    // The two commands must name the same player, or the profile would be shown beside someone
    // else's collection.
    EXPECT_EQ(LastParams("friend_collection_list"), (nlohmann::json{{"target_user_id", 900003}}));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->user_id, 900003);
    EXPECT_EQ(profile->name, "アキ");
    EXPECT_EQ(profile->sex, 2);
    EXPECT_EQ(profile->canbatch_id, 7);
    EXPECT_FALSE(profile->crypt_user_id.empty());
    ASSERT_TRUE(profile->equipment_set);
    // The worn badge is sent as a full record, and its master id has to match the favourite named
    // in the profile.
    EXPECT_EQ(profile->equipment_set->master_id, profile->favorite_id);
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->size(), 9u);
    // Counted by adding up conditions, each worth 1 when true. Of the nine rows, those of kind 1
    // must add up to the profile's own collection number.
    int badges = 0, worn = 0;
    for (auto& c : *collection) {
        badges += c->kind == 1;
        worn += c->is_set;
        // The owner's id is bound on each row, which confirms that the list belongs to the friend
        // and not to the signed-up user.
        EXPECT_EQ(c->user_id, 900003);
        EXPECT_GT(c->collection_unique_id, 0);
        EXPECT_FALSE(c->insert_date.empty());
    }
    EXPECT_EQ(badges, profile->collection_num);
    EXPECT_EQ(worn, 1);  // the badge the profile shows

    FailNext();
    order.clear();
    Connections().GetFriendProfile(
        900003, [&](std::shared_ptr<ProfileData> p, bool e) { order.push_back(!p && e ? "profile" : "?"); },
        [&](ReceiveList<CollectionListData> l, bool e) { order.push_back(!l && e ? "collection" : "?"); });
    ASSERT_TRUE(Settle());
    // A failure keeps the same order as a success and gives null with the flag to both callbacks.
    EXPECT_EQ(order, (std::vector<std::string>{"profile", "collection"}));
}

TEST_F(ConnectionsEventsTest, AHardModePageBindsWhole) {
    SignUp();
    // A new player has not opened hard mode: the page is there, every stage locked.
    std::shared_ptr<HardStageList> page;
    Connections().GetHardModeStageList(1, [&](std::shared_ptr<HardStageList> p, bool isError) {
        EXPECT_FALSE(isError);
        page = p;
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("stage_list_hard_by_group"), (nlohmann::json{{"group_id", 1}}));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->stage_list.size(), 5u);
    EXPECT_EQ(page->max_group_id, 1);
    for (auto& s : page->stage_list) {
        EXPECT_EQ(s->category, 101);
        // Locked stages are still sent in full, with three score steps each, so the page can be
        // drawn before hard mode is open.
        EXPECT_FALSE(s->can_play);
        EXPECT_EQ(s->score.size(), 3u);
    }
    ASSERT_TRUE(page->reward);
    // The reward record is present with status 0, which differs from a page that has no reward at
    // all.
    EXPECT_EQ(page->reward->status, 0);

    // A played page as a server sends it.
    const auto played = nlohmann::json::parse(R"({
        "stage_list": [{"category": 101, "event_id": 0, "stage_id": 6, "stage_file_id": 205, "high_score": 5100,
                        "turn_minus": 3, "target_score": 3000, "can_play": true,
                        "score": [{"is_achived": true, "target_score": 3000}, {"is_achived": false, "target_score": 4500},
                                  {"is_achived": true, "target_score": 5000}]}],
        "target_score_count": 3, "achived_score_count": 2, "normal_max_stage_id": 40, "max_stage_id": 10,
        "max_group_id": 2, "reward": {"status": 1, "obj": {"obj_kind": 120, "obj_id": 2, "obj_value": 100}}})");
    // The answer is scripted under the name of its command, so parsing is checked with values that
    // a new player could not have reached.
    server->Control({{"api_return", {{"stage_list_hard_by_group", played}}}});
    Connections().GetHardModeStageList(2, [&](std::shared_ptr<HardStageList> p, bool) { page = p; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->stage_list.size(), 1u);
    // Refers to an object owned by page, so it must not be used after the next fetch replaces
    // page.
    const auto& s = *page->stage_list[0];
    EXPECT_EQ(s.stage_file_id, 205);
    EXPECT_EQ(s.turn_minus, 3);
    EXPECT_EQ(s.high_score, 5100);
    EXPECT_TRUE(s.can_play);
    ASSERT_EQ(s.score.size(), 3u);
    // The third step is reached while the second is not. This uneven pattern shows that the steps
    // are bound one by one and keep their order, and it agrees with the achieved count of 2.
    EXPECT_TRUE(s.score[2]->is_achived);
    EXPECT_FALSE(s.score[1]->is_achived);
    EXPECT_EQ(s.score[1]->target_score, 4500);
    EXPECT_EQ(page->max_group_id, 2);
    EXPECT_EQ(page->achived_score_count, 2);
    ASSERT_TRUE(page->reward);
    EXPECT_EQ(page->reward->status, 1);
    EXPECT_EQ(page->reward->obj.obj_value, 100);

    // A page past the last one has nothing to show.
    Connections().GetHardModeStageList(9, [&](std::shared_ptr<HardStageList> p, bool) { page = p; });
    ASSERT_TRUE(Settle());
    // A page past the end is a record with an empty list and no reward, not a null page and not an
    // error. As page still held the former answer, the empty list also proves that it was
    // replaced.
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->stage_list.empty());
    EXPECT_FALSE(page->reward);
}

TEST_F(ConnectionsEventsTest, TheCollectionListGoesToTheCallerUnstored) {
    SignUp();
    ReceiveList<CollectionListData> rows;
    // Kept apart from rows, so that a callback that did not run can be told from one that handed
    // over null.
    bool called = false;
    Connections().GetCollectionList([&](ReceiveList<CollectionListData> list, bool isError) {
        EXPECT_FALSE(isError);
        called = true;
        rows = list;
    });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(called);
    ASSERT_TRUE(rows);  // an empty answer is an empty list, not null
    EXPECT_TRUE(rows->empty());
    EXPECT_FALSE(DM()->IsListExist<CollectionListData>());
    EXPECT_TRUE(updates.empty());
}

TEST_F(ConnectionsEventsTest, AllMasterTablesAreStoredWithTheirOwnTagsBeforeOnGet) {
    SignUp();
    // The failure comes first, while the store is still empty, so any table stored from a failed
    // package would be seen.
    FailNext();
    bool got = false;
    Connections().GetAllMasterData([&] { got = true; });
    ASSERT_TRUE(Settle());
    // The callback has no error flag, so silence is all a caller gets when the package fails.
    EXPECT_FALSE(got);
    EXPECT_FALSE(DM()->IsListExist<MasterTask>());
    EXPECT_FALSE(DM()->IsListExist<MasterStage>());
    EXPECT_TRUE(updates.empty());

    std::vector<ApiDefine> seenAtGet;
    Connections().GetAllMasterData([&] {
        got = true;
        // Copies the tags at the moment of the callback. Comparing updates after Settle would not
        // show whether a table was stored too late.
        seenAtGet = updates;
    });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(got);
    EXPECT_EQ(LastBatch(), (std::vector<std::string>{"master_task", "master_character", "master_item", "master_stage"}));
    const std::vector<ApiDefine> tags = {ApiDefine::master_task, ApiDefine::master_character, ApiDefine::master_item,
                                         ApiDefine::master_stage};
    // Exactly four tags in the order of the batch: each table is announced under its own name, and
    // all of them before the callback.
    EXPECT_EQ(seenAtGet, tags);
    // One value from each table is enough to show that an answer was not stored under another
    // table's type.
    EXPECT_EQ(DM()->GetDataList<MasterTask>()->at(0)->task_id, 1);
    EXPECT_EQ(DM()->GetDataList<MasterCharacter>()->at(0)->name, "ミケ");
    EXPECT_EQ(DM()->GetDataList<MasterItem>()->at(1)->id, 2);
    EXPECT_EQ(DM()->GetDataList<MasterStage>()->at(0)->quest_name, "港 その1");
}

}  // namespace
