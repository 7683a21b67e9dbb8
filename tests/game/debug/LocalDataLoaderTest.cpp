// The offline data source: what Load leaves in the data store, the offline finish
// record, the test stamp card, and the two switches the store's questions read.
#include "engine/core/Settings.h"
#include "game/data/master/MasterArea.h"
#include "game/data/master/MasterTask.h"
#include "game/data/requests/GoodsData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/RankingSetEventData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/DataTableUtil.h"
#include "game/debug/LocalDataLoader.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/util/DateUtils.h"
#include "game/framework/util/Helper.h"
#include "game/island/CatData.h"
#include "game/island/CharacterList.h"
#include "game/meta/EventInfoData.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/LoginBonusStampData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/PresentListData.h"
#include "game/meta/PresentReceiveData.h"
#include "game/meta/TaskListData.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The update counter is static because the listener is a static function. It is not reset by the
// fixture, so a test that reads it has to zero it first.
class LocalDataLoaderTest : public HeadlessTest {
protected:
    // The store initialised for the Local server type with a seeded loader, which Init
    // finds on the store's object and asks to Load.
    LocalDataLoader* InitLocal(std::uint32_t seed = 1) {
        DataManager* dm = DataManager::Instance();
        auto* loader = dm->gameObject()->AddComponent<LocalDataLoader>();
        // The seed must be set between AddComponent and Init, because Init runs Load and the
        // sample is drawn there. The default of 1 keeps the tests repeatable; a test that wants
        // the randomSeed setting to decide passes 0.
        loader->RandomSeed = seed;
        dm->Init();
        return loader;
    }
    static DataManager* DM() { return DataManager::Instance(); }
    // Only the number of events matters here, so the arguments are ignored.
    static void OnUpdate(const DataUpdateEventArgs&) { ++updates; }
    static inline int updates = 0;
};

// Offline the task list reads like the game's: each main task is titled as the task master
// titles the main task of the same number.
TEST_F(LocalDataLoaderTest, OfflineMainTasksAreTitledLikeTheMastersTaskOfTheSameNumber) {
    InitLocal();
    // GetDataList returns a copy of the list, so these remain the tasks that Load stored, whatever
    // LoadMasterData puts into the store afterwards.
    const auto tasks = DM()->GetDataList<TaskListData>();
    ASSERT_TRUE(tasks);
    ASSERT_TRUE(DM()->LoadMasterData());
    const auto master = DM()->GetDataList<MasterTask>();
    ASSERT_TRUE(master);
    int checked = 0;
    for (const auto& t : *tasks) {
        // Category 1 marks the main tasks; the cat tasks have no counterpart to compare here.
        if (t->category != 1) continue;
        // Both category and number are compared, so a task of another category with the same
        // number cannot be taken for the match.
        auto row = std::find_if(master->begin(), master->end(),
                                [&](const auto& m) { return m->category == 1 && m->task_id == t->task_id; });
        // This has to be an ASSERT, because the next line dereferences the row.
        ASSERT_NE(row, master->end()) << "main task " << t->task_id;
        EXPECT_EQ(t->title, (*row)->title) << "main task " << t->task_id;
        ++checked;
    }
    // Four of the eight sample tasks are main tasks. Without this count the test would also pass
    // if the loop had skipped every task.
    EXPECT_EQ(checked, 4);
}

TEST_F(LocalDataLoaderTest, LoadLogsInAndFillsTheStoreSilently) {
    updates = 0;
    // The listener must be in place before InitLocal, because the loading happens inside Init and
    // any event would be sent there.
    EventManager::Instance()->AddListener(&LocalDataLoaderTest::OnUpdate);
    InitLocal();
    EventManager::Instance()->RemoveListener(&LocalDataLoaderTest::OnUpdate);
    DataManager* dm = DM();
    EXPECT_TRUE(dm->isUseLogin);
    EXPECT_EQ(updates, 0);

    auto user = dm->GetData<UserInfo>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->user_id, 65);
    EXPECT_EQ(user->user_name, "あなた");
    EXPECT_GE(user->heart, 0);
    EXPECT_LE(user->heart, 4);
    EXPECT_GE(user->coin, 1);
    EXPECT_LE(user->coin, 9999);
    auto recovered = DateUtils::GetDateTimeFromString(user->last_heart_recover_date, DateUtils::UNIX_EPOCH);
    const std::int64_t ago = DateUtils::GetElapsedSeconds(recovered, DateUtils::GetCurrentTime(), false);
    // The sample user's last heart recovery lies 1000 seconds before the load. The 10 seconds
    // above that allow for the time that passes between Load and this check.
    EXPECT_GE(ago, 1000);
    EXPECT_LE(ago, 1010);

    EXPECT_EQ(dm->GetDataList<CatData>()->size(), 4u);
    // The size is asserted because the next line reads index 5, the last of the six goods.
    ASSERT_EQ(dm->GetDataList<GoodsData>()->size(), 6u);
    EXPECT_EQ((*dm->GetDataList<GoodsData>())[5]->prise, 1700);

    auto tasks = dm->GetDataList<TaskListData>();
    ASSERT_EQ(tasks->size(), 8u);
    std::vector<int> costs, events;
    for (const auto& t : *tasks) {
        costs.push_back(t->cost);
        events.push_back(t->event_id);
    }
    // The costs alternate because the two kinds of task do: places 0, 2, 4 and 6 cost 1, 1, 2 and
    // 2, while the cat tasks between them cost 0.
    EXPECT_EQ(costs, (std::vector<int>{1, 0, 1, 0, 2, 0, 2, 0}));
    // The cat tasks name cats at home: Hachi's story and a puzzle with Chibi, whose stage
    // is stored with the cat stages.
    EXPECT_EQ(events, (std::vector<int>{1, 6, 1, 5, 1, 6, 1, 5}));
    EXPECT_TRUE((*tasks)[3]->can_progress);
    // A task without a deadline has an empty end date, not a date far in the future.
    EXPECT_TRUE((*tasks)[0]->end_date.empty());
    // Index 1 is the first task that names cat 6, and index 3 the first that names cat 5. The
    // references stay valid because tasks holds the records.
    const TaskListData& story = *(*tasks)[1];
    EXPECT_EQ(story.ActionType(), TypeCatAction::Story);
    EXPECT_EQ(story.story_id, 1061);
    EXPECT_EQ(story.chara_level, 1);
    const TaskListData& puzzle = *(*tasks)[3];
    EXPECT_EQ(puzzle.ActionType(), TypeCatAction::Puzzle);
    EXPECT_EQ(puzzle.payment_type, 3);
    EXPECT_EQ(puzzle.chara_level, 2);
    // The stage for the cat puzzle is kept in a member of the store, not in a typed list, and so
    // is read directly.
    ASSERT_EQ(dm->SuddenStageData.size(), 1u);
    EXPECT_EQ(dm->SuddenStageData[0]->category, 2);
    // The stage and the task are tied together by event_id, which is 5 on both sides; changing one
    // in the sample means changing the other.
    EXPECT_EQ(dm->SuddenStageData[0]->event_id, puzzle.event_id);

    auto cats = dm->GetDataList<CharacterList>();
    ASSERT_EQ(cats->size(), 4u);
    EXPECT_EQ((*cats)[2]->master_id, 1);
    EXPECT_EQ((*cats)[2]->status, 2);
    EXPECT_FALSE((*cats)[2]->release_end.empty());
    EXPECT_EQ((*cats)[3]->level, 15);
    EXPECT_EQ((*cats)[3]->time_schedule, 2);
    // Every sample cat is offered as a partner; the two at home can come along.
    std::vector<int> takeable;
    for (const auto& c : *cats) {
        EXPECT_TRUE(c->is_choise) << c->master_id;
        // Being offered and being able to come along are separate questions: is_choise holds for
        // all four cats, IsTakeCat for two.
        if (c->IsTakeCat()) takeable.push_back(c->master_id);
    }
    EXPECT_EQ(takeable, (std::vector<int>{6, 5}));
    for (const auto& t : *tasks)
        if (t->Category() == TaskType::CatTask) {
            // A cat task names its cat through event_id, which must match a master_id in the cat
            // list. The levels must agree as well: cat 6 is at level 1 for its story and cat 5 at
            // level 2 for its puzzle.
            auto owner = std::find_if(cats->begin(), cats->end(), [&](const auto& c) { return c->master_id == t->event_id; });
            ASSERT_NE(owner, cats->end()) << t->event_id;
            EXPECT_EQ((*owner)->level, t->chara_level) << t->event_id;
        }

    // The presents, their receive results and their count agree.
    auto presents = dm->GetDataList<PresentListData>();
    auto results = dm->GetDataList<PresentReceiveData>();
    ASSERT_EQ(presents->size(), 20u);
    ASSERT_EQ(results->size(), 20u);
    // The count is a record of its own, not derived from the list, so the sample has to keep both
    // at 20.
    EXPECT_EQ(dm->GetData<PresentCount>()->count, 20);
    for (std::size_t i = 0; i < presents->size(); ++i) {
        const PresentListData& p = *(*presents)[i];
        // The ids run without gaps from 708 to 727, and the kinds alternate, 1 at even places and
        // 4 at odd ones.
        EXPECT_EQ(p.id, 708 + static_cast<int>(i));
        EXPECT_EQ(p.kind, i % 2 == 0 ? 1 : 4);
        EXPECT_EQ(p.obj.obj_kind, 110);
        EXPECT_EQ(p.obj.obj_value, 5);
        // Presents and receive results correspond by position: entry i of one list carries the
        // same id and kind as entry i of the other.
        EXPECT_EQ((*results)[i]->id, p.id);
        EXPECT_EQ((*results)[i]->kind, p.kind);
        EXPECT_TRUE((*results)[i]->result);
    }

    // The ranking: the stored user first with rank 1 and 1000, then 99 sample rows.
    auto ranking = dm->GetData<RankingSetEventData>();
    ASSERT_TRUE(ranking && ranking->my);
    EXPECT_EQ(ranking->count, 100);
    ASSERT_EQ(ranking->all.size(), 100u);
    EXPECT_EQ(ranking->my->user_id, user->user_id);
    EXPECT_EQ(ranking->my->crypted_user_id, user->crypted_user_id);
    EXPECT_EQ(ranking->my->name, user->user_name);
    // The user appears twice, once as my and once as the first row of all, and the two must name
    // the same id.
    EXPECT_EQ(ranking->all[0].user_id, ranking->my->user_id);
    EXPECT_EQ(ranking->all[0].rank, 1);
    EXPECT_EQ(ranking->all[0].score, 1000);
    EXPECT_EQ(ranking->all[1].rank, 2);
    // The values fit a score of 1000 minus the rank for the sample rows: rank 2 has 998 and rank
    // 100 has 900. The user's 1000 stays above them.
    EXPECT_EQ(ranking->all[1].score, 998);
    EXPECT_EQ(ranking->all[99].rank, 100);
    EXPECT_EQ(ranking->all[99].score, 900);
    // The loop starts at 1 to leave out the user's own row; a sample row with the same id would
    // put the user in the ranking twice.
    for (std::size_t i = 1; i < ranking->all.size(); ++i) EXPECT_NE(ranking->all[i].user_id, user->user_id) << i;

    EXPECT_TRUE(dm->IsDataExist<LoginBonusData>());
    auto items = dm->GetDataList<PlayerItem>();
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ((*items)[0]->obj_id, 2);
    EXPECT_EQ((*items)[3]->obj_id, 1);
    EXPECT_EQ(dm->GetDataList<MasterArea>()->size(), 20u);
    // The current stage is a member of the store that Load fills as well, here with the first
    // stage of category 1.
    ASSERT_TRUE(dm->MainStageData);
    EXPECT_EQ(dm->MainStageData->category, 1);
    EXPECT_EQ(dm->MainStageData->stage_id, 1);
}

TEST_F(LocalDataLoaderTest, EventListCopiesTheStoredEvents) {
    InitLocal();
    auto details = DM()->GetDataList<EventInfoData>();
    auto list = DM()->GetDataList<EventInfoListData>();
    ASSERT_EQ(details->size(), 2u);
    // Seven entries come from two stored events: one made from the first and six from the second.
    ASSERT_EQ(list->size(), 7u);
    const EventInfoData& a = *(*details)[0];
    const EventInfoData& b = *(*details)[1];
    const EventInfoListData& first = *(*list)[0];
    EXPECT_EQ(first.id, a.id);
    EXPECT_EQ(first.type, a.type);
    EXPECT_EQ(first.name, a.name);
    EXPECT_EQ(first.from_date, a.from_date);
    EXPECT_EQ(first.to_date, a.to_date);
    EXPECT_EQ(first.info_start, a.info_start);
    EXPECT_EQ(first.info_end, a.info_end);
    // EventInfoListData also has fields of its own, such as the banner and the play status, which
    // get sample values beside the copied ones.
    EXPECT_EQ(first.banner, "sample");
    EXPECT_EQ(first.play_status, 1);
    std::vector<int> statuses;
    for (std::size_t i = 1; i < list->size(); ++i) {
        EXPECT_EQ((*list)[i]->type, 0);
        EXPECT_EQ((*list)[i]->cost, 300);
        // The second event has no dates, so what is compared here is an empty string on both
        // sides.
        EXPECT_EQ((*list)[i]->from_date, b.from_date);
        statuses.push_back((*list)[i]->play_status);
    }
    // The six copies differ in their play status, which runs through 2, 0, 3 twice, so each of
    // these states is on show two times.
    EXPECT_EQ(statuses, (std::vector<int>{2, 0, 3, 2, 0, 3}));

    // Event A runs from now for 70 hours; event B has no dates.
    auto from = DateUtils::GetDateTimeFromString(a.from_date, DateUtils::UNIX_EPOCH);
    auto to = DateUtils::GetDateTimeFromString(a.to_date, DateUtils::UNIX_EPOCH);
    auto infoEnd = DateUtils::GetDateTimeFromString(a.info_end, DateUtils::UNIX_EPOCH);
    // 70 hours are 252000 seconds and 100 hours 360000, so the information period goes on for 30
    // hours after the event itself has ended. Measuring from from_date keeps the check independent
    // of the current time.
    EXPECT_EQ(DateUtils::GetElapsedSeconds(from, to, false), 70 * 3600);
    EXPECT_EQ(DateUtils::GetElapsedSeconds(from, infoEnd, false), 100 * 3600);
    EXPECT_TRUE(b.from_date.empty() && b.to_date.empty() && b.info_start.empty() && b.info_end.empty());
    ASSERT_TRUE(b.next_stage);
    EXPECT_EQ(b.next_stage->category, 3);
    EXPECT_EQ(b.next_stage->stage_id, 2);
}

// Event A is drawn as a big event (every stamp reached) or a small one (halfway); the
// seed decides which, so both are reached by trying seeds.
TEST_F(LocalDataLoaderTest, EventAStatesFollowItsType) {
    LocalDataLoader* loader = InitLocal();
    // One reward sheet covers the points from before up to next; isNext marks the sheet the player
    // is working on, and value is the size of its single reward.
    struct Sheet {
        int before, next;
        bool isNext;
        int value;
    };
    struct Expect {
        bool isClear;
        int points;
        std::vector<Sheet> sheets;
    };
    // With 9 points both sheets, 0 to 4 and 4 to 9, are complete, so neither is the next one and
    // the event is clear.
    const Expect big{true, 9, {{0, 4, false, 10}, {4, 9, false, 30}}};
    // With 5 points the first sheet, 0 to 10, is half done and is therefore the next reward; the
    // second starts only at 10.
    const Expect small{false, 5, {{0, 10, true, 10}, {10, 20, false, 30}}};
    // The second event is the same whichever type the first one has: 2 points, halfway through a
    // first sheet that ends at 4.
    const Expect pastB{false, 2, {{0, 4, true, 10}, {4, 9, false, 30}}};
    auto check = [](const EventInfoData& e, const Expect& x) {
        EXPECT_EQ(e.is_clear, x.isClear) << e.type;
        EXPECT_EQ(e.current_reward_point, x.points) << e.type;
        // A failed ASSERT in here leaves only this lambda, not the test. It still keeps the loop
        // from reading past the end of the rewards.
        ASSERT_EQ(e.reward.size(), x.sheets.size());
        for (std::size_t i = 0; i < x.sheets.size(); ++i) {
            const Reward& r = e.reward[i];
            EXPECT_EQ(r.before_reward_point, x.sheets[i].before) << e.type << " sheet " << i;
            EXPECT_EQ(r.next_reward_point, x.sheets[i].next) << e.type << " sheet " << i;
            EXPECT_EQ(r.is_next_reward, x.sheets[i].isNext) << e.type << " sheet " << i;
            ASSERT_EQ(r.next_reward_obj.size(), 1u);
            EXPECT_EQ(r.next_reward_obj[0].obj_kind, 120);
            EXPECT_EQ(r.next_reward_obj[0].obj_id, 2);
            EXPECT_EQ(r.next_reward_obj[0].obj_value, x.sheets[i].value);
        }
    };
    bool seen10 = false, seen20 = false;
    // Stops as soon as both types have been drawn; the limit of 64 seeds ends the search if one of
    // them never turns up, and the check after the loop then fails.
    for (std::uint32_t seed = 1; seed <= 64 && !(seen10 && seen20); ++seed) {
        loader->RandomSeed = seed;
        // Load can be run again on a filled store. It replaces the sample and does not append to
        // it, which the size of 2 below confirms.
        loader->Load();
        auto details = DM()->GetDataList<EventInfoData>();
        ASSERT_EQ(details->size(), 2u);
        // The list in details keeps this record alive, so it still describes the first draw after
        // the second Load further down.
        const EventInfoData& a = *(*details)[0];
        ASSERT_TRUE(a.type == 10 || a.type == 20) << a.type;
        check(a, a.type == 10 ? big : small);
        check(*(*details)[1], pastB);
        (a.type == 10 ? seen10 : seen20) = true;
        // The same seed draws the same sample.
        auto user = DM()->GetData<UserInfo>();
        // The number is copied out before loading again, so that the comparison is between two
        // draws and not of one record with itself.
        const int coin = user->coin;
        loader->Load();
        EXPECT_EQ(DM()->GetData<UserInfo>()->coin, coin);
        EXPECT_EQ((*DM()->GetDataList<EventInfoData>())[0]->type, a.type);
    }
    EXPECT_TRUE(seen10 && seen20);
}

// The command line's --seed reaches the loader as the setting randomSeed: two launches
// with one seed show the same hearts, coins, stars and event, whatever the shared
// source drew before.
TEST_F(LocalDataLoaderTest, ASeededRunDrawsTheSameSample) {
    // Holds plain copies of five drawn values, so a sample can be compared after later loads have
    // replaced the records it came from.
    struct Sample {
        int heart, star, coin, bonus, eventType;
        bool operator==(const Sample&) const = default;
    };
    // The loader gets no seed of its own here, which leaves the choice to the randomSeed setting
    // that launch writes.
    LocalDataLoader* loader = InitLocal(0);
    auto launch = [loader](int seed) {
        // The setting has to be written before Load, since the sample is drawn during that call.
        engine::Settings::Set("randomSeed", seed);
        Helper::RandomRange(0, 1000);  // the shared source has moved on since the last launch
        loader->Load();
        auto user = DM()->GetData<UserInfo>();
        return Sample{user->heart, user->star, user->coin, user->chara_level_bonus,
                      (*DM()->GetDataList<EventInfoData>())[0]->type};
    };
    const Sample first = launch(1234);
    // The shared source has advanced between the two launches, so equal samples show that the
    // loader does not draw from it when a seed is set.
    EXPECT_EQ(launch(1234), first);
    // Other seeds draw other samples (coins alone span 1 to 9999).
    bool differs = false;
    // Two seeds could agree by chance, so up to four are tried and one difference is enough.
    for (int seed = 1; seed <= 4 && !differs; ++seed) differs = !(launch(seed) == first);
    EXPECT_TRUE(differs);
}

TEST_F(LocalDataLoaderTest, TestPuzzleFinishIsNewEachCall) {
    auto a = LocalDataLoader::GetTestPuzzleFinish();
    auto b = LocalDataLoader::GetTestPuzzleFinish();
    ASSERT_TRUE(a && b && a->next_stage && b->next_stage && a->chara);
    EXPECT_NE(a, b);
    // The nested records must be new as well. Two finish records that pointed to one next_stage
    // would pass the check above and still share their changes.
    EXPECT_NE(a->next_stage, b->next_stage);
    EXPECT_NE(a->chara, b->chara);
    // Callers may change what they get. If anything were shared, the 13 and the 99 written here
    // would show up in b, which must still hold 0 and 1.
    a->next_stage->stage_id = 13;
    a->reward[0].obj_value = 99;
    EXPECT_EQ(b->next_stage->stage_id, 0);
    EXPECT_EQ(b->reward[0].obj_value, 1);

    struct R {
        int kind, id, value;
    };
    const R want[] = {{110, 1, 1}, {120, 1, 200}, {100, 1, 1}};
    // The loop below reads three entries, so the size has to be certain first.
    ASSERT_EQ(b->reward.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b->reward[i].obj_kind, want[i].kind) << i;
        EXPECT_EQ(b->reward[i].obj_id, want[i].id) << i;
        EXPECT_EQ(b->reward[i].obj_value, want[i].value) << i;
    }
    EXPECT_EQ(b->score, 0);
    EXPECT_EQ(b->open_story_id, 0);
    EXPECT_FALSE(b->high_score_renew);
    EXPECT_FALSE(b->is_force_to_main);
}

// The stamp card's wire shape, as the login-bonus windows read it.
struct StampDay {
    // The status starts at -1, a value the test never expects, so a day without a status in the
    // card cannot pass as a 0.
    int status = -1, obj_kind = 0, obj_id = 0, obj_value = 0;
    template <class V>
    void Fields(V& v) {
        // Each key is paired with the member that receives it, and the keys have to match the
        // card's text exactly.
        v("status", status);
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
    }
};
struct StampCard {
    int bonus_id = 0, bonus_type = 0;
    std::string title, info;
    // Starts as true while the card is expected to say false, so the check proves that the value
    // was really read.
    bool is_show_period = true;
    std::vector<StampDay> bonus_list;
    template <class V>
    void Fields(V& v) {
        v("bonus_id", bonus_id);
        v("bonus_type", bonus_type);
        v("title", title);
        v("info", info);
        v("is_show_period", is_show_period);
        // The days are read through their own Fields, which gives the card its nested list.
        v("bonus_list", bonus_list);
    }
};

TEST_F(LocalDataLoaderTest, StampCardMarksTodayAtItsPosition) {
    // The number is today's position on the card, counted from 1, and the statuses are those
    // expected for the seven days.
    struct Case {
        int number;
        std::vector<int> statuses;
    };
    // Days before today are 2, today is 1 and later days are 0. Number 4 gives three 2s, a 1 and
    // three 0s. Outside 1 to 7 no day is today: 8 leaves all seven at 2, and 0 leaves all at 0.
    const Case cases[] = {
        {1, {1, 0, 0, 0, 0, 0, 0}},
        {4, {2, 2, 2, 1, 0, 0, 0}},
        {7, {2, 2, 2, 2, 2, 2, 1}},
        {8, {2, 2, 2, 2, 2, 2, 2}},
        {0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // TestStampBonusCard is static and needs no store, so the card can be checked before
        // anything is initialised.
        auto card = DataTableUtil::ParseValue<StampCard>(LocalDataLoader::TestStampBonusCard(c.number));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->bonus_id, 1);
        EXPECT_EQ(card->bonus_type, 11);
        EXPECT_EQ(card->title, "スタンプログインボーナス");
        EXPECT_EQ(card->info, "7日間ログインしよう！");
        EXPECT_FALSE(card->is_show_period);
        ASSERT_EQ(card->bonus_list.size(), 7u);
        std::vector<int> statuses;
        for (const StampDay& d : card->bonus_list) statuses.push_back(d.status);
        EXPECT_EQ(statuses, c.statuses) << c.number;
        EXPECT_EQ(card->bonus_list[0].obj_kind, 120);
        EXPECT_EQ(card->bonus_list[0].obj_value, 100);
        EXPECT_EQ(card->bonus_list[4].obj_kind, 200);
        EXPECT_EQ(card->bonus_list[6].obj_id, 2);
    }

    InitLocal();
    LocalDataLoader* loader = DM()->localDataLoader.get();
    ASSERT_TRUE(loader);
    // Load does not put a stamp card into the store; one appears only after the explicit call
    // below.
    EXPECT_FALSE(DM()->IsListExist<LoginBonusStampData>());
    loader->NumberGetStampBonus = 4;
    loader->SetTestStampBonusData();
    ASSERT_TRUE(DM()->IsListExist<LoginBonusStampData>());
    // The whole card is one record whose seven days are inside it, so the list has size 1.
    EXPECT_EQ(DM()->GetDataList<LoginBonusStampData>()->size(), 1u);
}

// The switches as the data store's questions read them on a server type.
TEST_F(LocalDataLoaderTest, SwitchesDecideTutorialsAndTheDebugEventKind) {
    LocalDataLoader* loader = InitLocal();
    DataManager* dm = DM();
    // Changed only after Init, so the store keeps its offline sample while its questions are
    // answered as on a debug server.
    dm->ServerType = ServerType::DebugServer;

    // A brand-new user has every first tutorial pending.
    auto status = std::make_shared<TutorialStatusData>();
    status->status = {1, 2, 3, 5, 6, 7};
    dm->SetData<TutorialStatusData>(status);
    loader->IsSkipTutorial = false;
    EXPECT_TRUE(dm->IsTutorial(1));
    // Several tutorials are pending and the first is reported, here Opening because id 1 is in the
    // list.
    EXPECT_EQ(dm->IsFirstTutorial(), KindTutorial::Opening);
    loader->IsSkipTutorial = true;
    // The same status record is still stored, so the false answers come from the switch alone.
    for (int id : {1, 2, 3, 5, 6, 7}) EXPECT_FALSE(dm->IsTutorial(id)) << id;
    EXPECT_EQ(dm->IsFirstTutorial(), KindTutorial::None);

    // The offline event list: event A (10 or 20) then six copies of event B (type 0).
    dm->CurrentEventDatas = *dm->GetDataList<EventInfoListData>();
    // The seed decides whether this is 10 or 20, so the type is read from the list and the checks
    // below are built on it.
    const int typeA = dm->CurrentEventDatas.front()->type;
    // Neither the first event nor the type 0 copies belong to kind 30, and the answer is null: a
    // valid kind without a match does not fall back to the first entry.
    loader->EventTypeDebug = 30;
    EXPECT_EQ(dm->CurrentEventData(), nullptr);
    loader->EventTypeDebug = typeA;
    ASSERT_TRUE(dm->CurrentEventData());
    EXPECT_EQ(dm->CurrentEventData()->type, typeA);
    // Picks the kind that was not drawn, so a kind that does exist elsewhere still finds nothing
    // in this list.
    loader->EventTypeDebug = typeA == 10 ? 20 : 10;
    EXPECT_EQ(dm->CurrentEventData(), nullptr);
    loader->EventTypeDebug = 0;  // not a kind: the first entry, as elsewhere
    EXPECT_EQ(dm->CurrentEventData(), dm->CurrentEventDatas.front());
    // Off the debug server types the kind is not consulted.
    dm->ServerType = ServerType::HonbanServer;
    // The same kind 30 gave null on the debug server above; here the first entry is returned
    // regardless.
    loader->EventTypeDebug = 30;
    EXPECT_EQ(dm->CurrentEventData(), dm->CurrentEventDatas.front());
}

}  // namespace
