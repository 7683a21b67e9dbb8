// The profile, tutorial, bottle-mail and advert requests against the fake server.
#include "engine/core/GameObject.h"
#include "game/data/master/MasterCollection.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/debug/InspectorField.h"
#include "game/framework/boot/EventManager.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/MessageReceiveData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/TaskListData.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Commands = std::vector<std::string>;

// Each test starts with master data loaded, a signed-up account and its user record stored.
// Several tests compare updates without clearing it first, so SetUp has to leave it empty.
class ConnectionsProfileTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        RecordUpdates();
        // Set before the master data is loaded and the account is made, so everything that follows
        // sees the same server date.
        server->Control({{"settings", {{"server_date_time", "2019-05-01 12:00:00"}}}});
        ASSERT_TRUE(DM()->LoadMasterData());
        SignUpAndLoadUser(2);
    }
    // Sends through op, settles, and gives the bool and error flag the callback got.
    template <class Op>
    std::pair<bool, bool> Answer(Op op) {
        // The starting pair reads as a failure with the error flag set, so a callback that never
        // runs cannot pass for a success.
        std::pair<bool, bool> got{false, true};
        op([&](bool ok, bool isError) { got = {ok, isError}; });
        EXPECT_TRUE(Settle());
        return got;
    }
};

// A refused name is a normal answer: ok is false while isError stays false. The user record comes
// with the package in both cases, so user_info is announced even when nothing changed.
TEST_F(ConnectionsProfileTest, ANewNameIsSentWithTheNameTypeAndTheServerJudgesIt) {
    const int nameType = User()->name_type;
    struct Row {
        std::string name;
        bool accepted;
    };
    // The order of the rows matters. The first name is accepted and stored; the second, twelve
    // characters long, is refused, so both rows expect タマ as the user's name afterwards.
    for (const Row& row : std::vector<Row>{{"タマ", true}, {"ながいながいながいなまえ", false}}) {
        SCOPED_TRACE(row.name);
        updates.clear();
        auto [ok, isError] = Answer([&](auto cb) { Connections().RequestUserProfileUpDate(nameType, row.name, cb); });
        EXPECT_FALSE(isError);
        EXPECT_EQ(ok, row.accepted);
        EXPECT_EQ(Batches().back(), (Commands{"user_profile_update", "user_info"}));
        // Comparing the dumped text is stricter than comparing the values, because the json
        // library treats 1 and 1.0 as equal.
        EXPECT_EQ(LastParams()["user_profile_update"].dump(),
                  nlohmann::json({{"name_type", nameType}, {"name_value", row.name}}).dump());
        EXPECT_EQ(User()->user_name, "タマ");
        EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::user_info}));
    }
}

TEST_F(ConnectionsProfileTest, TheBadgeIsWornAndTakenOffWithTheCollectionsRefreshed) {
    // Zero doubles as not found here and as the value that takes the badge off below. The
    // assertion after the loop makes sure the two are never mixed up.
    int badge = 0;
    auto collections = DM()->GetDataList<MasterCollection>();
    for (const auto& row : *collections)
        if (row->kind == 1) {
            badge = row->id;
            break;
        }
    ASSERT_NE(badge, 0);
    // Worn first, then taken off: in the reverse order the 0 would not show a change.
    for (int id : {badge, 0}) {
        SCOPED_TRACE(id);
        updates.clear();
        auto [ok, isError] = Answer([&](auto cb) { Connections().RequestUserProfileUpDate(id, cb); });
        EXPECT_TRUE(ok && !isError);
        EXPECT_EQ(Batches().back(), (Commands{"user_profile_update", "user_info", "collection_list"}));
        // This overload sends the badge id alone, so the name cannot be altered by it.
        EXPECT_EQ(LastParams()["user_profile_update"], (nlohmann::json{{"canbatch_id", id}}));
        EXPECT_EQ(User()->canbatch_id, id);
        EXPECT_TRUE(DM()->IsListExist<CollectionListData>());
        EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::user_info, ApiDefine::collection_list}));
    }
    // The three-key form sends the keys in their order (as the package records them;
    // the server's log reads them back unordered) and refreshes only the user.
    auto* debug = engine::GameObject::Create("Debug")->AddComponent<InspectorField>();
    InspectorField::Values = debug;
    debug->IsRecordingAllAPI = true;
    // The loop left the badge at 0, so a match with the badge id at the end can only come from
    // this request.
    auto [ok, isError] = Answer([&](auto cb) { Connections().RequestUserProfileUpDate(0, "ミナ", badge, cb); });
    // Values is static, so it is released before the checks to keep later tests from recording
    // into this object. The records are still read through debug, which belongs to its game
    // object.
    InspectorField::Values.Reset();
    EXPECT_TRUE(ok && !isError);
    EXPECT_EQ(Batches().back(), (Commands{"user_profile_update", "user_info"}));
    ASSERT_FALSE(debug->ApiPackageRecords.empty());
    // Looked for as a piece of the recorded package, because the record holds more than this
    // command. With a badge id of 12 the piece would end in "canbatch_id":12.
    const std::string keys = R"("name_type":0,"name_value":"ミナ","canbatch_id":)" + std::to_string(badge);
    EXPECT_NE(debug->ApiPackageRecords.back().find(keys), std::string::npos) << debug->ApiPackageRecords.back();
    EXPECT_EQ(User()->user_name, "ミナ");
    EXPECT_EQ(User()->canbatch_id, badge);
}

// The server's yes or no decides whether the tutorial leaves the stored list, but the callback
// runs in both cases. Only a failed package keeps it from running.
TEST_F(ConnectionsProfileTest, ATutorialLeavesThePendingListOnlyWhenTheServerAgrees) {
    auto cat = std::make_shared<CharacterList>();
    cat->master_id = 1;
    cat->status = 1;
    DM()->SetDataList<CharacterList>({cat});
    auto* clock = engine::GameObject::Create("Map Camera")->AddComponent<MapTimeManager>();
    clock->Init();
    // The check on isBusy below is worth something only if the clock made here is the one the rest
    // of the program reaches through Instance.
    ASSERT_EQ(MapTimeManager::Instance.get(), clock);
    struct Row {
        KindTutorial tutorial;
        bool answer;
        std::vector<int> after;
        Commands batch;
    };
    // Every row starts from the pending list 1, 5, 9. Opening with a yes strikes out 1 and leaves
    // 5, 9; StoryFinish strikes out 5 and leaves 1, 9; the no for BottleMail leaves all three.
    // StoryFinish is also the one that asks for character_list in the same package.
    const std::vector<Row> rows = {
        {KindTutorial::Opening, true, {5, 9}, {"user_tutorial_progress"}},
        {KindTutorial::BottleMail, false, {1, 5, 9}, {"user_tutorial_progress"}},
        {KindTutorial::StoryFinish, true, {1, 9}, {"user_tutorial_progress", "character_list"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.tutorial));
        // Filled again for each row, since the row before may have removed an entry.
        Pending({1, 5, 9});
        updates.clear();
        // Serves as a marker: it is set before the request and has to be still set afterwards.
        clock->isBusy = true;
        // Forces the server's verdict, so that the outcome depends on the row and not on the
        // account's real progress.
        server->Control({{"command", "user_tutorial_progress"}, {"api_return", {{"user_tutorial_progress", row.answer}}}});
        bool called = false;
        Connections().RequestUserTutorialProgress(row.tutorial, [&] { called = true; });
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(called);
        EXPECT_EQ(Batches().back(), row.batch);
        EXPECT_EQ(LastParams()["user_tutorial_progress"], (nlohmann::json{{"tutorial_id", static_cast<int>(row.tutorial)}}));
        EXPECT_EQ(DM()->GetData<TutorialStatusData>()->status, row.after);
        std::vector<ApiDefine> announced;
        // The change is announced as user_tutorial_status although the command is called
        // user_tutorial_progress. After a no there is nothing to announce.
        if (row.answer) announced.push_back(ApiDefine::user_tutorial_status);
        if (row.batch.size() == 2) announced.push_back(ApiDefine::character_list);
        EXPECT_EQ(updates, announced);
        // The cat list of the story tutorial does not retime the map clock.
        EXPECT_TRUE(clock->isBusy);
    }
    // A failed package does not call back and keeps the list.
    Pending({1, 5, 9});
    FailNext(30001);
    bool called = false;
    Connections().RequestUserTutorialProgress(KindTutorial::Opening, [&] { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
    EXPECT_EQ(DM()->GetData<TutorialStatusData>()->status, (std::vector<int>{1, 5, 9}));
}

// Reads a bottle, sends several, and reads again. The done_send field links the two halves: false
// in the first answer, true once messages have gone out.
TEST_F(ConnectionsProfileTest, TheBottleReachesTheCallerBeforeItsStateAndCountAreStored) {
    std::shared_ptr<MessageReceiveData> got;
    // True at the start, so a callback that never runs is caught as well.
    bool storedFirst = true;
    Connections().GetMessageReceive([&](std::shared_ptr<MessageReceiveData> m, bool isError) {
        EXPECT_FALSE(isError);
        got = m;
        storedFirst = DM()->IsDataExist<MessageCheckStatusData>() || DM()->IsDataExist<PresentCount>();
    });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(got);
    EXPECT_FALSE(storedFirst);
    EXPECT_EQ(got->Type(), TypeMessage::GM);
    EXPECT_EQ(got->from_user_name, "運営");
    EXPECT_FALSE(got->done_send);
    EXPECT_EQ(Batches().back(), (Commands{"message_receive", "message_check_status", "present_count"}));
    EXPECT_EQ(DM()->GetData<MessageCheckStatusData>()->Status(), BottleMailStatus::Unread);
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::message_check_status, ApiDefine::present_count}));

    struct Row {
        std::string message;
        int to;
        bool sent;
    };
    // The same text is refused for recipient 987654 and accepted for 0. A refusal comes back as ok
    // false without the error flag, and neither outcome stores or announces anything.
    for (const Row& row : std::vector<Row>{{"", 0, false}, {"こんにちは", 987654, false}, {"こんにちは", 0, true}}) {
        SCOPED_TRACE(row.message + " to " + std::to_string(row.to));
        updates.clear();
        auto [ok, isError] = Answer([&](auto cb) { Connections().RequestMessageSend(row.message, row.to, cb); });
        EXPECT_FALSE(isError);
        EXPECT_EQ(ok, row.sent);
        EXPECT_EQ(Batches().back(), (Commands{"message_send"}));
        EXPECT_EQ(LastParams()["message_send"].dump(),
                  nlohmann::json({{"message", row.message}, {"to_user_id", row.to}}).dump());
        EXPECT_TRUE(updates.empty());
    }
    // The overload without a recipient leaves the to_user_id key out altogether, where the other
    // one sends it even when it is 0.
    auto [ok, isError] = Answer([&](auto cb) { Connections().RequestMessageSend("もう一通", cb); });
    EXPECT_TRUE(ok && !isError);
    EXPECT_EQ(LastParams()["message_send"], (nlohmann::json{{"message", "もう一通"}}));

    Connections().GetMessageReceive([&](std::shared_ptr<MessageReceiveData> m, bool) { got = m; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->done_send);
}

// Alternates asking for the wait and watching the video, collecting every answer in order. The
// positions in waits and granted therefore tell which call gave what.
TEST_F(ConnectionsProfileTest, TheBonusVideoIsTimedAsBonusAndRewardsOnlyOnSuccess) {
    std::vector<std::int64_t> waits;
    // GetAdTime takes no type from the caller, so the check inside the lambda makes sure that it
    // asks for bonus by itself.
    auto askTime = [&] {
        Connections().GetAdTime([&](std::int64_t ms) { waits.push_back(ms); });
        ASSERT_TRUE(Settle());
        EXPECT_EQ(LastParams()["ad_reward_interval"], (nlohmann::json{{"type", "bonus"}}));
    };
    std::vector<std::vector<RewardData>> granted;
    auto watch = [&] {
        Connections().GetAdRewardMain("bonus", [&](std::vector<RewardData> r) { granted.push_back(std::move(r)); });
        ASSERT_TRUE(Settle());
    };
    askTime();
    watch();
    askTime();
    watch();  // not due yet: no reward
    // Nothing has to be waited for at first. After the rewarded video the whole interval of 600000
    // milliseconds, ten minutes, is still to go.
    EXPECT_EQ(waits, (std::vector<std::int64_t>{0, 600000}));
    ASSERT_EQ(granted.size(), 2u);
    ASSERT_EQ(granted[0].size(), 1u);
    EXPECT_EQ(granted[0][0].coin, 10);
    // A video watched too early still calls back, with an empty list. That differs from a failed
    // package, which gives no call at all, as the sizes at the end show.
    EXPECT_TRUE(granted[1].empty());
    EXPECT_EQ(LastParams()["ad_reward"], (nlohmann::json{{"type", "bonus"}}));
    // The reward is handed to the caller and nothing is announced here, so a window showing coins
    // gets no signal from this request.
    EXPECT_TRUE(updates.empty());

    // A failed package leaves both callers without an answer.
    server->Control({{"error_code", 30001}, {"retry", 2}, {"times", 2}});
    askTime();
    watch();
    EXPECT_EQ(waits.size(), 2u);
    EXPECT_EQ(granted.size(), 2u);
}

// Claims a task whose own category differs from the one that must be sent: the row says 2 and the
// package says 4, while event_id and task_id pass through unchanged.
TEST_F(ConnectionsProfileTest, AnAdvertTaskIsClaimedUnderTheAdvertCategory) {
    TaskListData task;
    task.category = 2;  // whatever the row says
    task.event_id = 2;
    task.task_id = 7;
    const int coins = User()->coin;
    ReceiveList<RewardInfoData> got;
    bool storedFirst = true;
    Connections().RequestAdvertiseReward(task, [&](ReceiveList<RewardInfoData> r, bool isError) {
        EXPECT_FALSE(isError);
        got = r;
        // Either a stored present count or a changed coin number at this point would mean that the
        // answer was stored before the caller got the reward.
        storedFirst = DM()->IsDataExist<PresentCount>() || User()->coin != coins;
    });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(storedFirst);
    EXPECT_EQ(Batches().back(), (Commands{"receive_ad_reward", "present_count", "user_info"}));
    // The json library keeps object keys in alphabetical order, so the text can be compared as a
    // whole.
    EXPECT_EQ(LastParams()["receive_ad_reward"].dump(), R"({"category":4,"event_id":2,"task_id":7})");
    ASSERT_TRUE(got && got->size() == 1);
    ASSERT_EQ(got->at(0)->reward_list.size(), 1u);
    EXPECT_EQ(got->at(0)->reward_list[0].obj_kind, 120);
    // The new coin number comes from the user_info in the same package; no further request is
    // needed to see the 10 coins.
    EXPECT_EQ(User()->coin, coins + 10);
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::present_count, ApiDefine::user_info}));
}

}  // namespace
