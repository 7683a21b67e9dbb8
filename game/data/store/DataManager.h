#pragma once
// The one in-memory store of what the game knows: single records by type, lists by
// type, the master tables and server settings, the build's switches, the records that
// hand a puzzle over between the island and the puzzle scene, and the questions many
// windows ask (pending tutorials, the current event, bottle mail, heart limits).
//
// Both tables are keyed by the type argument of the call, not by the run-time type of
// the object given. Storing copies the caller's list, reading returns a new list; the
// records themselves are shared, so a reader that changes a record changes the stored
// one. Nothing here is saved: the store starts empty with every launch.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/net/ApiDefine.h"
#include "game/data/net/RESPONSE_STATE.h"
#include "game/data/net/TutorialLocalShowLog.h"
#include "game/data/requests/StageList.h"
#include "game/data/store/BottleMailStatus.h"
#include "game/data/store/Config.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/data/store/KindTutorial.h"
#include "game/data/store/RecordBinding.h"
#include "game/data/store/ServerData.h"
#include "game/data/store/ServerType.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

class LocalDataLoader;
class UserInfo;
// Records of the other subsystems that the store holds for them.
class EventInfoListData;
class MessageCheckStatusData;
class PuzzleToMapData;
class MapToPuzzleData;

class DataManager : public SingletonDontDestroyMonoBehaviour<DataManager> {
public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    // One master table: its name (the record type's name) and its type.
    struct MasterTable {
        std::string_view name;
        std::type_index type;
    };

    // Object ids of the currency rewards (with ObjKind).
    static constexpr int ObjID_HEART = 1;
    static constexpr int ObjID_HEART_MAX = 2;
    static constexpr int ObjID_COIN = 1;
    static constexpr int ObjID_CREDIT_PAY = 1;   // paid coins
    static constexpr int ObjID_CREDIT_FREE = 2;  // free coins
    static constexpr int ObjID_BOTH = 3;         // paid and free coins

    DataManager();

    // --- the store ---------------------------------------------------------------

    // Stores data as the single record of T, replacing any earlier one; no event.
    template <class T>
    void SetData(std::shared_ptr<T> data) {
        Known<T>();
        serverDatas[std::type_index(typeid(T))] = std::move(data);
    }
    // Stores a copy of the list (the records shared) as the list of T; no event.
    template <class T>
    void SetDataList(const List<T>& list) {
        Known<T>();
        serverDataList[std::type_index(typeid(T))] = std::vector<std::shared_ptr<ServerData>>(list.begin(), list.end());
    }
    // SetData, then the DataUpdateEventArgs{api} event, whether or not anything changed.
    // Storing a UserInfo marks the login done.
    template <class T>
    void UpdateData(ApiDefine api, std::shared_ptr<T> data) {
        SetData<T>(std::move(data));
        if constexpr (std::is_same_v<T, UserInfo>) isUseLogin = true;
        SendUpdate(api);
    }
    template <class T>
    void UpdateDataList(ApiDefine api, const List<T>& list) {
        SetDataList<T>(list);
        SendUpdate(api);
    }
    // The single record of T; null when the stored object is no T. Null and the error
    // "DataManager error not exist data ,type is '<type> ..." when T has none.
    template <class T>
    std::shared_ptr<T> GetData() const {
        auto it = serverDatas.find(std::type_index(typeid(T)));
        if (it == serverDatas.end()) {
            LogMissing("DataManager error not exist data ,type is '", engine::GetTypeName<T>());
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(it->second);
    }
    // A new list with the stored records of T in stored order. Null and the error
    // "DataManager error not exist data list ,type is '<type> ..." when T has no list.
    template <class T>
    std::shared_ptr<List<T>> GetDataList() const {
        auto it = serverDataList.find(std::type_index(typeid(T)));
        if (it == serverDataList.end()) {
            LogMissing("DataManager error not exist data list ,type is '", engine::GetTypeName<T>());
            return nullptr;
        }
        auto out = std::make_shared<List<T>>();
        out->reserve(it->second.size());
        // Only lists of T are ever stored under T.
        for (const auto& r : it->second) out->push_back(std::static_pointer_cast<T>(r));
        return out;
    }
    // The first stored record of T, in stored order, for which condition holds.
    template <class T>
    std::shared_ptr<T> GetDataFromList(const ConditionDel<T>& condition) const {
        auto it = serverDataList.find(std::type_index(typeid(T)));
        if (it == serverDataList.end()) {
            LogMissing("DataManager error not exist data list ,type is '", engine::GetTypeName<T>());
            return nullptr;
        }
        for (const auto& r : it->second)
            if (r && condition(static_cast<const T&>(*r))) return std::static_pointer_cast<T>(r);
        return nullptr;
    }
    template <class T>
    bool IsDataExist() const {
        return serverDatas.count(std::type_index(typeid(T))) > 0;
    }
    // An empty stored list counts.
    template <class T>
    bool IsListExist() const {
        return serverDataList.count(std::type_index(typeid(T))) > 0;
    }
    template <class T>
    void DeleteData() {
        serverDatas.erase(std::type_index(typeid(T)));
    }
    template <class T>
    void DeleteList() {
        serverDataList.erase(std::type_index(typeid(T)));
    }

    // --- set-up --------------------------------------------------------------------

    // Once per run, from the start-up hook: the build's switches from the settings
    // ("serverType", "assetMode", "submissionVer", "closeAllLog"), the offline data
    // for the Local server type, and a first server clock from the device's clock.
    void Init();

    // --- properties and questions -------------------------------------------------------

    bool IsDataReady() const { return isUseLogin && isLoadedMasterData; }
    bool IsUseLocalData() const { return ServerType == ::ServerType::Local; }
    bool UseAssetBundle() const { return AssetBundleType != UseAssetType::Local_Resources; }
    // Kept only while the asset mode uses bundles; always false with Local_Resources.
    bool IsHadNewVerAssetBundleOnServer() const { return isHadNewVerAssetBundleOnServer; }
    void SetIsHadNewVerAssetBundleOnServer(bool value);
    std::shared_ptr<::PuzzleToMapData> PtMData() const { return PuzzleToMapData; }
    std::shared_ptr<::MapToPuzzleData> MtPData() const { return MapToPuzzleData; }
    int CountNews() const { return countNews; }
    void SetCountNews(int value) { countNews = value; }
    // The server settings; null until the master tables are loaded.
    const ::Config* Config() const { return config.get(); }
    std::shared_ptr<const ::Config> ConfigShared() const { return config; }
    // Seconds for one heart to refill.
    int IntervalRecoverHeart() const;
    // Config's USER_MAX_HEART, or 5 before the settings exist.
    int MaxNumberHeart() const;
    // The most coins a player may hold.
    int MaxValueCoin() const;
    // From stage StageIDFinishTutorial (9) on.
    bool IsFinishTutorial() const;
    // Rows of MasterStage with category 1.
    int getNumStages() const;
    // The puzzle being handed over is a cat (timed) puzzle.
    template <class M = ::MapToPuzzleData>
    bool IsTimePuzzle() const {
        const std::shared_ptr<M>& m = MapToPuzzleData;
        return m && static_cast<int>(m->PCategory()) == 2;
    }

    // Whether tutorial id is pending: never while the offline source skips tutorials,
    // when the device marked them all done or no status is stored; ids from 6 wait until
    // the first tutorials are done.
    bool IsTutorial(int id) const;
    // The first pending of Opening, MainPuzzle, GoTask and StoryFinish; None when none.
    KindTutorial IsFirstTutorial() const;
    bool IsFirstInGame() const { return IsTutorial(1); }

    // The current event: the first running one; on DebugServer and Beta the offline
    // source's EventTypeDebug (10, 20, 30) picks the first of that group (type / 10).
    template <class E = EventInfoListData>
    std::shared_ptr<E> CurrentEventData() const {
        return PickCurrentEvent<E>(CurrentEventDatas, ServerType, EventTypeDebug());
    }
    template <class E>
    static std::shared_ptr<E> PickCurrentEvent(const List<E>& events, ::ServerType type, int eventTypeDebug) {
        if (events.empty()) return nullptr;
        if (type != ::ServerType::DebugServer && type != ::ServerType::Beta) return events.front();
        int group = 0;
        if (eventTypeDebug == 10) group = 1;
        else if (eventTypeDebug == 20) group = 2;
        else if (eventTypeDebug == 30) group = 3;
        if (group == 0) return events.front();
        for (const auto& e : events)
            if (e && e->type / 10 == group) return e;
        return nullptr;
    }

    // Bottle mail is open from task ENABLE_BOTTLE_MESSAGE_TASK_ID on (and counts as open
    // before master data or the player are known).
    bool IsGetBottleMail() const;
    template <class M = MessageCheckStatusData>
    BottleMailStatus StatusBottleMail() const {
        if (IsFirstTutorial() != KindTutorial::None) return BottleMailStatus::CantGet;
        const bool exists = IsDataExist<M>();
        if (!IsGetBottleMail() && !exists) return BottleMailStatus::CantGet;
        if (exists)
            if (auto rec = GetData<M>()) return static_cast<BottleMailStatus>(rec->Status());
        LogNoData();
        return BottleMailStatus::CantGet;
    }

    // The local tutorial-popup log, loaded from the device on first use.
    std::shared_ptr<TutorialLocalShowLog> CacheTutorialLocalShowLog();

    // The asset server's base address for a server type (settings
    // "servers.<type>.asset"; Local shares DebugServer's).
    static std::string AssetBundle_DL_URL(::ServerType st);

    // --- master data ---------------------------------------------------------------------

    // The 18 master tables in load order.
    static const std::vector<MasterTable>& GetMasterDataList();
    // Loads and stores the master tables (from the master bundle when the asset mode
    // uses bundles, else from the built-in resources), one table per frame; then marks
    // master data loaded and builds Config. onFinish (may be null) gets the outcome.
    engine::Routine LoadMasterDataFromAB(BoolParameterDel onFinish = nullptr);
    // The same from the built-in resources, finished within the call. True when all 18
    // tables were stored.
    bool LoadMasterData();
    // A load stopped at a table that was missing, empty or not a list of records; the
    // table's name is in MasterDataLoadError.
    bool IsMasterDataLoadFailed() const { return masterDataLoadFailed; }
    const std::string& MasterDataLoadError() const { return masterDataLoadError; }
    // The store step over texts already read (table name -> text): stores every table in
    // order up to the first one without records. True when all were stored.
    bool StoreMasterData(const std::unordered_map<std::string, std::string>& texts, bool logTexts);

    // --- fields ---------------------------------------------------------------------------

    // The verdict on the last server answer; the title reads it to explain a forced return.
    static inline RESPONSE_STATE LastResponseState = RESPONSE_STATE::NONE;

    engine::Ref<LocalDataLoader> localDataLoader;
    std::shared_ptr<::PuzzleToMapData> PuzzleToMapData;
    std::shared_ptr<::MapToPuzzleData> MapToPuzzleData;
    std::shared_ptr<TutorialLocalShowLog> tutorialLocal;
    UseAssetType AssetBundleType = UseAssetType::Local_Resources;
    bool isUseLogin = false;
    bool isLoadedMasterData = false;
    bool isInit = false;
    int myOrvaneEventCount = 0;
    std::shared_ptr<StageList> MainStageData;
    List<StageList> SuddenStageData;
    List<EventInfoListData> CurrentEventDatas;
    List<EventInfoListData> PastEventDatas;
    int countNews = 0;
    int StageIDFinishTutorial = 9;
    ::ServerType ServerType = ::ServerType::Local;
    bool IsCloseAllLog = false;
    bool isDebugSubmissionVer = false;
    bool IsSubmissionVer = false;
    bool IsInStageTestMode = false;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsCloseAllLog", IsCloseAllLog);
        v("isDebugSubmissionVer", isDebugSubmissionVer);
        v("IsSubmissionVer", IsSubmissionVer);
    }

private:
    template <class T>
    static void Known() {
        if constexpr (recordbind::Record<T>) recordbind::LayoutOf<T>();
    }
    void SendUpdate(ApiDefine api);
    void CheckSubmissionVer();
    bool TutorialQueriesOff() const;
    int EventTypeDebug() const;
    bool StoreMasterTable(const MasterTable& table, const std::string* text, bool logText);
    void MasterLoadFailed(std::string_view table);
    static void LogMissing(const char* prefix, const std::string& type);
    static void LogNoData();

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<ServerData>>> serverDataList;
    std::unordered_map<std::type_index, std::shared_ptr<ServerData>> serverDatas;
    std::shared_ptr<const ::Config> config;
    bool isHadNewVerAssetBundleOnServer = false;
    bool masterDataLoadFailed = false;
    std::string masterDataLoadError;
};
