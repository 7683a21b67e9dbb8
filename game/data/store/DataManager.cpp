/*
 * Keeps records in one store keyed by their C++ type and answers questions about the player and
 * the game from them. Init comes first: it reads the settings, attaches the offline loader and
 * stores a first ServerTime. The two master loads fetch raw texts through a LocalDataHolder and
 * pass them to StoreMasterData, which fills serverDataList and then builds config from it. The
 * property and tutorial queries read config, UserInfo and TutorialStatusData, and fall back to a
 * fixed answer while these are absent.
 */
#include "game/data/store/DataManager.h"

#include "game/data/requests/MapToPuzzleData.h"

#include "game/puzzle/PuzzleToMapData.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/master/ADVCharaMaster.h"
#include "game/data/master/MasterAdjustTrack.h"
#include "game/data/master/MasterArea.h"
#include "game/data/master/MasterBottleMessageSample.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/master/MasterCharacterExp.h"
#include "game/data/master/MasterCollection.h"
#include "game/data/master/MasterCopyright.h"
#include "game/data/master/MasterItem.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/master/MasterServerConfig.h"
#include "game/data/master/MasterStage.h"
#include "game/data/master/MasterStory.h"
#include "game/data/master/MasterTask.h"
#include "game/data/master/MasterTaskAdvertisementSetting.h"
#include "game/data/master/TutorialTextMaster.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/net/LocalData.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/LocalDataHolder.h"
#include "game/data/store/MasterDataHelper.h"
#include "game/debug/LocalDataLoader.h"
#include "game/framework/util/DateUtils.h"

#include <algorithm>

LUMORA_REGISTER(DataManager);

namespace {

template <class T>
DataManager::MasterTable Table(std::string_view name) {
    // The name finds the table's raw text; the type is the key its records are stored under in
    // serverDataList.
    return DataManager::MasterTable{name, std::type_index(typeid(T))};
}

}  // namespace

namespace {
// The last verdict is process-wide; a restarted engine (the tests) starts from none again.
[[maybe_unused]] const int kResetVerdict =
    engine::Engine::AddResetHook([] { DataManager::LastResponseState = RESPONSE_STATE::NONE; });
}  // namespace

// A fresh hand-over record each way, as the scene drivers expect to find them.
DataManager::DataManager()
    : PuzzleToMapData(std::make_shared<::PuzzleToMapData>()), MapToPuzzleData(std::make_shared<::MapToPuzzleData>()) {}

void DataManager::LogMissing(const char* prefix, const std::string& type) {
    engine::Log::Error(std::string(prefix) + type + " ...");
}

void DataManager::LogNoData() { engine::Log::Error("No Data!"); }

void DataManager::SendUpdate(ApiDefine api) {
    DataUpdateEventArgs e(api);
    EventManager::Instance()->Sent(&e);
}

// --- set-up ---------------------------------------------------------------------------

void DataManager::Init() {
    // Later calls do nothing, so a change in the settings after the first call has no effect here.
    if (isInit) return;
    // Our builds choose the server, the asset mode and the release and log switches in
    // the settings file (or on the command line) instead of on the scene object.
    if (auto st = ServerTypeFromName(engine::Settings::GetString("serverType", "Local"))) ServerType = *st;
    else engine::Log::Error("DataManager: unknown serverType in the settings; using Local");
    if (auto am = UseAssetTypeFromName(engine::Settings::GetString("assetMode", "Local_Resources")))
        AssetBundleType = *am;
    else engine::Log::Error("DataManager: unknown assetMode in the settings; using Local_Resources");
    IsSubmissionVer = engine::Settings::GetBool("submissionVer", IsSubmissionVer);
    IsCloseAllLog = engine::Settings::GetBool("closeAllLog", IsCloseAllLog);
    CheckSubmissionVer();
    // Comes after the settings are read, so this switch cannot hide the errors about unknown names
    // above.
    engine::Log::SetEnabled(!IsCloseAllLog);
    isInit = true;
    // The offline data source belongs on the store's own object.
    LocalDataLoader* loader = GetComponent<LocalDataLoader>();
    // A loader already on the object is reused, which keeps its debug values; a new one is added
    // only when there is none.
    if (!loader) loader = gameObject()->AddComponent<LocalDataLoader>();
    localDataLoader = loader;
    // Only the Local server type loads the offline data here; with the others the loader is
    // attached but not loaded.
    if (ServerType == ::ServerType::Local) {
        isUseLogin = true;
        loader->Load();
    }
    engine::Log::Info(std::string("DataManager.Init() using ") + (IsUseLocalData() ? "local data " : "server data ") +
                      "\n");
    SetData<ServerTime>(std::make_shared<ServerTime>(DateUtils::GetCurrentTime()));
}

void DataManager::CheckSubmissionVer() {
    // The debug overlay, its memory panel and the debug settings are not part of this
    // build; of the release switch only the asset loader's logging applies.
    if (!IsSubmissionVer) return;
    if (AssetLoader::IsExist()) AssetLoader::Instance()->IsLog = false;
}

// --- properties -------------------------------------------------------------------------

void DataManager::SetIsHadNewVerAssetBundleOnServer(bool value) {
    // Without asset bundles there is nothing to update, so true is stored as false.
    isHadNewVerAssetBundleOnServer = UseAssetBundle() ? value : false;
}

int DataManager::IntervalRecoverHeart() const { return config ? config->USER_HEART_RECOVERY_INTERVAL : 0; }

// The 5 applies only while no config exists. Once there is one, its value is used even if it is 0
// because no row named the key.
int DataManager::MaxNumberHeart() const { return config ? config->USER_MAX_HEART : 5; }

// Paid and free coins have separate limits, and the total is their sum: limits of 300 and 200
// would give 500.
int DataManager::MaxValueCoin() const { return config ? config->CREDIT_MAX_PAY + config->CREDIT_MAX_FREE : 0; }

bool DataManager::IsFinishTutorial() const {
    if (!IsDataExist<UserInfo>()) return false;
    auto user = GetData<UserInfo>();
    // For whole numbers this means stage_id >= StageIDFinishTutorial: if the constant were 10,
    // stage 10 gives 10 < 11 and counts as finished, stage 9 does not.
    return user && StageIDFinishTutorial < user->stage_id + 1;
}

int DataManager::getNumStages() const {
    auto it = serverDataList.find(std::type_index(typeid(MasterStage)));
    if (it == serverDataList.end()) return 0;
    // Counts the main stages (category 1) and skips null rows. The cast relies on the list under
    // this type key holding MasterStage records, as StoreMasterTable files them by the table's
    // type.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) {
        return r && static_cast<const MasterStage&>(*r).category == 1;
    }));
}

bool DataManager::IsGetBottleMail() const {
    // Answers true while the master data, the config or the user is absent; the task limit is
    // compared only when all are there. Reaching the limit exactly is enough.
    if (!isLoadedMasterData || !config || !IsDataExist<UserInfo>()) return true;
    auto user = GetData<UserInfo>();
    return !user || user->task_id >= config->ENABLE_BOTTLE_MESSAGE_TASK_ID;
}

std::shared_ptr<TutorialLocalShowLog> DataManager::CacheTutorialLocalShowLog() {
    // Loaded on first use and shared from then on, so callers work on the same log object.
    if (!tutorialLocal) tutorialLocal = TutorialLocalShowLog::Load();
    return tutorialLocal;
}

std::string DataManager::AssetBundle_DL_URL(::ServerType st) {
    // Local and the debug server share the development storage.
    std::string_view name = st == ::ServerType::Local ? "DebugServer" : ServerTypeName(st);
    if (name.empty()) name = "DebugServer";
    return engine::Settings::GetString("servers." + std::string(name) + ".asset");
}

// --- tutorials and events ------------------------------------------------------------------

int DataManager::EventTypeDebug() const {
    LocalDataLoader* loader = localDataLoader.get();
    return loader ? loader->EventTypeDebug : 0;
}

// True when no tutorial may be reported: the loader skips them, the local data says all are done,
// or no status record has arrived. Both queries below ask this first.
bool DataManager::TutorialQueriesOff() const {
    if (LocalDataLoader* loader = localDataLoader.get(); loader && loader->IsSkipTutorial) return true;
    if (LocalData::IsDoAllTutorial()) return true;
    return !IsDataExist<TutorialStatusData>();
}

bool DataManager::IsTutorial(int id) const {
    if (TutorialQueriesOff()) return false;
    auto status = GetData<TutorialStatusData>();
    if (!status || status->status.empty()) return false;
    // Tutorials from 6 up wait until 1, 2, 3 and 5 are done: with 3 and 7 pending, 7 gives false
    // until 3 leaves the list. IsFirstTutorial calls back with ids below 6 only, so the two
    // methods cannot recurse endlessly.
    if (id >= 6 && IsFirstTutorial() != KindTutorial::None) return false;
    return std::find(status->status.begin(), status->status.end(), id) != status->status.end();
}

KindTutorial DataManager::IsFirstTutorial() const {
    if (TutorialQueriesOff()) return KindTutorial::None;
    auto status = GetData<TutorialStatusData>();
    if (!status || status->status.empty()) return KindTutorial::None;
    // The order here decides, not the server's: a status of 5, 2 gives 2. A pending 4 is not
    // looked at, so it does not hold back the later tutorials.
    for (int id : {1, 2, 3, 5})
        if (IsTutorial(id)) return static_cast<KindTutorial>(id);
    return KindTutorial::None;
}

// --- master data ---------------------------------------------------------------------------

const std::vector<DataManager::MasterTable>& DataManager::GetMasterDataList() {
    // StoreMasterData needs every table listed here, so an added entry makes the whole load fail
    // if its text is missing.
    static const std::vector<MasterTable> tables = {
        Table<MasterCharacter>("MasterCharacter"),
        Table<MasterItem>("MasterItem"),
        Table<MasterStage>("MasterStage"),
        Table<MasterTask>("MasterTask"),
        Table<MasterStory>("MasterStory"),
        Table<MasterCharacterExp>("MasterCharacterExp"),
        Table<MasterMapobject>("MasterMapobject"),
        Table<MasterServerConfig>("MasterServerConfig"),
        Table<MasterCollection>("MasterCollection"),
        Table<MasterArea>("MasterArea"),
        Table<MasterAdjustTrack>("MasterAdjustTrack"),
        Table<TutorialTextMaster>("TutorialTextMaster"),
        Table<MasterBottleMessageSample>("MasterBottleMessageSample"),
        Table<TutorialWindowMaster>("TutorialWindowMaster"),
        Table<MasterCharacterEquipment>("MasterCharacterEquipment"),
        Table<MasterCopyright>("MasterCopyright"),
        Table<MasterTaskAdvertisementSetting>("MasterTaskAdvertisementSetting"),
        Table<ADVCharaMaster>("ADVCharaMaster"),
    };
    return tables;
}

void DataManager::MasterLoadFailed(std::string_view table) {
    masterDataLoadFailed = true;
    masterDataLoadError = std::string(table);
    engine::Log::Errorf("Master data not loaded: the table {} is missing, empty or has no records", table);
}

// Parses one table's text and replaces its stored records. They are replaced only after a
// successful parse, so a missing, empty or unreadable text leaves the earlier records in place.
bool DataManager::StoreMasterTable(const MasterTable& table, const std::string* text, bool logText) {
    if (!text || text->empty()) return false;
    if (logText) engine::Log::Info(*text);
    auto records = MasterDataHelper::LoadMasterRecords(*text, table.name);
    if (!records) return false;
    serverDataList[table.type] = std::move(*records);
    return true;
}

bool DataManager::StoreMasterData(const std::unordered_map<std::string, std::string>& texts, bool logTexts) {
    for (const MasterTable& table : GetMasterDataList()) {
        auto it = texts.find(std::string(table.name));
        // The first failing table ends the load. Tables before it are already replaced, while
        // config and isLoadedMasterData keep their earlier values.
        if (!StoreMasterTable(table, it == texts.end() ? nullptr : &it->second, logTexts)) {
            MasterLoadFailed(table.name);
            return false;
        }
    }
    isLoadedMasterData = true;
    masterDataLoadFailed = false;
    masterDataLoadError.clear();
    // Must follow the loop, because the Config constructor reads the MasterServerConfig rows back
    // from this store.
    config = std::make_shared<::Config>();
    return true;
}

engine::Routine DataManager::LoadMasterDataFromAB(BoolParameterDel onFinish) {
    LocalDataHolder holder;
    bool stored = false;
    // The callback captures holder and stored by reference; both live in the coroutine's frame, so
    // they outlast the wait.
    co_await holder.LoadAllMasterRawDataAsync(GetMasterDataList(),
                                              [&] { stored = StoreMasterData(holder.MasterDatas, true); });
    holder.Clear();
    // Receives false also when the callback above never ran, since stored starts as false.
    if (onFinish) onFinish(stored);
}

// The same load without a coroutine: it returns the result directly and does not log the table
// texts.
bool DataManager::LoadMasterData() {
    LocalDataHolder holder;
    holder.LoadAllMasterRawData(GetMasterDataList());
    const bool stored = StoreMasterData(holder.MasterDatas, false);
    holder.Clear();
    return stored;
}
