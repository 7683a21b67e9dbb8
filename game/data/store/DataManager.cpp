#include "game/data/store/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/debug/LocalDataLoader.h"

#include <algorithm>

LUMORA_REGISTER(DataManager);

void DataManager::LogMissing(const char* prefix, const std::string& type) {
    engine::Log::Error(std::string(prefix) + type + " ...");
}

void DataManager::SendUpdate(ApiDefine api) {
    (void)api;
}

void DataManager::Init() {
    if (isInit) return;
    // Our builds choose the server and the asset mode in the settings file (or on the
    // command line) instead of on the scene object.
    if (auto st = ServerTypeFromName(engine::Settings::GetString("serverType", "Local"))) ServerType = *st;
    else engine::Log::Error("DataManager: unknown serverType in the settings; using Local");
    if (auto am = UseAssetTypeFromName(engine::Settings::GetString("assetMode", "Local_Resources")))
        AssetBundleType = *am;
    else engine::Log::Error("DataManager: unknown assetMode in the settings; using Local_Resources");
    engine::Log::SetEnabled(!IsCloseAllLog);
    isInit = true;
    localDataLoader = GetComponent<LocalDataLoader>();
    if (ServerType == ::ServerType::Local) {
        isUseLogin = true;
        if (localDataLoader) localDataLoader->Load();
    }
    engine::Log::Info(std::string("DataManager.Init() using ") + (IsUseLocalData() ? "local data " : "server data ") +
                      "\n");
}

bool DataManager::TutorialQueriesOff() const {
    if (localDataLoader && localDataLoader->IsSkipTutorial) return true;
    if (LocalData::IsDoAllTutorial()) return true;
    return !IsDataExist<TutorialStatusData>();
}

bool DataManager::IsTutorial(int id) const {
    if (TutorialQueriesOff()) return false;
    auto rec = serverDatas.at(std::type_index(typeid(TutorialStatusData)));
    auto status = std::dynamic_pointer_cast<TutorialStatusData>(rec);
    if (!status || status->status.empty()) return false;
    if (id >= 6 && IsFirstTutorial() != KindTutorial::None) return false;
    return std::find(status->status.begin(), status->status.end(), id) != status->status.end();
}

KindTutorial DataManager::IsFirstTutorial() const {
    if (TutorialQueriesOff()) return KindTutorial::None;
    auto status = std::dynamic_pointer_cast<TutorialStatusData>(serverDatas.at(std::type_index(typeid(TutorialStatusData))));
    if (!status || status->status.empty()) return KindTutorial::None;
    for (int id : {1, 2, 3, 5})
        if (IsTutorial(id)) return static_cast<KindTutorial>(id);
    return KindTutorial::None;
}
