#include "game/debug/LocalDataLoader.h"

#include "engine/text/DateFormat.h"
#include "game/data/master/MasterArea.h"
#include "game/data/requests/GoodsData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/util/DateUtils.h"

#include <memory>
#include <random>

LUMORA_REGISTER(LocalDataLoader);

namespace {

std::string DateText(const DateUtils::DateTime& t) {
    return engine::text::FormatDateTime(t.Calendar(), DateUtils::APP_DATE_FORMAT);
}

DateUtils::DateTime AddSeconds(DateUtils::DateTime t, std::int64_t seconds) {
    t.Ticks += seconds * DateUtils::DateTime::TicksPerSecond;
    return t;
}

}  // namespace

void LocalDataLoader::Load() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    std::mt19937 rng(RandomSeed != 0 ? RandomSeed : std::random_device{}());
    auto draw = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const DateUtils::DateTime now = DateUtils::GetCurrentTime();

    auto user = std::make_shared<UserInfo>();
    user->user_id = 65;
    user->user_name = "あなた";
    user->sex = 0;
    user->name_type = 0;
    user->crypted_user_id = "a3f9c2e71b6d4085";
    user->login_date = DateText(now);
    user->heart = draw(0, 4);
    user->star = draw(1, 99);
    user->coin = draw(1, 9999);
    user->chara_level_bonus = draw(0, 99);
    user->last_heart_recover_date = DateText(AddSeconds(now, -1000));
    dm->SetData<UserInfo>(user);

    DataManager::List<GoodsData> goods;
    for (int i = 0; i < 6; ++i) {
        auto g = std::make_shared<GoodsData>();
        g->kind = 0;
        g->id = 2 + 3 * i;
        g->prise = 200 + 300 * i;
        goods.push_back(g);
    }
    dm->SetDataList<GoodsData>(goods);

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
    dm->MainStageData = stage;
}
