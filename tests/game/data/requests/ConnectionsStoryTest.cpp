// The story and cat requests against the fake server.
#include "engine/core/GameObject.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/framework/boot/EventManager.h"
#include "game/island/CharacterEquipData.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/TaskListData.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using LumoraProject::CatSnackStatus;
using Commands = std::vector<std::string>;

// Fixture for driving Connections one story or cat request at a time: a test queues calls, Settle
// lets them run out, and the checks then compare three records: the batches and parameters the
// server logged, what DM() holds, and the ordered announcements in updates. Callbacks write into
// locals by reference, so a test has to settle before those locals go out of scope.
class ConnectionsStoryTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        RecordUpdates();
    }

    // A fresh player at a fixed server time, stored as the login would store it; the
    // master data makes the bottle-mail threshold (task 10) real.
    void NewPlayer(bool masterData = true) {
        // The reset comes before the clock setting and the sign-up, so each call starts a new
        // server history. Loops rely on this: they call NewPlayer once per row and then use fixed
        // positions in the request log.
        server->Reset();
        server->Control({{"settings", {{"server_date_time", "2019-05-01 12:00:00"}}}});
        if (masterData) {
            // A failed ASSERT leaves only this helper, not the calling test, which would run on
            // without a signed-up player.
            ASSERT_TRUE(DM()->LoadMasterData());
        }
        SignUpAndLoadUser();
        // A bottle state, pending steps or announcements left from an earlier pass would change
        // which packages the next story sends or what it seems to announce, so all three are
        // emptied after the login.
        DM()->DeleteData<MessageCheckStatusData>();
        Pending({});
        updates.clear();
    }
    // Dereferences the record without a check, so a TutorialStatusData has to be stored before
    // this is called.
    static std::vector<int> PendingNow() { return DM()->GetData<TutorialStatusData>()->status; }
    // Moves the server clock while keeping the player, unlike NewPlayer; tests use it to let an
    // absence run out.
    static void SetServerTime(const std::string& text) {
        server->Control({{"settings", {{"server_date_time", text}}}});
    }

    bool lastError = false;
    // Runs the story flow to its end; the rows the caller got, or null when it was not called
    // or was told of a failure (lastError).
    ReceiveList<StoryFinishData> FinishStory(int story_id, bool* called = nullptr) {
        // The callback fills these locals during Settle. A null result alone does not tell a
        // failure from a callback that never ran; the called argument separates the two.
        ReceiveList<StoryFinishData> got;
        bool done = false;
        Connections().RequestStoryFinish(story_id, [&](ReceiveList<StoryFinishData> rows, bool isError) {
            lastError = isError;
            done = true;
            got = rows;
        });
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(Settle());
        if (called) *called = done;
        return got;
    }
    static std::shared_ptr<CharacterList> StoredCat(int id) {
        return DM()->GetDataFromList<CharacterList>([id](const CharacterList& c) { return c.master_id == id; });
    }
    // The start is clamped to the number of batches: with first 2 and a single batch the result is
    // empty, so a test fails on the comparison instead of forming an iterator past the end.
    static std::vector<Commands> BatchesSince(size_t first) {
        auto all = Batches();
        return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
    }
};

// Step 3 travels in the first package and step 4 in the second, each only if it is pending when
// that package is built. With {3, 4} pending and step 4 confirmed, both packages carry a step, the
// list ends empty and one tutorial event is announced.
TEST_F(ConnectionsStoryTest, TheStoryFlowReportsTheStepsPendingWhenEachPackageIsBuilt) {
    struct Row {
        const char* name;
        int story_id;
        std::vector<int> pending;
        bool step4Answer;  // what the server says to the step-4 report
        Commands first, second;
        std::vector<int> pendingAfter;
        // True means user_tutorial_status is announced exactly once, false means not at all.
        bool tutorialEvent;
    };
    const Commands refresh = {"character_list", "present_count", "stage_list", "user_info"};
    // Takes the list by value, so refresh itself stays unchanged for the rows that use it without
    // a step.
    auto withStep = [&](Commands c) {
        c.insert(c.begin(), "user_tutorial_progress");
        return c;
    };
    // Reporting step 3 alone leaves it in the list, as the second row shows. Only a confirmed step
    // 4 shortens the list: {3, 4} becomes empty and {4, 6} becomes {6}. A refusal leaves {3, 4}
    // whole even though step 3 was already sent.
    const std::vector<Row> rows = {
        {"story 0 sends no step", 0, {3, 4}, true, {"story_finish", "task_list"}, refresh, {3, 4}, false},
        {"only the task step pending", 1, {3}, true, {"story_finish", "user_tutorial_progress", "task_list"}, refresh, {3}, false},
        {"both pending, step 4 confirmed", 1, {3, 4}, true, {"story_finish", "user_tutorial_progress", "task_list"},
         withStep(refresh), {}, true},
        {"step 4 confirmed drops 3 unreported", 1, {4, 6}, true, {"story_finish", "task_list"}, withStep(refresh), {6}, true},
        {"step 4 refused keeps the list", 1, {3, 4}, false, {"story_finish", "user_tutorial_progress", "task_list"},
         withStep(refresh), {3, 4}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before Pending, since NewPlayer empties the pending steps, and before the
        // answer set below, since it resets the server.
        NewPlayer();
        Pending(row.pending);
        // The override is tied to stage_list, a command of the second package, so it decides the
        // answer to the step 4 report and leaves the step 3 report in the first package alone.
        server->Control({{"command", "stage_list"}, {"api_return", {{"user_tutorial_progress", row.step4Answer}}}});
        bool called = false;
        ASSERT_TRUE(FinishStory(row.story_id, &called));
        EXPECT_TRUE(called);
        // The first two batches come from NewPlayer, so the story's packages are numbers 2 and 3
        // here and in the log below. The comparison covers command order and also fails on a third
        // package.
        EXPECT_EQ(BatchesSince(2), (std::vector<Commands>{row.first, row.second}));
        auto log = server->RequestsTo("/v12/");
        EXPECT_EQ(log[2]["params"]["story_finish"], (nlohmann::json{{"story_id", row.story_id}}));
        // Rows without a step skip this check. Indexing a missing key of a non-const json would
        // insert a null, and the comparison would then fail for rows that are right.
        if (log[2]["params"].contains("user_tutorial_progress")) {
            EXPECT_EQ(log[2]["params"]["user_tutorial_progress"]["tutorial_id"], 3);
        }
        if (log[3]["params"].contains("user_tutorial_progress")) {
            EXPECT_EQ(log[3]["params"]["user_tutorial_progress"]["tutorial_id"], 4);
        }
        EXPECT_EQ(PendingNow(), row.pendingAfter);
        EXPECT_EQ(std::count(updates.begin(), updates.end(), ApiDefine::user_tutorial_status), row.tutorialEvent ? 1 : 0);
    }
}

TEST_F(ConnectionsStoryTest, TheCallerGetsTheRowsAfterEverythingAStoryChangesIsStored) {
    NewPlayer();
    // Chibi's meeting story (not a main story) brings her, far away for a while.
    std::shared_ptr<CharacterList> chibi;
    int storedStage = -1;
    // Calls Connections directly instead of FinishStory, because the stores have to be read inside
    // the callback; reading them after Settle would not show that they were filled before the
    // caller was told.
    Connections().RequestStoryFinish(1050, [&](ReceiveList<StoryFinishData> rows, bool isError) {
        EXPECT_FALSE(isError);
        // Inside a lambda this ASSERT ends only the lambda. The cat pointer then stays null, and
        // the ASSERT on it after Settle stops the test.
        ASSERT_TRUE(rows && rows->size() == 1);
        EXPECT_TRUE(rows->at(0)->is_character);
        ASSERT_EQ(rows->at(0)->reward_list.size(), 1u);
        EXPECT_EQ(rows->at(0)->reward_list[0].obj_kind, 200);
        EXPECT_EQ(rows->at(0)->reward_list[0].obj_id, 5);
        chibi = StoredCat(5);
        storedStage = DM()->MainStageData ? DM()->MainStageData->stage_id : -1;
    });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(chibi);
    EXPECT_EQ(chibi->status, 3);
    // One hour after the 12:00:00 that NewPlayer sets.
    EXPECT_EQ(chibi->appear_end, "2019-05-01 13:00:00");
    EXPECT_EQ(storedStage, 1);
    EXPECT_TRUE(DM()->IsDataExist<PresentCount>());
    EXPECT_TRUE(DM()->IsListExist<TaskListData>());
    const std::vector<ApiDefine> announced = {ApiDefine::task_list, ApiDefine::character_list, ApiDefine::present_count,
                                              ApiDefine::stage_list, ApiDefine::user_info};
    // The first package announces the task list, then the second announces its four refreshes in
    // command order. Comparing the whole list also shows that story_finish has no announcement of
    // its own.
    EXPECT_EQ(updates, announced);

    // A stage list without a main stage leaves an empty record, not none.
    nlohmann::json catStage = {{"category", 2}, {"event_id", 1}, {"stage_id", 1}, {"tareget_score", 5}};
    // The answer holds a single category 2 row, which lands in SuddenStageData. The main stage
    // with id 1, stored by the story before, must not survive, hence the expected id 0 below.
    nlohmann::json answer = nlohmann::json::object();
    answer["stage_list"] = nlohmann::json::array({catStage});
    server->Control({{"command", "stage_list"}, {"api_return", answer}});
    FinishStory(1);
    ASSERT_TRUE(DM()->MainStageData);
    EXPECT_EQ(DM()->MainStageData->stage_id, 0);
    ASSERT_EQ(DM()->SuddenStageData.size(), 1u);
    EXPECT_EQ(DM()->SuddenStageData[0]->tareget_score, 5);
    // The main story finished the first task.
    EXPECT_EQ(User()->task_id, 1);
}

// The third package depends on two things: the task reached and the bottle state already stored.
// The test crosses the threshold with story 10, then varies the stored state with stories 11 and
// 12.
TEST_F(ConnectionsStoryTest, TheBottleStateIsFetchedOnceBottleMailOpensWithoutAKnownState) {
    NewPlayer();
    // Stories 1 to 9 leave the player below task 10: bottle mail stays shut.
    for (int story = 1; story <= 9; ++story) FinishStory(story);
    EXPECT_FALSE(Sent("message_check_status"));
    EXPECT_EQ(User()->task_id, 9);

    // Story 10 reaches task 10: the state is fetched before the caller hears back.
    bool stateBeforeCallback = false;
    // The flag is taken inside the callback, so it is true only if the flow waited for the extra
    // package before answering.
    Connections().RequestStoryFinish(10, [&](ReceiveList<StoryFinishData>, bool) {
        stateBeforeCallback = DM()->IsDataExist<MessageCheckStatusData>();
    });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(stateBeforeCallback);
    EXPECT_EQ(Batches().back(), (Commands{"message_check_status"}));
    EXPECT_EQ(DM()->StatusBottleMail(), BottleMailStatus::Unread);

    // A known state is not asked again; CantGet counts as unknown.
    const size_t before = Batches().size();
    FinishStory(11);
    // Two packages only, as the state fetched after story 10 is still stored. Story 12 then adds
    // two more and the state request, which makes the before + 5 checked below.
    EXPECT_EQ(Batches().size(), before + 2);
    // Overwrites the stored state by hand with 3, so a record exists and yet has to be fetched
    // again.
    auto cantGet = std::make_shared<MessageCheckStatusData>();
    cantGet->message_check_status = 3;
    DM()->SetData<MessageCheckStatusData>(cantGet);
    bool called = false;
    FinishStory(12, &called);
    EXPECT_TRUE(called);
    EXPECT_EQ(Batches().size(), before + 5);
    EXPECT_EQ(Batches().back(), (Commands{"message_check_status"}));
}

// Each marker is a command from a different package, so the three passes break the flow at its
// first, second and third step.
TEST_F(ConnectionsStoryTest, AFailureInAnyPackageEndsTheStoryFlowAndTellsTheCaller) {
    // Without master data bottle mail counts as open, so the flow has all three packages.
    for (const char* marker : {"story_finish", "stage_list", "message_check_status"}) {
        SCOPED_TRACE(marker);
        NewPlayer(false);
        ResetScene();
        // Has to follow NewPlayer, whose own requests would otherwise run with the failure already
        // set up.
        FailNext(30001, marker);
        bool called = false;
        FinishStory(1, &called);
        // The island's chain goes on after a failed report, so the caller hears of it.
        EXPECT_TRUE(called);
        EXPECT_FALSE(WentToTitle());
        // What earlier packages stored stays.
        EXPECT_EQ(DM()->IsListExist<TaskListData>(), std::string(marker) != "story_finish");
        // No pass leaves a bottle state: the first two end before the third package, and in the
        // last that package itself fails.
        EXPECT_EQ(DM()->IsDataExist<MessageCheckStatusData>(), false);
    }
}

TEST_F(ConnectionsStoryTest, TaskProgressAndTheRewardsOfCatsThatCameBack) {
    NewPlayer();
    // Miké's first story sends her on an hour's adventure.
    FinishStory(1011);
    ASSERT_TRUE(StoredCat(1));
    EXPECT_EQ(StoredCat(1)->status, 2);
    // Both start values are the opposite of what is expected, so a callback that never runs fails
    // the checks below.
    int finished = -1;
    bool error = true;
    Connections().GetTaskFinished(2, 1, [&](int task, bool isError) {
        finished = task;
        error = isError;
    });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(error);
    EXPECT_EQ(finished, 1);
    // The two arguments, 2 and 1, travel as category and event_id.
    EXPECT_EQ(Request()["params"]["task_finished"], (nlohmann::json{{"category", 2}, {"event_id", 1}}));

    // One request answers through two callbacks, rewards and cats. The lambda returns nothing, so
    // ASSERT is allowed in it, but a failure there ends only the lambda.
    auto fetch = [&](ReceiveList<RewardInfoData>& rewards, ReceiveList<CharacterList>& cats) {
        Connections().GetPresentCharaReward([&](ReceiveList<RewardInfoData> r, bool e) { EXPECT_FALSE(e); rewards = r; },
                                            [&](ReceiveList<CharacterList> c, bool e) { EXPECT_FALSE(e); cats = c; });
        ASSERT_TRUE(Settle());
    };
    ReceiveList<RewardInfoData> rewards;
    ReceiveList<CharacterList> cats;
    fetch(rewards, cats);
    ASSERT_TRUE(rewards);
    // At 12:00:00 the hour is not over. The answer is an empty list, not null, since null would
    // stand for a failed request.
    EXPECT_TRUE(rewards->empty());

    // Exactly the end of the hour, which already counts as being back.
    SetServerTime("2019-05-01 13:00:00");
    updates.clear();
    fetch(rewards, cats);
    ASSERT_TRUE(rewards && rewards->size() == 1);
    EXPECT_EQ(rewards->at(0)->reward_list.at(0).obj_kind, 210);
    ASSERT_TRUE(cats && cats->size() == 2);  // Mike, back home, and Hachi
    EXPECT_EQ(cats->at(0)->master_id, 1);
    EXPECT_EQ(cats->at(0)->status, 1);
    // The cat rows go to the caller only; the map clock stores them itself.
    EXPECT_EQ(StoredCat(1)->status, 2);
    // No character_list is announced, in line with the stored row that still says 2.
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::task_list, ApiDefine::present_count}));
}

// The rows share one player and one clock and run in order, so the checks after the loop see the
// sum of all four actions.
TEST_F(ConnectionsStoryTest, CatActionsStoreTheirRefreshesAndRetimeTheMapClockWhereTimesChange) {
    NewPlayer();
    FinishStory(1011);  // Miké away on an adventure
    FinishStory(1050);  // Chibi far away
    auto* go = engine::GameObject::Create("Map Camera");
    // The requests reach the clock through MapTimeManager::Instance, so the test first makes sure
    // that this component is the one registered there.
    auto* clock = go->AddComponent<MapTimeManager>();
    clock->Init();
    ASSERT_EQ(MapTimeManager::Instance.get(), clock);

    struct Row {
        const char* name;
        // Wraps requests with different callback types into one form; done gets true only when the
        // request reported no error and gave a good answer.
        std::function<void(std::function<void(bool)> done)> run;
        Commands batch;
        bool retimes;
    };
    const std::vector<Row> rows = {
        {"early return",
         [](auto done) {
             Connections().RequestCharacterReleaseEnd(1, [done](ReceiveList<RewardInfoData> r, bool e) {
                 // The reward comes before the refreshes are stored.
                 EXPECT_EQ(StoredCat(1)->status, 2);
                 done(!e && r && r->size() == 1);
             });
         },
         {"character_release_end", "character_list", "task_list", "present_count", "user_info"}, true},
        {"appearance",
         [](auto done) { Connections().RequestCharacterAppear(5, [done](bool ok, bool e) { done(!e && ok); }); },
         {"character_appear", "character_list", "task_list", "user_info"}, true},
        {"rename",
         [](auto done) { Connections().RequestCharacterRename(5, "ノワール", [done](bool ok, bool e) { done(!e && ok); }); },
         {"character_rename", "character_list", "task_list"}, true},
        {"take along",
         [](auto done) {
             Connections().RequestTakeCatToPuzzle(5, [done](bool ok, bool e) { done(!e && ok); }, CatSnackStatus::IN_ROCK);
         },
         {"character_puzzle", "character_list", "user_info"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set again for each row, because a row that retimes the clock leaves it false and the
        // next row would then prove nothing.
        clock->isBusy = true;
        bool result = false;
        row.run([&](bool ok) { result = ok; });
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(result);
        EXPECT_EQ(Batches().back(), row.batch);
        // Update_AllTimeData releases the clock; without it the clock stays as it was.
        EXPECT_EQ(clock->isBusy, !row.retimes);
    }
    EXPECT_EQ(StoredCat(1)->status, 1);
    // 300 less 30 and 50 leaves 220; taking the cat along as IN_ROCK adds no charge.
    EXPECT_EQ(User()->coin, 300 - 30 - 50);
    EXPECT_EQ(StoredCat(5)->status, 1);
    EXPECT_EQ(StoredCat(5)->name, "ノワール");
    EXPECT_EQ(StoredCat(5)->status_puzzle_chara, 11);
    // With both cats back at status 1 no return is left to wait for, so the clock holds its null
    // time.
    EXPECT_EQ(clock->NextReturnTime, MapTimeManager::nullTime);
    EXPECT_EQ(Request()["params"]["character_puzzle"], (nlohmann::json{{"chara_id", 5}, {"status", 11}}));
}

TEST_F(ConnectionsStoryTest, TakingACatAlongSendsTheStatusNumber) {
    NewPlayer();
    // The wire numbers are not positions in a list: IN_ROCK is 11. The same number must show up in
    // the request and, after the refresh, in the stored cat.
    const std::vector<std::pair<CatSnackStatus, int>> rows = {
        {CatSnackStatus::ONLY_ONCE, 1}, {CatSnackStatus::NONE, 0}, {CatSnackStatus::IN_ROCK, 11}};
    for (auto [status, number] : rows) {
        SCOPED_TRACE(number);
        // No callback is given, so the request also has to work without a caller.
        Connections().RequestTakeCatToPuzzle(1, nullptr, status);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Request()["params"]["character_puzzle"]["status"], number);
        EXPECT_EQ(StoredCat(1)->status_puzzle_chara, number);
    }
    // The treat was paid for; the lock is paid at each puzzle.
    EXPECT_EQ(User()->coin, 300 - 30);
}

TEST_F(ConnectionsStoryTest, DressingHandsOverTheWornSetThenTheCatList) {
    NewPlayer();
    std::vector<std::string> order;
    std::shared_ptr<CharacterEquipData> worn;
    // Two callbacks at two moments: the first hands over the worn set, the second runs once the
    // refreshed cat list is stored. NewPlayer stores no cat list, so "cats stored" can only come
    // from this request.
    Connections().RequestCharacterEquip(
        1, 2,
        [&](std::shared_ptr<CharacterEquipData> d, bool e) {
            EXPECT_FALSE(e);
            worn = d;
            order.push_back("equip");
        },
        [&] { order.push_back(DM()->IsListExist<CharacterList>() ? "cats stored" : "cats missing"); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(order, (std::vector<std::string>{"equip", "cats stored"}));
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->master_id, 1);
    EXPECT_EQ(worn->face_id, 2);
    EXPECT_EQ(worn->GetEquipmentID(EquipmentKind::Face), 2);
    EXPECT_EQ(Request()["params"]["character_equip"], (nlohmann::json{{"chara_id", 1}, {"equipment_id", 2}}));
    auto item = DM()->GetDataFromList<CharacterEquipListData>([](const CharacterEquipListData& r) { return r.equipment_id == 2; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->status, 2);
    // The bonus follows the worn item: 100 with it on, and 0 again after the removal below.
    EXPECT_EQ(CharacterList::ValueAddEquipBonus(1), 100);

    updates.clear();
    Connections().RequestCharacterEquipRemove(1, 2, [&](std::shared_ptr<CharacterEquipData> d, bool e) {
        EXPECT_FALSE(e);
        worn = d;
    });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(worn);
    // A face_id of 0 means nothing is worn there.
    EXPECT_EQ(worn->face_id, 0);
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::character_equip_list}));
    EXPECT_EQ(CharacterList::ValueAddEquipBonus(1), 0);
}

// The stored user's favorite_id changes, yet listeners hear character_set_favorite and not
// user_info. Story 1050 comes first to bring cat 5, and its announcements are cleared before the
// request.
TEST_F(ConnectionsStoryTest, TheFavouriteIsAnnouncedUnderItsOwnTag) {
    NewPlayer();
    FinishStory(1050);
    updates.clear();
    bool called = false;
    Connections().RequestCharacterSetFavorite(5, [&] { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(called);
    EXPECT_EQ(User()->favorite_id, 5);
    EXPECT_EQ(updates, (std::vector<ApiDefine>{ApiDefine::character_set_favorite}));
}

TEST_F(ConnectionsStoryTest, AFailedCatRequestGivesFailureValuesAndStoresNothing) {
    NewPlayer();
    auto before = DM()->GetData<UserInfo>();
    int failures = 0;
    bool unexpected = false;
    // Four requests are queued before the first Settle. Each callback adds 1 only when the error
    // flag and the failure value come together, so an error with a good value would not be
    // counted.
    Connections().RequestCharacterAppear(1, [&](bool ok, bool e) { failures += e && !ok; });
    Connections().RequestCharacterEquip(
        1, 2, [&](std::shared_ptr<CharacterEquipData> d, bool e) { failures += e && !d; }, [&] { unexpected = true; });
    Connections().RequestCharacterSetFavorite(1, [&] { unexpected = true; });
    Connections().RequestCharacterReleaseEnd(1, [&](ReceiveList<RewardInfoData> r, bool e) { failures += e && !r; });
    // Set before Settle lets the queue run, with times 4 to cover all four requests.
    server->Control({{"error_code", 30001}, {"retry", 2}, {"times", 4}});
    ASSERT_TRUE(Settle());
    // Three, not four: the favourite's callback has no error parameter and must stay silent, as
    // must the second callback of the dressing request.
    EXPECT_EQ(failures, 3);
    EXPECT_FALSE(unexpected);
    // Compares pointers, so replacing the record with an equal one would fail too.
    EXPECT_EQ(DM()->GetData<UserInfo>(), before);
    EXPECT_FALSE(DM()->IsListExist<CharacterList>());
    EXPECT_TRUE(updates.empty());
}

}  // namespace
