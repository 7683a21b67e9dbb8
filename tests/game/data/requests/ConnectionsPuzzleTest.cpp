// The puzzle requests against the fake server, and the hand-over record's arithmetic.
#include "engine/core/Settings.h"
#include "engine/text/NumberFormat.h"
#include "game/data/master/MasterStage.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/PuzzleContinue.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/requests/Puzzle_Shuffle.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/meta/PresentCount.h"
#include "game/puzzle/PuzzleTester.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

using LumoraProject::Item;

// Tests here either drive the requests against the server or feed a MapToPuzzleData by hand. The
// requests do not update that record themselves: a test passes the answers on to it with
// OnPuzzleContinue or OnPuzzleShuffleBuy.
class ConnectionsPuzzleTest : public ServerTest {
protected:
    static StageList Stage(int category, int event_id, int stage_id) {
        StageList s;
        s.category = category;
        s.event_id = event_id;
        s.stage_id = stage_id;
        return s;
    }
    // Gives null if the start failed. The wait for done is followed by Settle because the item
    // list and the user record are stored after the callback; without it a test could read old
    // values.
    std::shared_ptr<PuzzleStart> Start(const StageList& stage, std::vector<Item> items = {}, int hearts = 1) {
        std::shared_ptr<PuzzleStart> got;
        bool done = false;
        Connections().PuzzleStart(stage, items, [&](std::shared_ptr<PuzzleStart> p, bool e) {
            done = true;
            if (!e) got = p;
        }, hearts);
        EXPECT_TRUE(RunUntil([&] { return done; }));
        Settle();
        return got;
    }
    // Tells whether an item list is stored, not how many items there are: 0 if one exists and -1
    // if none does.
    int ItemCountOrNone() { return DM()->IsListExist<PlayerItem>() ? 0 : -1; }
};

// The bonus exists twice: as one float, and as whole percentages for each part with their sum. The
// two may differ, because each part is rounded before it is added.
TEST_F(ConnectionsPuzzleTest, TheCatBonusInSinglePrecisionWithHalvesToEven) {
    struct Row {
        int rate, level, mood, equip, heart;
        float bouns;
        int byLevel, byMood, byEquip, byHeart, total;
    };
    // In the last row the rates are in ten-thousandths: level 100 x 3 gives 3 percent, mood 500
    // gives 5, equip 250 is 2.5 and goes to 2, heart 150 is 1.5 and also goes to 2. The total is 3
    // + 5 + 2 + 2 = 12. In the second row the float is 0.05 but the total is 4.
    const std::vector<Row> rows = {
        {100, 2, 500, 0, 0, 0.07f, 2, 5, 0, 0, 7},
        {250, 2, 0, 0, 0, 0.05f, 4, 0, 0, 0, 4},      // 2.5 goes to 2, twice
        {350, 1, 0, 0, 0, 0.035f, 4, 0, 0, 0, 4},     // 3.5 goes to 4
        {100, 0, 0, 0, 0, 0.0f, 0, 0, 0, 0, 0},       // a level-1 cat earns no level part
        {100, 3, 500, 250, 150, 0.12f, 3, 5, 2, 2, 12},
    };
    for (const auto& r : rows) {
        MapToPuzzleData m;
        m.SetCatScoreBonus(r.rate, r.level, r.mood, r.equip, r.heart);
        // The grouping follows the order of the calculation under test, from the level part
        // outwards. Float addition depends on its order, and the result is compared for exact
        // equality, so regrouping the terms could break the test.
        const float expected = static_cast<float>(r.heart) * 0.0001f +
                               (static_cast<float>(r.equip) * 0.0001f +
                                (static_cast<float>(r.mood) * 0.0001f +
                                 static_cast<float>(r.rate) * 0.0001f * static_cast<float>(r.level)));
        EXPECT_EQ(m.CatScoreBouns, expected) << r.rate << "/" << r.level;
        // The hand-written value backs up the exact comparison, which would not notice a mistake
        // shared by both formulas.
        EXPECT_NEAR(m.CatScoreBouns, r.bouns, 1e-6f);
        EXPECT_EQ(m.CatScoreBonusIntByLevel, r.byLevel);
        EXPECT_EQ(m.CatScoreBonusIntByMood, r.byMood);
        EXPECT_EQ(m.CatScoreBonusIntByEquip, r.byEquip);
        EXPECT_EQ(m.CatScoreBonusIntByHeart, r.byHeart);
        EXPECT_EQ(m.CatScoreBounsInt, r.total);
    }
}

// Fills a start answer step by step and reads it back through the hand-over record, so each check
// depends on the fields set just above it.
TEST_F(ConnectionsPuzzleTest, TheHandOverRecordReadsTheOffers) {
    auto start = std::make_shared<PuzzleStart>();
    EXPECT_EQ(MapToPuzzleData::GetContinueCoin(start), -1);
    start->continue_object = std::make_shared<PuzzleStart::ContinueObject>();
    start->continue_object->obj.push_back({110, 1, 30});
    EXPECT_EQ(MapToPuzzleData::GetContinueCoin(start), -1);  // paid in stars: no continue
    // Only the kind changes, so the price of 30 was there before and was held back because of the
    // kind.
    start->continue_object->obj[0].obj_kind = 120;
    EXPECT_EQ(MapToPuzzleData::GetContinueCoin(start), 30);

    start->stage = std::make_shared<PuzzleStart::Stage>();
    start->continue_object->recovery_time_value = 10;
    start->continue_object->recovery_turn_value = 5;
    MapToPuzzleData m;
    // A leftover value that has to be replaced. With 10 for time and 5 for turns both on offer,
    // the time value is taken; the continue further down sets just the turn value and gives 5.
    m.ContinueAddValue = 99;
    m.SetPuzzleStartData(start, nullptr, false, 0, SmallEventType::None, 0, 1);
    EXPECT_EQ(m.ContinueAddValue, 10);
    EXPECT_TRUE(m.PresentList.empty());
    EXPECT_EQ(m.GetCatID(), -1);
    EXPECT_EQ(m.GetFirstRewardCoin(), 10);
    EXPECT_EQ(m.MiddleEventType(), MiddleEventType::None);
    // Added to the start answer after it was handed over, and yet m sees it: the record shares the
    // object instead of copying it, and works out the event type on each call.
    start->event_info = std::make_shared<PuzzleStart::EventInfo>();
    start->event_info->type = 31;
    EXPECT_EQ(m.MiddleEventType(), MiddleEventType::RankingTotal);
    // Type 31 counts as a ranking, while 20 falls back to None just like a missing event.
    start->event_info->type = 20;
    EXPECT_EQ(m.MiddleEventType(), MiddleEventType::None);

    PuzzleContinue pc;
    pc.recovery_turn_value = 5;
    engine::LogCapture log;
    // A marker for the incomplete answer below. Without a price object the added turns are still
    // taken over, but the price keeps its 100 and the problem is logged.
    m.ContinueCoin = 100;
    m.OnPuzzleContinue(pc);
    EXPECT_EQ(m.ContinueAddValue, 5);
    EXPECT_EQ(m.ContinueCoin, 100);
    EXPECT_TRUE(log.Contains("PuzzleContinue error continue_object.obj == null ..."));

    MapToPuzzleData test;
    test.SetTestStageID(7, false);
    EXPECT_EQ(test.SelectedStageID(), 7);
    EXPECT_EQ(test.PCategory(), PuzzleCategory::MainPuzzle);
    // The second call runs with a PuzzleTester in the scene and asks for the hard mode, so the
    // component has to exist before SetTestStageID is called.
    auto* go = engine::GameObject::Create("PuzzleTester");
    go->AddComponent<PuzzleTester>();
    test.SetTestStageID(8, true);
    EXPECT_TRUE(test.IsHardMode());
    EXPECT_TRUE(test.PuzzleStartData->myIsOrvaneEvent);

    // A cat in a good mood earns the mood bonus only at exactly 10.
    PuzzleStart::Chara cat;
    cat.bonus_level = 9;
    EXPECT_EQ(cat.ValueAddBonus(), 0);
    EXPECT_EQ(cat.ValueAddEquipBonus(), 0);  // no cat list stored
}

// Follows the heart count closely: it is lowered locally during the call itself, then overwritten
// by the server's record once the answer is stored.
TEST_F(ConnectionsPuzzleTest, PuzzleStartSendsItsItemsAndTokenAndTakesAHeartFirst) {
    SignUpAndLoadUser();
    std::vector<std::string> events;
    // The hook is static and captures a local vector, so it has to be cleared at the end of the
    // test; a later event would otherwise write to a vector that no longer exists.
    Connections::LogAnalyticsEvent = [&](const std::string& e) { events.push_back(e); };
    bool done = false;
    std::shared_ptr<PuzzleStart> got;
    Connections().PuzzleStart(Stage(1, 0, 1), {Item::ColorBombDeploy, Item::Shovel},
                              [&](std::shared_ptr<PuzzleStart> p, bool e) {
                                  // The answer's items and user record are stored after this.
                                  EXPECT_EQ(ItemCountOrNone(), -1);
                                  got = e ? nullptr : p;
                                  done = true;
                              },
                              1);
    EXPECT_EQ(DM()->GetData<UserInfo>()->heart, 4);  // before anything was sent
    // The callback comes first and the storing after it. The item and heart checks below therefore
    // need the Settle on the next line as well.
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->stage->stage_id, 1);
    EXPECT_EQ(MapToPuzzleData::GetContinueCoin(got), 100);

    auto start = LastParams("puzzle_start");
    EXPECT_EQ(start["category"], 1);
    EXPECT_EQ(start["heart_num"], 1);
    const std::string token = start["hash"];
    // Only the beginning of the token is compared, with the text from the settings. The length is
    // checked first, because an empty prefix would match any token.
    const std::string prefix = engine::Settings::GetString("requestTokens.hash");
    ASSERT_EQ(prefix.size(), 7u);
    EXPECT_TRUE(token.starts_with(prefix));
    // All four item ids are sent, with 1 for the chosen ones and 0 for the rest. ColorBombDeploy
    // appears as 2 and Shovel as 4, and the same numbers end the analytics events.
    EXPECT_EQ(LastParams("item_use_multi").dump(), R"({"item_list":{"1":0,"2":1,"3":0,"4":1}})");
    EXPECT_EQ(events, (std::vector<std::string>{"start_stage_with_use_item_2", "start_stage_with_use_item_4"}));
    EXPECT_EQ(ItemCount(2), 0);
    EXPECT_EQ(ItemCount(4), 1);
    EXPECT_EQ(DM()->GetData<UserInfo>()->heart, 4);  // the server's count

    // No network: the local count stays; a failed start keeps the heart taken.
    Connections::IsNetworkReachable = [] { return false; };
    FailNext(30004);
    Connections().PuzzleStart(Stage(1, 0, 1), {}, nullptr, 1);
    EXPECT_EQ(DM()->GetData<UserInfo>()->heart, 4);
    ASSERT_TRUE(Settle());
    Connections::IsNetworkReachable = nullptr;
    // The same failing start with the network back: the heart goes from 4 to 3 at the call, and
    // the failure does not return it.
    FailNext(30004);
    Connections().PuzzleStart(Stage(1, 0, 1), {}, nullptr, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(DM()->GetData<UserInfo>()->heart, 3);
    Connections::LogAnalyticsEvent = nullptr;
}

// One package reports the result, moves the tutorial on and fetches the data for the next stage.
// The test reads both what was sent and what was stored from the answer.
TEST_F(ConnectionsPuzzleTest, PuzzleFinishSendsTheStatisticsAndTheNextStageFollows) {
    SignUpAndLoadUser();
    auto status = std::make_shared<TutorialStatusData>();
    // Tutorial 2 is pending, which makes the finish carry a tutorial step. Afterwards 2 is gone
    // and 5 remains.
    status->status = {2, 5};
    DM()->SetData<TutorialStatusData>(status);
    ASSERT_TRUE(Start(Stage(1, 0, 1)));
    // Read after the start, so that the difference below contains nothing but the coins earned by
    // finishing.
    const int coinsBefore = DM()->GetData<UserInfo>()->coin;
    bool called = false;
    Connections().PuzzleFinish(1, 0, 1, 1, 12345, 3, 0, 0, {0, 1, 0, 2}, {5, 0, 3, 0, 0, 9}, {1, 0, 0, 0, 0, 0, 0, 0, 4},
                               [&] {
                                   called = true;
                                   // The stage list of before the finish.
                                   EXPECT_FALSE(DM()->IsListExist<StageList>());
                               });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(called);
    auto finish = LastParams("puzzle_finish");
    // The item and colour counts go out in the order given. The piece types are passed as nine
    // numbers and filled up with zeros to fourteen.
    EXPECT_EQ(finish["item"].dump(), "[0,1,0,2]");
    EXPECT_EQ(finish["piece"]["color"].dump(), "[5,0,3,0,0,9]");
    EXPECT_EQ(finish["piece"]["type"].dump(), "[1,0,0,0,0,0,0,0,4,0,0,0,0,0]");  // 14, zeros included
    EXPECT_EQ(finish["score"], 12345);
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{"puzzle_finish", "user_tutorial_progress", "character_list",
                                                          "user_info", "stage_list"}));
    EXPECT_EQ(DM()->GetData<TutorialStatusData>()->status, std::vector<int>{5});
    auto answer = DM()->GetData<PuzzleFinish>();
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->next_stage);
    EXPECT_EQ(answer->next_stage->stage_id, 2);
    EXPECT_EQ(DM()->GetData<UserInfo>()->stage_id, 2);
    EXPECT_EQ(DM()->GetData<UserInfo>()->coin, coinsBefore + 110 + 10);  // the stage's coins and the first clear
    auto stages = DM()->GetDataList<StageList>();
    EXPECT_EQ(stages->at(0)->stage_id, 2);

    // An event stage, or with the tutorial done, sends no tutorial step.
    ASSERT_TRUE(Start(Stage(1, 0, 2)));
    Connections().PuzzleFinish(1, 0, 2, 1, 100, 0, 0, 0, {}, {}, {}, nullptr);
    ASSERT_TRUE(Settle());
    // Four commands instead of five: user_tutorial_progress is gone because tutorial 2 is no
    // longer pending. The call also shows that empty statistics and a null callback are accepted.
    EXPECT_EQ(Batches().back().size(), 4u);
}

// A failed finish is harder than a failed start: the player is sent to the title, the caller hears
// nothing and no result is stored.
TEST_F(ConnectionsPuzzleTest, AFailedFinishReturnsToTheTitleWithoutCallingBack) {
    SignUpAndLoadUser();
    ASSERT_TRUE(Start(Stage(1, 0, 1)));
    // Scene and prompts are reset after the successful start, so that the checks below see only
    // what the finish caused.
    ResetScene();
    prompts.clear();
    FailNext(30005);
    bool called = false;
    Connections().PuzzleFinish(1, 0, 1, 1, 10, 0, 0, 0, {}, {}, {}, [&] { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
    EXPECT_FALSE(DM()->IsDataExist<PuzzleFinish>());
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1].prompt.title, "通信失敗");
    EXPECT_TRUE(WentToTitle());
}

// Three purchases are made one after another and each balance is compared with the first: 100 for
// the continue, 50 for the shuffle and 50 for the score reset, so 100, 150 and 200 less.
TEST_F(ConnectionsPuzzleTest, ContinueShuffleAndScoreResetPayInCoins) {
    SignUpAndLoadUser();
    auto start = Start(Stage(1, 0, 1));
    ASSERT_TRUE(start);
    MapToPuzzleData m;
    m.SetPuzzleStartData(start, nullptr, false, 0, SmallEventType::None, 0, 1);
    const int coins = DM()->GetData<UserInfo>()->coin;

    std::shared_ptr<PuzzleContinue> cont;
    Connections().PuzzleContinue(*m.GetStageList(), 0, [&](std::shared_ptr<PuzzleContinue> c, bool e) {
        if (!e) cont = c;
    });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(cont);
    // The request delivers the answer and the test passes it on; without this call the record
    // would keep the offer from the start.
    m.OnPuzzleContinue(*cont);
    EXPECT_EQ(m.ContinueAddValue, 5);
    EXPECT_EQ(m.ContinueCoin, 100);
    EXPECT_EQ(DM()->GetData<UserInfo>()->coin, coins - 100);
    // Continuing has its own prefix in the settings, separate from the one used for starting.
    const std::string token = LastParams("puzzle_continue")["continue_hash"];
    EXPECT_TRUE(token.starts_with(engine::Settings::GetString("requestTokens.continue_hash")));

    std::shared_ptr<Puzzle_Shuffle> shuffle;
    // The count of shuffles so far comes from the record, and OnPuzzleShuffleBuy takes the new one
    // from the answer. Leaving that call out would send an old count with the next purchase.
    Connections().PuzzleShuffle(*m.GetStageList(), m.ShuffleObject->shuffle_count,
                                [&](std::shared_ptr<Puzzle_Shuffle> s, bool e) {
                                    if (!e) shuffle = s;
                                });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(shuffle);
    m.OnPuzzleShuffleBuy(*shuffle);
    EXPECT_EQ(m.ShuffleObject->shuffle_count, 2);
    EXPECT_EQ(DM()->GetData<UserInfo>()->coin, coins - 150);

    std::shared_ptr<StageList> reset;
    Connections().RequestScoreReset(Stage(2, 0, 1), [&](std::shared_ptr<StageList> s, bool) { reset = s; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->tareget_score, 1000);
    // The reset also brings the number of waiting presents, which is stored along with the new
    // coin number.
    EXPECT_EQ(DM()->GetData<PresentCount>()->count, 1);
    EXPECT_EQ(DM()->GetData<UserInfo>()->coin, coins - 200);
}

// Using an item and buying one both end with a new item list from the server, so the counts are
// read from the stored list after each request.
TEST_F(ConnectionsPuzzleTest, ScoopAndItemPurchases) {
    SignUpAndLoadUser();
    bool used = false;
    Connections().UseItemInPuzzle([&] { used = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(used);
    // UseItemInPuzzle takes no item from the caller: it sends id 4, the same number that stands
    // for Shovel in a puzzle start, and a single piece.
    EXPECT_EQ(LastParams("item_use").dump(), R"({"item_id":4,"num":1})");
    EXPECT_EQ(ItemCount(4), 1);

    // A failed scoop stores nothing and never calls back.
    DM()->DeleteList<PlayerItem>();
    server->Control({{"retry", 4}});
    used = false;
    Connections().UseItemInPuzzle([&] { used = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(used);
    EXPECT_FALSE(DM()->IsListExist<PlayerItem>());

    bool bought = false;
    // Both values go into one flag: bought becomes true only if the server agreed and no error was
    // reported.
    Connections().BuyItem(Item::ColorBombDeploy, [&](bool ok, bool e) { bought = ok && !e; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(bought);
    EXPECT_EQ(LastParams("payment_item").dump(), R"({"shop_item_id":2})");
    EXPECT_EQ(ItemCount(2), 2);
    // The account starts with 300 coins and the item costs 80, which leaves 220. Item list and
    // user record are both up to date once the request has settled.
    EXPECT_EQ(DM()->GetData<UserInfo>()->coin, 300 - 80);
}

}  // namespace
