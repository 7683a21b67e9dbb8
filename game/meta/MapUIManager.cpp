#include "game/meta/MapUIManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/store/DataManager.h"
#include "game/framework/util/Helper.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/island/ADVManager.h"
#include "game/island/MapManager.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/framework/ui/UIWindowList.h"
#include "game/island/MapTimeManager.h"

#include <array>

LUMORA_REGISTER(MapUIManager);

namespace {
engine::Ref<MapUIManager> g_map;
}

MapUIManager* MapUIManager::Instance() { return g_map.get(); }

std::string_view MapUIManager::MethodName(MethodsOnMap step) {
    static constexpr std::array<std::string_view, 10> names = {
        "None", "Tutorial", "Story", "EventReward", "CatAdventure", "News", "RankingReward", "LoginBonus", "CatReward", "Max"};
    const int i = static_cast<int>(step);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view("None");
}

void MapUIManager::Init() {
    if (g_map) return;
    g_map = this;
    BaseUIManager::Init();
    if (engine::GameObject* canvas = Helper::FindChild(transform(), "ADVCanvas", true)) ADV = canvas->GetComponent<ADVManager>();
    if (ADVManager* adv = ADV.get()) adv->Init();
    else engine::Log::Warning("MapUIManager : no story player under ADVCanvas");
}

bool MapUIManager::IsStoryPlay() const {
    const ADVManager* adv = ADV.get();
    return adv && adv->isPlay;
}

void MapUIManager::ClearAll() {
    if (g_map.get() == this) g_map.Reset();
    BaseUIManager::ClearAll();
}

engine::Routine MapUIManager::PrepareWindowCache() {
    ResetWindowCache(UIWindowList::MapUIWindowNames().size());
    co_return;
}

void MapUIManager::OpenMainWindow() {
    if (!engine::Resources::FindFile("UI/MapMainWindow", {".prefab"})) return;
    Open("MapMainWindow", std::make_shared<WindowParameter>(false));
}

void MapUIManager::MethodOnOpenMap(MethodsOnMap step) {
    engine::Log::Info("MethodOnOpenMap : " + std::string(MethodName(step)));
    DataManager* dm = DataManager::Instance();
    const bool local = dm && dm->IsUseLocalData();
    const int n = static_cast<int>(step);
    if (n < 1 || n >= static_cast<int>(MethodsOnMap::Max)) {
        ShowLoadingIcon(false);
        return;
    }
    ShowLoadingIcon(!local, local ? "" : std::string(MethodName(step)));
    if (step == MethodsOnMap::Story || step == MethodsOnMap::EventReward || step == MethodsOnMap::CatAdventure) {
        // What the last puzzle's finish answer asks of the island; the island's driver
        // carries it out and goes on with the chain from its end.
        std::shared_ptr<PuzzleToMapData> back = dm ? dm->PuzzleToMapData : nullptr;
        std::shared_ptr<PuzzleFinish> finish = back ? back->FinishData : nullptr;
        MapManager* driver = engine::FindObjectOfType<MapManager>();
        if (driver && finish) {
            if (step == MethodsOnMap::Story && finish->open_story_id >= 1) {
                driver->PlayADV(finish->open_story_id);
                return;
            }
            if (step == MethodsOnMap::EventReward && finish->is_force_to_main) {
                driver->GetPresentListFromServer();
                return;
            }
            if (step == MethodsOnMap::CatAdventure && finish->chara && finish->chara->is_released) {
                driver->ShowGoAdventure();
                return;
            }
        }
    }
    if (step == MethodsOnMap::CatReward) {
        if (MapTimeManager* clock = MapTimeManager::Instance.get()) clock->CheckCharaReward();
        else MethodOnOpenMap(MethodsOnMap::Max);
        return;
    }
    MethodOnOpenMap(static_cast<MethodsOnMap>(n + 1));
}
