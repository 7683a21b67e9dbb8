/*
 * Fills the DataManager with sample records for the player, cats, tasks, events, presents, ranking
 * and stages, in place of server answers. Load runs the helpers in a fixed order, because some
 * read back what an earlier step stored: the event list copies the events, the ranking takes the
 * user's name, and the present count measures the present list. The relative dates come from one
 * clock reading, and the random amounts from a single generator chosen at the start. Apart from
 * Load, there are builders for puzzle results and for a login stamp card, which is bound from JSON
 * before it is stored.
 */
#include "game/debug/LocalDataLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/DateFormat.h"
#include "game/data/master/MasterArea.h"
#include "game/data/requests/GoodsData.h"
#include "game/data/requests/ObjKind.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/RankingSetEventData.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/DataTableUtil.h"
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

#include <fmt/format.h>

#include <random>

LUMORA_REGISTER(LocalDataLoader);

namespace {

// The records hold their dates as text, so computed times pass through here to get the app's date
// format.
std::string DateText(const DateUtils::DateTime& t) {
    return engine::text::FormatDateTime(t.Calendar(), DateUtils::APP_DATE_FORMAT);
}

// Works on its own copy, so the caller's time stays as it was. Negative seconds go back: -1000
// gives a time 16 minutes 40 seconds earlier.
DateUtils::DateTime AddSeconds(DateUtils::DateTime t, std::int64_t seconds) {
    t.Ticks += seconds * DateUtils::DateTime::TicksPerSecond;
    return t;
}

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;

// The ids 1, 2, 5 and 6 are the same ones AddCharacters uses as master_id, and 5 and 6 also appear
// as event_id in the cat tasks. Change an id in all of these places together.
void AddCats(DataManager& dm) {
    struct Row {
        int id;
        const char* name;
        GetWays method;
        const char* profile;
    };
    static const Row rows[] = {
        {1, "ミケ", GetWays::NONE, "島でいちばん古くからいる三毛猫。"},
        {2, "クロ", GetWays::MISSION, "夜の見回りが日課の黒猫。"},
        {5, "チビ", GetWays::MISSION, "生まれたばかりの子猫。"},
        {6, "ハチ", GetWays::NONE, "顔のハチワレ模様がトレードマーク。"},
    };
    DataManager::List<CatData> cats;
    for (const Row& r : rows) {
        auto c = std::make_shared<CatData>();
        c->id = r.id;
        c->name = r.name;
        c->method = static_cast<int>(r.method);
        c->profile = r.profile;
        cats.push_back(c);
    }
    dm.SetDataList<CatData>(cats);
}

// The cat tasks name cats of the sample list at home, so their rows show the cat and lead
// somewhere: Hachi's first story, and a time puzzle with Chibi (its stage is stored with
// the main stage at the end of Load).
constexpr int kStoryCat = 6, kStoryCatLevel = 1, kStoryCatStory = 1061;
constexpr int kPuzzleCat = 5, kPuzzleCatLevel = 2;

// The main task rows carry the titles the task master gives its first two main tasks (the
// master tables are read only later, in the loading scene).
constexpr const char* kMainTaskTitles[] = {"はじまりの港：桟橋を直そう", "はじまりの港：ベンチを置こう"};

// Stores eight rows: each of the two groups adds a main task, Hachi's story, a second main task
// and Chibi's puzzle. The groups differ only in the cost of the main tasks, 1 in the first and 2
// in the second, so each combination of category, event_id and task_id occurs twice.
void AddTasks(DataManager& dm, const DateUtils::DateTime& now) {
    DataManager::List<TaskListData> tasks;
    // The returned pointer shares the record already in the list, so fields set after the call
    // still reach the stored row.
    auto task = [&tasks](int category, int eventID, int taskID, int paymentType, int cost, std::string endDate,
                         bool canProgress, const char* title) {
        auto t = std::make_shared<TaskListData>();
        t->category = category;
        t->event_id = eventID;
        t->task_id = taskID;
        t->title = title;
        t->payment_type = paymentType;
        t->cost = cost;
        t->end_date = std::move(endDate);
        t->can_progress = canProgress;
        tasks.push_back(t);
        return t;
    };
    for (int group = 1; group <= 2; ++group) {
        task(1, 1, 1, 1, group, "", false, kMainTaskTitles[0]);
        // For the cat rows event_id holds the cat's id, whereas the main rows use 1.
        auto story = task(2, kStoryCat, 1, 2, 0, DateText(AddSeconds(now, 155 * kMinute)), false, "ハチの物語 その1");
        story->action_type = static_cast<int>(TypeCatAction::Story);
        story->story_id = kStoryCatStory;
        story->chara_level = kStoryCatLevel;
        task(1, 1, 2, 1, group, "", true, kMainTaskTitles[1]);
        // Payment type 3: the way a cat's puzzle is reached.
        auto puzzle = task(2, kPuzzleCat, 1, 3, 0, DateText(AddSeconds(now, 70 * kMinute)), true, "チビとあそぼう");
        puzzle->action_type = static_cast<int>(TypeCatAction::Puzzle);
        puzzle->chara_level = kPuzzleCatLevel;
    }
    dm.SetDataList<TaskListData>(tasks);
}

// Hachi and Chibi take their level from the same constants that AddTasks writes to chara_level, so
// a cat and its task agree on the level.
void AddCharacters(DataManager& dm, const DateUtils::DateTime& now) {
    DataManager::List<CharacterList> cats;
    auto cat = [&cats](int masterID, const char* name, int status, int level, std::string releaseEnd, int schedule) {
        auto c = std::make_shared<CharacterList>();
        c->master_id = masterID;
        c->name = name;
        c->status = status;
        c->level = level;
        c->exp = 20;
        c->release_end = std::move(releaseEnd);
        c->time_schedule = schedule;
        // Offered as partners, as the server offers its cats: the island's touch tips and
        // the take-along list show only such cats (and of them only those at home).
        c->is_choise = true;
        cats.push_back(c);
    };
    cat(kStoryCat, "ハチ", 1, kStoryCatLevel, "", 1);    // at home
    cat(kPuzzleCat, "チビ", 1, kPuzzleCatLevel, "", 1);  // at home
    // The one cat with a release_end, set 1000 seconds (16 minutes 40 seconds) after now.
    cat(1, "ミケ", 2, 1, DateText(AddSeconds(now, 1000)), 1);  // away on an adventure
    cat(2, "クロ", 3, 15, "", 2);                                // far
    dm.SetDataList<CharacterList>(cats);
}

// Event A is the running one, of type 10 (big, every stamp reached) or 20 (small,
// halfway); event B a locked past big event of type 0.
void AddEvents(DataManager& dm, const DateUtils::DateTime& now, int typeA) {
    // Builds one reward step covering the points from before to next. Neighbouring steps share a
    // bound, as in 0 to 4 followed by 4 to 9, and value is the amount of the single reward object.
    auto sheet = [](int before, int next, bool isNext, int value) {
        Reward r;
        r.is_next_reward = isNext;
        r.before_reward_point = before;
        r.next_reward_point = next;
        NextRewardObj o;
        o.event_id = 3;
        o.reward_id = 1;
        o.reward_number = 1;
        o.obj_kind = static_cast<int>(ObjKind::KIND_CREDIT);
        o.obj_id = 2;
        o.obj_value = value;
        r.next_reward_obj.push_back(o);
        return r;
    };
    // Sets what both events have in common. Both get the id 100, so the id does not tell them
    // apart; type, cost and the fields set below do.
    auto event = [](int type, int cost) {
        auto e = std::make_shared<EventInfoData>();
        e->id = 100;
        e->type = type;
        e->name = "テストイベント";
        e->rule = "イベントステージをクリアしてスタンプを集めよう！";
        e->cost = cost;
        e->banner = "sample";
        e->next_stage = std::make_shared<StageList>();
        e->next_stage->category = 3;
        e->next_stage->event_id = 100;
        e->next_stage->stage_id = 2;
        return e;
    };

    auto a = event(typeA, 0);
    // The event runs from now for 70 hours. The info period starts 70 hours before it and ends 30
    // hours after it, so it encloses the whole run.
    a->from_date = DateText(now);
    a->to_date = DateText(AddSeconds(now, 70 * kHour));
    a->info_start = DateText(AddSeconds(now, -70 * kHour));
    a->info_end = DateText(AddSeconds(now, 100 * kHour));
    // For type 10 the 9 points equal the upper bound of the last step, so no step is marked as
    // next. For type 20 the 5 points are half of the first step, 0 to 10, which is therefore the
    // next reward.
    if (typeA == 10) {
        a->is_clear = true;
        a->current_reward_point = 9;
        a->reward = {sheet(0, 4, false, 10), sheet(4, 9, false, 30)};
    } else {
        a->is_clear = false;
        a->current_reward_point = 5;
        a->reward = {sheet(0, 10, true, 10), sheet(10, 20, false, 30)};
    }

    // Event B is given no dates, so its date fields keep the record's defaults and AddEventList
    // copies them as they are.
    auto b = event(0, 300);
    b->is_clear = false;
    b->current_reward_point = 2;
    b->reward = {sheet(0, 4, true, 10), sheet(4, 9, false, 30)};

    dm.SetDataList<EventInfoData>({a, b});
}

// Builds the list rows from the stored detail records, so AddEvents must run first and keep its
// order: index 0 is read as event A and index 1 as event B. With fewer than two events no list is
// stored.
void AddEventList(DataManager& dm) {
    auto details = dm.GetDataList<EventInfoData>();
    if (!details || details->size() < 2) return;
    auto copy = [](const EventInfoData& e, int playStatus) {
        auto l = std::make_shared<EventInfoListData>();
        l->id = e.id;
        l->type = e.type;
        l->name = e.name;
        l->from_date = e.from_date;
        l->to_date = e.to_date;
        l->info_start = e.info_start;
        l->info_end = e.info_end;
        l->cost = e.cost;
        l->banner = e.banner;
        l->play_status = playStatus;
        return l;
    };
    const EventInfoData& a = *(*details)[0];
    const EventInfoData& b = *(*details)[1];
    DataManager::List<EventInfoListData> list{copy(a, 1)};
    // The list ends up with seven rows: A once with status 1, then six copies of B that differ
    // only in play_status.
    for (int status : {2, 0, 3, 2, 0, 3}) list.push_back(copy(b, status));
    dm.SetDataList<EventInfoListData>(list);
}

// Makes twenty presents with the ids 708 to 727, kind 1 at even positions and 4 at odd ones.
// AddPresentResults repeats the same count and the same id and kind formulas, so the two must be
// changed together.
void AddPresents(DataManager& dm) {
    DataManager::List<PresentListData> presents;
    for (int i = 0; i < 20; ++i) {
        auto p = std::make_shared<PresentListData>();
        p->id = 708 + i;
        p->kind = i % 2 == 0 ? 1 : 4;
        p->type = 3;
        p->status = 0;
        p->expired_flag = 0;
        p->from_user_id = 1;
        p->user_id = 65;
        p->obj = ObjData(ObjKind::KIND_COIN, 1, 5);
        p->title = "プレゼント";
        p->comment = "テストのお届け物です";
        // Far ahead so the sample never runs out.
        p->from_date = "2019-05-01 00:00:00";
        p->to_date = "2099-12-31 23:59:59";
        p->insert_date = "2019-05-01 00:00:00";
        p->update_date = "2019-05-01 00:00:00";
        presents.push_back(p);
    }
    dm.SetDataList<PresentListData>(presents);
}

// Reads the stored UserInfo for the player's own row, so the user has to be stored first. Without
// one, that row still has rank 1 and score 1000 but keeps default ids and name.
void AddRanking(DataManager& dm) {
    auto ranking = std::make_shared<RankingSetEventData>();
    ranking->count = 100;
    auto my = std::make_shared<RankingData>();
    my->rank = 1;
    my->score = 1000;
    if (auto user = dm.GetData<UserInfo>()) {
        my->user_id = user->user_id;
        my->crypted_user_id = user->crypted_user_id;
        my->name = user->user_name;
    }
    ranking->my = my;
    // The list takes a copy, so a later change to ranking->my would not show in the first row.
    ranking->all.push_back(*my);
    for (int rank = 2; rank <= 100; ++rank) {
        RankingData row;
        row.rank = rank;
        row.user_id = 1000 + rank;
        row.crypted_user_id = fmt::format("sample{:04d}", rank);
        row.name = fmt::format("プレイヤー{}", rank);
        // Falls by one per rank, from 998 at rank 2 to 900 at rank 100, so the order matches the
        // ranks, without ties and below the player's 1000.
        row.score = 998 - (rank - 2);
        ranking->all.push_back(std::move(row));
    }
    dm.SetData<RankingSetEventData>(ranking);
}

// One successful result for each sample present, matched by id.
void AddPresentResults(DataManager& dm) {
    DataManager::List<PresentReceiveData> results;
    for (int i = 0; i < 20; ++i) {
        auto r = std::make_shared<PresentReceiveData>();
        r->id = 708 + i;
        r->kind = i % 2 == 0 ? 1 : 4;
        r->result = true;
        results.push_back(r);
    }
    dm.SetDataList<PresentReceiveData>(results);
}

}  // namespace

// Without a DataManager it returns at once, before any seeding or drawing.
void LocalDataLoader::Load() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    // A seed on the command line (setting randomSeed) seeds the game's shared source
    // here, at start-up, so a seeded run draws the same hearts, coins and stars every time.
    if (RandomSeed == 0 && engine::Settings::Find("randomSeed"))
        Helper::SetRandomSeed(static_cast<std::uint32_t>(engine::Settings::GetInt("randomSeed", 0)));
    // A nonzero RandomSeed gives this call a generator of its own and leaves the game's shared one
    // where it was. With 0 the draws below come from the shared generator and move it forward.
    std::mt19937 own(RandomSeed);
    std::mt19937& rng = RandomSeed != 0 ? own : Helper::RandomEngine();
    // Both bounds are included, so draw(0, 4) can give 0 as well as 4.
    auto draw = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const DateUtils::DateTime now = DateUtils::GetCurrentTime();

    AddCats(*dm);

    auto user = std::make_shared<UserInfo>();
    user->user_id = 65;
    user->user_name = "あなた";
    user->sex = 0;
    user->name_type = 0;
    user->crypted_user_id = "a3f9c2e71b6d4085";
    user->login_date = "2019-05-01 09:00:00";
    // The draws run in a fixed order: heart, star, coin, level bonus, then the event type further
    // down. For a given seed, a draw added or moved here changes the values of those after it.
    user->heart = draw(0, 4);
    user->star = draw(1, 99);
    user->coin = draw(1, 9999);
    user->chara_level_bonus = draw(0, 99);
    user->last_heart_recover_date = DateText(AddSeconds(now, -1000));
    dm->SetData<UserInfo>(user);

    DataManager::List<GoodsData> goods;
    // Gives the ids 2, 5, 8, 11, 14 and 17 with prices from 200 to 1700 in steps of 300.
    for (int i = 0; i < 6; ++i) {
        auto g = std::make_shared<GoodsData>();
        g->kind = 0;
        g->id = 2 + 3 * i;
        g->prise = 200 + 300 * i;
        goods.push_back(g);
    }
    dm->SetDataList<GoodsData>(goods);

    AddTasks(*dm, now);
    AddCharacters(*dm, now);
    // The last draw picks the big or the small running event with equal odds.
    AddEvents(*dm, now, draw(0, 1) == 0 ? 10 : 20);
    AddEventList(*dm);
    AddPresents(*dm);
    AddRanking(*dm);

    dm->SetData<LoginBonusData>(std::make_shared<LoginBonusData>());

    AddPresentResults(*dm);

    auto count = std::make_shared<PresentCount>();
    auto presents = dm->GetDataList<PresentListData>();
    // Taken from the stored list, so the count follows any change to AddPresents; it is 0 if no
    // list is found.
    count->count = presents ? static_cast<int>(presents->size()) : 0;
    dm->SetData<PresentCount>(count);

    DataManager::List<PlayerItem> items;
    for (int id : {2, 3, 4, 1}) {
        auto item = std::make_shared<PlayerItem>();
        item->obj_id = id;
        item->obj_value = 0;
        items.push_back(item);
    }
    dm->SetDataList<PlayerItem>(items);

    // Stand-ins for the area table until the master tables are loaded.
    DataManager::List<MasterArea> areas;
    // Only the id is filled in; the other columns keep their defaults.
    for (int id = 1; id <= 20; ++id) {
        auto a = std::make_shared<MasterArea>();
        a->id = id;
        areas.push_back(a);
    }
    dm->SetDataList<MasterArea>(areas);

    auto stage = std::make_shared<StageList>();
    stage->category = 1;
    stage->event_id = 1;
    stage->stage_id = 1;
    // The two stages are assigned to members of the DataManager directly, not stored by type as
    // the records above are.
    dm->MainStageData = stage;

    // The cat puzzle the puzzle cat task leads to.
    auto catStage = std::make_shared<StageList>();
    // Category 2 with the cat's id as event_id and 1 as the stage is the same numbering AddTasks
    // gives Chibi's task row.
    catStage->category = 2;
    catStage->event_id = kPuzzleCat;
    catStage->stage_id = 1;
    catStage->tareget_score = 1000;
    dm->SuddenStageData = {catStage};
}

// Builds a new result on each call from fixed values, so it depends neither on Load nor on stored
// data.
std::shared_ptr<PuzzleFinish> LocalDataLoader::GetTestPuzzleFinish() {
    auto finish = std::make_shared<PuzzleFinish>();
    finish->chara = std::make_shared<PuzzleFinish::Chara>();
    // The partner's bond grows a little on level 1, as the result page shows it.
    finish->chara->chara_id = 1;
    // Equal levels before and after mean the sample shows no level-up, only experience.
    finish->chara->lv = finish->chara->lv_after = 1;
    finish->chara->exp_after = 3;
    finish->next_stage = std::make_shared<PuzzleFinish::NextStage>();
    auto reward = [](ObjKind kind, int id, int value) {
        PuzzleFinish::Reward r;
        r.obj_kind = static_cast<int>(kind);
        r.obj_id = id;
        r.obj_value = value;
        return r;
    };
    finish->reward = {reward(ObjKind::KIND_COIN, DataManager::ObjID_COIN, 1),
                      reward(ObjKind::KIND_CREDIT, DataManager::ObjID_CREDIT_PAY, 200),
                      reward(ObjKind::KIND_HEART, DataManager::ObjID_HEART, 1)};
    return finish;
}

// A result without rewards. chara and next_stage are still created, with default values, so code
// that reads through these pointers does not meet null.
std::shared_ptr<PuzzleFinish> LocalDataLoader::GetOrvaneEventPuzzleFinish() {
    auto finish = std::make_shared<PuzzleFinish>();
    finish->chara = std::make_shared<PuzzleFinish::Chara>();
    finish->next_stage = std::make_shared<PuzzleFinish::NextStage>();
    return finish;
}

// Builds the card as JSON in the shape of a server answer. In the status field 2 is a received
// day, 1 today's and 0 one still waiting, so an argument of 3 gives 2, 2, 1, 0, 0, 0, 0.
nlohmann::ordered_json LocalDataLoader::TestStampBonusCard(int numberGetStampBonus) {
    struct Day {
        int kind, id, value;
    };
    static const Day days[] = {{120, 1, 100}, {110, 1, 1}, {120, 1, 100}, {120, 1, 100},
                               {200, 1, 1},   {130, 1, 1}, {200, 2, 1}};
    constexpr int count = static_cast<int>(std::size(days));
    int status[count];
    // Each day starts as received, and the loop below rewrites only today's and the later ones.
    // With 8 it does not run at all; with 0 it skips position 0 and sets all seven days to
    // waiting.
    for (int& s : status) s = 2;
    // Positions count from 1: today's is 1, the later ones 0. A position past the card
    // leaves every day received; one before it leaves every day waiting.
    for (int pos = numberGetStampBonus; pos <= count; ++pos)
        if (pos >= 1) status[pos - 1] = pos == numberGetStampBonus ? 1 : 0;

    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The JSON library turns a brace list of pairs that each begin with a string into an object,
    // so each step adds one day object to the array.
    for (int i = 0; i < count; ++i)
        list.push_back({{"status", status[i]}, {"obj_kind", days[i].kind}, {"obj_id", days[i].id},
                        {"obj_value", days[i].value}});
    return {{"bonus_id", 1},
            {"bonus_type", 11},
            {"title", "スタンプログインボーナス"},
            {"info", "7日間ログインしよう！"},
            {"is_show_period", false},
            {"bonus_list", std::move(list)}};
}

// Stores a list holding one card for the position in NumberGetStampBonus. If there is no
// DataManager or the card does not bind, it returns before storing, so a list already there stays.
void LocalDataLoader::SetTestStampBonusData() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    // Bound like a login_bonus_stamp answer, so the card carries whatever the record keeps.
    auto card = DataTableUtil::ParseFromObject<LoginBonusStampData>(TestStampBonusCard(NumberGetStampBonus));
    if (!card) {
        engine::Log::Error("LocalDataLoader: the test stamp card does not bind");
        return;
    }
    dm->SetDataList<LoginBonusStampData>({card});
}
