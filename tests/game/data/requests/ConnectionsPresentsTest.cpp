// The present box requests against the fake server.
#include "game/data/requests/Connections.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/FriendListData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/PresentListData.h"
#include "game/meta/PresentReceiveData.h"
#include "game/meta/TaskListData.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

// These values are matched against obj.obj_kind of the presents in the box. Amounts of KIND_CREDIT
// are later added up and compared with the user's coin field, those of KIND_HEART with heart.
constexpr int KIND_HEART = 100, KIND_HEART_RQUEST = 101, KIND_CREDIT = 120, KIND_ITEM = 210, KIND_COLLECTION = 240;

// Every test signs up itself, because SetUp starts nothing but the recording of announcements in
// updates. The helpers send a request and settle before returning, so a test can use them like
// plain calls; each such call also adds a package to what LastBatch and Batches report.
class ConnectionsPresentsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        RecordUpdates();
    }
    // Hides the base version so that tests here name at most the command to fail. The code is
    // fixed at 30020, which the tests expect to reach the callback, or to be swallowed, without a
    // return to the title.
    static void FailNext(const std::string& command = {}) { ServerTest::FailNext(30020, command); }
    // The callback writes to a local through a reference, so the request has to be settled before
    // the function returns. The result stays null if the callback never ran, which is why callers
    // check the pointer before the size.
    ReceiveList<PresentListData> Waiting() {
        ReceiveList<PresentListData> got;
        Connections().GetPresentList([&](ReceiveList<PresentListData> list, bool isError) {
            EXPECT_FALSE(isError);
            got = list;
        });
        EXPECT_TRUE(Settle());
        return got;
    }
    // Sends a fresh present_list request on each call and gives the first present of that kind.
    // Null stands both for a missing list and for a kind that is not in the box; the shared
    // pointer keeps the present alive after the list is gone.
    std::shared_ptr<PresentListData> WaitingOfKind(int objKind) {
        auto list = Waiting();
        if (list)
            for (auto& p : *list)
                if (p->obj.obj_kind == objKind) return p;
        return nullptr;
    }
    // The user record as the server has it now (not stored).
    std::shared_ptr<UserInfo> ServerUser() {
        std::shared_ptr<UserInfo> got;
        Connections().GetUserInfo([&](std::shared_ptr<UserInfo> u, bool) { got = u; }, false);
        EXPECT_TRUE(Settle());
        return got;
    }
};

// Takes one present through four claims in turn: an id that is not in the box, the real one, the
// same one again, and one whose package fails. Later steps build on the counts left by the earlier
// ones, so their order matters.
TEST_F(ConnectionsPresentsTest, ReceivingOnePresentAnnouncesTheNewItemsAfterTheCallback) {
    SignUp();
    auto item = WaitingOfKind(KIND_ITEM);
    ASSERT_TRUE(item);
    // A present that is not in the box gives nothing; the same package tells what is held.
    PresentListData unknown = *item;
    // Only the id is changed. Kind and content still match a real present, so the refusal can come
    // from nothing but the unknown id.
    unknown.id = 999;
    ReceiveList<PresentReceiveData> results;
    Connections().RequestPresentReceive(unknown, [&](ReceiveList<PresentReceiveData> list, bool) { results = list; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(results && results->size() == 1u);
    EXPECT_FALSE(results->at(0)->result);
    const int before = ItemCount(item->obj.obj_id);
    ASSERT_GE(before, 0);
    // Clearing the count and emptying the item list turns both into markers: if either is filled
    // when the callback runs, the answer was stored too early. The item list is replaced by an
    // empty one, not deleted, because the callback dereferences it.
    DM()->DeleteData<PresentCount>();
    DM()->SetDataList<PlayerItem>({});
    updates.clear();

    // Starts as true so that a callback that never runs also fails the check below.
    bool storedBeforeCallback = true;
    Connections().RequestPresentReceive(*item, [&](ReceiveList<PresentReceiveData> list, bool isError) {
        EXPECT_FALSE(isError);
        results = list;
        storedBeforeCallback = DM()->IsDataExist<PresentCount>() || !DM()->GetDataList<PlayerItem>()->empty();
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastBatch(), (std::vector<std::string>{"present_receive", "present_count", "item_list", "collection_list"}));
    // The package identifies the present by kind and id alone; its content is not sent back to the
    // server.
    EXPECT_EQ(server->RequestsTo("/v12/").back()["params"]["present_receive"],
              (nlohmann::json{{"kind", item->kind}, {"id", item->id}}));
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), 1u);
    EXPECT_EQ(results->at(0)->id, item->id);
    EXPECT_TRUE(results->at(0)->result);
    EXPECT_FALSE(storedBeforeCallback);
    // The item list is announced so that windows showing items redraw; collections are quiet.
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::present_count, ApiDefine::item_list}));
    EXPECT_EQ(ItemCount(item->obj.obj_id), before + item->obj.obj_value);
    // A new account has five presents waiting, so one successful claim leaves 5 - 1 = 4. The
    // refused claim for id 999 took none.
    EXPECT_EQ(DM()->GetData<PresentCount>()->count, 4);
    EXPECT_TRUE(DM()->IsListExist<CollectionListData>());

    // It moved to the received list; receiving it again gives nothing.
    ReceiveList<PresentListData> done;
    Connections().GetPresentReceivedList([&](ReceiveList<PresentListData> list, bool) { done = list; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(done);
    // Exactly one entry, so the refused id left no trace in the received list.
    ASSERT_EQ(done->size(), 1u);
    EXPECT_EQ(done->at(0)->id, item->id);
    EXPECT_FALSE(done->at(0)->update_date.empty());
    // A repeated claim is an ordinary answer, not an error: one entry comes back with result
    // false. The item count must stay at before + obj_value, which would be exceeded if the
    // present were granted twice.
    Connections().RequestPresentReceive(*item, [&](ReceiveList<PresentReceiveData> list, bool) { results = list; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(results && results->size() == 1u);
    EXPECT_FALSE(results->at(0)->result);
    EXPECT_EQ(ItemCount(item->obj.obj_id), before + item->obj.obj_value);

    // A failed package: null with the flag, nothing stored after it.
    DM()->SetDataList<PlayerItem>({});
    updates.clear();
    FailNext();
    bool failed = false;
    Connections().RequestPresentReceive(*item, [&](ReceiveList<PresentReceiveData> list, bool isError) {
        // Both halves are needed: the flag has to be set and the list has to be null, so a caller
        // may not read the list before testing the flag.
        failed = isError && !list;
    });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(DM()->GetDataList<PlayerItem>()->empty());
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(WentToTitle());
}

// Compares the server's own user record before and after the claim, because the package itself
// carries no user_info. What the player gained is worked out from the box contents read
// beforehand.
TEST_F(ConnectionsPresentsTest, ReceivingAllCreditsEverythingAndReplacesTheItemsQuietly) {
    SignUp();
    auto waiting = Waiting();
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->size(), 5u);
    auto before = ServerUser();
    ASSERT_TRUE(before);
    // Emptied so that a filled list afterwards proves the package stored it, even though item_list
    // does not show up in updates.
    DM()->SetDataList<PlayerItem>({});
    updates.clear();

    ReceiveList<PresentReceiveData> results;
    Connections().RequestPresentReciveAll([&](ReceiveList<PresentReceiveData> list, bool isError) {
        EXPECT_FALSE(isError);
        results = list;
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastBatch(),
              (std::vector<std::string>{"present_receive_all", "present_count", "item_list", "collection_list"}));
    // No ids are sent; the server decides what is in the box at that moment.
    EXPECT_TRUE(server->RequestsTo("/v12/").back()["params"]["present_receive_all"].empty());
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), waiting->size());
    for (auto& r : *results) EXPECT_TRUE(r->result) << r->id;
    // Only the count is announced; the new items are in place all the same.
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::present_count}));
    EXPECT_FALSE(DM()->GetDataList<PlayerItem>()->empty());
    EXPECT_EQ(DM()->GetData<PresentCount>()->count, 0);
    ASSERT_EQ(DM()->GetDataList<CollectionListData>()->size(), 1u);
    EXPECT_EQ(DM()->GetDataList<CollectionListData>()->at(0)->kind, 1);

    // What the presents held reached the player.
    int hearts = 0, coins = 0;
    for (auto& p : *waiting) {
        if (p->obj.obj_kind == KIND_HEART) hearts += p->obj.obj_value;
        if (p->obj.obj_kind == KIND_CREDIT) coins += p->obj.obj_value;
    }
    auto after = ServerUser();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->heart, before->heart + hearts);
    EXPECT_EQ(after->coin, before->coin + coins);
    auto empty = Waiting();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    // The friend's heart request was answered with a heart: no second one today.
    ReceiveList<FriendListData> friends;
    Connections().RequestPresentHeart({}, nullptr, [&](ReceiveList<FriendListData> list, bool) { friends = list; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(friends);
    // Zero means that no heart request was found. The assertion after the loop stops the test
    // then, because comparing friends with id 0 would prove nothing about the sender.
    int sender = 0;
    for (auto& p : *waiting)
        if (p->obj.obj_kind == KIND_HEART_RQUEST) sender = p->from_user_id;
    ASSERT_NE(sender, 0);
    // One comparison covers both cases: can_present has to be false for the friend who asked and
    // true for every other friend.
    for (auto& f : *friends) EXPECT_EQ(f->can_present, f->friend_id != sender) << f->friend_id;
}

// The callback takes no arguments, so it has no way to report a failure; a failed package simply
// leaves the count of calls at 1. Here the data is stored before the callback, unlike in the
// receive requests.
TEST_F(ConnectionsPresentsTest, ThePresentCountIsStoredAndOnlySuccessCallsBack) {
    SignUp();
    Waiting();
    int calls = 0;
    Connections().GetPresentCount([&] {
        ++calls;
        EXPECT_EQ(DM()->GetData<PresentCount>()->count, 5);
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    // updates is not cleared after the sign-up and the list request, so the exact match also shows
    // that fetching the list announces nothing.
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::present_count}));

    FailNext();
    Connections().GetPresentCount([&] { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
}

// The request works in two packages, and the caller gets the popups of the first only after the
// second has been stored. The test plants a main stage that the second answer lacks, to show that
// the stages are divided anew.
TEST_F(ConnectionsPresentsTest, PopupsWaitForTheSecondPackageThatSplitsTheStagesAgain) {
    SignUp();
    auto main = std::make_shared<StageList>();
    main->category = 1;
    main->stage_id = 30;
    DM()->MainStageData = main;
    updates.clear();

    // The stage list of this answer has no main stage.
    const auto stages = nlohmann::json::array({{{"category", 2}, {"event_id", 0}, {"stage_id", 1}, {"tareget_score", 0}},
                                               {{"category", 2}, {"event_id", 0}, {"stage_id", 2}, {"tareget_score", 0}}});
    // Replaces the answer to stage_list alone; the other commands of the package get their normal
    // answers.
    server->Control({{"command", "stage_list"}, {"api_return", {{"stage_list", stages}}}});
    ReceiveList<RewardInfoData> popups;
    int calls = 0;
    bool splitBeforeCallback = false;
    Connections().GetPresentPopupInfo([&](ReceiveList<RewardInfoData> list, bool isError) {
        EXPECT_FALSE(isError);
        ++calls;
        popups = list;
        // Checked inside the callback: the planted main stage must be gone and both category 2
        // rows must be in SuddenStageData. If the caller were told after the first package, the
        // planted stage would still be there.
        splitBeforeCallback = !DM()->MainStageData && DM()->SuddenStageData.size() == 2u;
    });
    ASSERT_TRUE(Settle());
    const std::vector<std::vector<std::string>> expected = {
        {"present_popup_info", "user_info", "present_count"},
        {"character_list", "character_equip_list", "task_list", "stage_list"},
    };
    auto batches = Batches();
    ASSERT_GE(batches.size(), 2u);
    // Compares only the last two packages, since the sign-up may have sent some before. The size
    // check above keeps end() - 2 inside the vector.
    EXPECT_EQ(std::vector<std::vector<std::string>>(batches.end() - 2, batches.end()), expected);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(splitBeforeCallback);
    ASSERT_TRUE(popups);
    ASSERT_EQ(popups->size(), 1u);
    EXPECT_EQ(popups->at(0)->title, "ようこそ");
    EXPECT_FALSE(popups->at(0)->reward_list.empty());
    // The announcements follow the command order across both packages. present_popup_info is
    // missing because its answer goes to the callback and is not announced.
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::user_info, ApiDefine::present_count,
                                               ApiDefine::character_list, ApiDefine::character_equip_list,
                                               ApiDefine::task_list, ApiDefine::stage_list}));
    EXPECT_TRUE(DM()->isUseLogin);
    EXPECT_EQ(DM()->GetData<PresentCount>()->count, 5);
    EXPECT_TRUE(DM()->IsListExist<CharacterList>());
    EXPECT_TRUE(DM()->IsListExist<CharacterEquipListData>());
    EXPECT_TRUE(DM()->IsListExist<TaskListData>());

    // No popups left: the refresh still runs, then an empty list.
    Connections().GetPresentPopupInfo([&](ReceiveList<RewardInfoData> list, bool) {
        ++calls;
        popups = list;
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(popups);
    EXPECT_TRUE(popups->empty());
    EXPECT_EQ(LastBatch(), expected[1]);
}

// A failure in the first package keeps the second from being sent, so one package is counted. With
// stage_list failing both go out, and the caller still hears nothing although the popups had
// already arrived.
TEST_F(ConnectionsPresentsTest, AFailedPopupPackageCallsNobody) {
    struct Row {
        std::string failing;  // the command whose package fails
        size_t batches;       // packages that reach the server
    };
    for (const Row& row : {Row{"present_popup_info", 1}, Row{"stage_list", 2}}) {
        SCOPED_TRACE(row.failing);
        // Each row gets a reset server and a new account, so popups already handed out in one row
        // cannot affect the next. The package count is taken after the sign-up and compared as a
        // difference.
        server->Reset();
        SignUp();
        FailNext(row.failing);
        const size_t before = Batches().size();
        bool called = false;
        Connections().GetPresentPopupInfo([&](ReceiveList<RewardInfoData>, bool) { called = true; });
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(called);
        EXPECT_EQ(Batches().size() - before, row.batches);
        EXPECT_FALSE(WentToTitle());
    }
}

TEST_F(ConnectionsPresentsTest, TheListsCarryWholePresents) {
    SignUp();
    auto waiting = Waiting();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(LastBatch(), (std::vector<std::string>{"present_list"}));
    // Both flags start as false, so the test fails if the box holds only one sort of present. For
    // expired_flag 0 an end date is expected in to_date; for 1 the date is not looked at.
    bool limited = false, unlimited = false;
    for (auto& p : *waiting) {
        EXPECT_GT(p->id, 0);
        EXPECT_FALSE(p->comment.empty());
        if (p->expired_flag == 0) limited = !p->to_date.empty();
        if (p->expired_flag == 1) unlimited = true;
    }
    EXPECT_TRUE(limited);
    EXPECT_TRUE(unlimited);
    auto collection = WaitingOfKind(KIND_COLLECTION);
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->obj.obj_value, 1);

    FailNext();
    bool failed = false;
    Connections().GetPresentReceivedList([&](ReceiveList<PresentListData> list, bool isError) {
        // Unlike GetPresentCount, the list requests do call back on failure, with a null list and
        // the flag set.
        failed = isError && !list;
    });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(failed);
}

}  // namespace
