#include "game/island/MapTimeManager.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterList.h"

LUMORA_REGISTER(MapTimeManager);

namespace {

constexpr int kStatusAdventure = 2;  // CatStatus Adventure: away until release_end

}  // namespace

void MapTimeManager::Awake() { TITLE_IN_CHARA_REWARD = engine::text::Localization::Get("アイテム発見"); }

void MapTimeManager::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void MapTimeManager::Init() {
    auto cats = StoredCats();
    if (!cats) return;
    Instance = this;
    isBusy = true;
    isReturn = false;
    isUpdate = false;
    countFail = 0;
    Update_ReturnTime(*cats);
    Update_UpdateTime(*cats);
}

void MapTimeManager::Update_AllTimeData() {
    isBusy = true;
    auto cats = StoredCats();
    if (!cats) return;
    isReturn = false;
    isUpdate = false;
    countFail = 0;
    Update_ReturnTime(*cats);
    Update_UpdateTime(*cats);
    isBusy = false;
}

void MapTimeManager::Update_ReturnTime(const std::vector<std::shared_ptr<CharacterList>>& cats) {
    NextReturnTime = nullTime;
    for (const auto& cat : cats) {
        if (!cat || cat->status != kStatusAdventure) continue;
        auto end = ServerTime::ParseServerDate(cat->release_end);
        if (!end) continue;
        if (NextReturnTime == nullTime || *end < NextReturnTime) NextReturnTime = *end;
    }
    isReturn = NextReturnTime != nullTime && NextReturnTime < Now();
}

void MapTimeManager::Update_UpdateTime(const std::vector<std::shared_ptr<CharacterList>>& cats) {
    // A clock without a schedule change (nullTime) names no time; it must not read as
    // long past.
    NextUpdateTime = nullTime;
    DataManager* dm = DataManager::Instance();
    if (dm && dm->IsDataExist<ServerTime>())
        if (auto clock = dm->GetData<ServerTime>()) NextUpdateTime = clock->NextUpdateTime();
    for (const auto& cat : cats) {
        if (!cat || cat->appear_end.empty()) continue;
        auto appear = ServerTime::ParseServerDate(cat->appear_end);
        if (!appear) continue;
        if (NextUpdateTime == nullTime || *appear < NextUpdateTime) NextUpdateTime = *appear;
    }
    isUpdate = NextUpdateTime != nullTime && NextUpdateTime < Now();
}

std::shared_ptr<std::vector<std::shared_ptr<CharacterList>>> MapTimeManager::StoredCats() {
    DataManager* dm = DataManager::Instance();
    std::shared_ptr<std::vector<std::shared_ptr<CharacterList>>> cats;
    if (dm && dm->IsListExist<CharacterList>()) cats = dm->GetDataList<CharacterList>();
    if (!cats || cats->empty()) {
        engine::Log::Error("No Chara Date!!");
        return nullptr;
    }
    return cats;
}

MapTimeManager::DateTime MapTimeManager::Now() {
    DataManager* dm = DataManager::Instance();
    if (dm && dm->IsDataExist<ServerTime>())
        if (auto clock = dm->GetData<ServerTime>()) return clock->CulculatedNow();
    return nullTime;
}
