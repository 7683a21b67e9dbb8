#pragma once
// The one in-memory store of what the game knows: records by type, lists by type,
// the build's switches and the tutorial questions.
#include "game/data/net/ApiDefine.h"
#include "game/data/store/KindTutorial.h"
#include "game/data/store/ServerData.h"
#include "game/data/store/ServerType.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class LocalDataLoader;

class DataManager : public SingletonDontDestroyMonoBehaviour<DataManager> {
public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    template <class T>
    void SetData(std::shared_ptr<T> data) {
        serverDatas[std::type_index(typeid(T))] = std::move(data);
    }
    template <class T>
    void SetDataList(const List<T>& list) {
        std::vector<std::shared_ptr<ServerData>> copy(list.begin(), list.end());
        serverDataList[std::type_index(typeid(T))] = std::move(copy);
    }
    template <class T>
    void UpdateData(ApiDefine api, std::shared_ptr<T> data);
    template <class T>
    void UpdateDataList(ApiDefine api, const List<T>& list);
    template <class T>
    std::shared_ptr<T> GetData() const {
        auto it = serverDatas.find(std::type_index(typeid(T)));
        if (it == serverDatas.end()) {
            LogMissing("DataManager error not exist data ,type is '", engine::GetTypeName<T>());
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(it->second);
    }
    template <class T>
    std::shared_ptr<List<T>> GetDataList() const {
        auto it = serverDataList.find(std::type_index(typeid(T)));
        if (it == serverDataList.end()) {
            LogMissing("DataManager error not exist data list ,type is '", engine::GetTypeName<T>());
            return nullptr;
        }
        auto out = std::make_shared<List<T>>();
        out->reserve(it->second.size());
        for (auto& r : it->second)
            if (auto t = std::dynamic_pointer_cast<T>(r)) out->push_back(t);
        return out;
    }
    template <class T>
    std::shared_ptr<T> GetDataFromList(const ConditionDel<T>& condition) const {
        auto list = GetDataList<T>();
        if (!list) return nullptr;
        for (auto& r : *list)
            if (condition(*r)) return r;
        return nullptr;
    }
    template <class T>
    bool IsDataExist() const {
        return serverDatas.count(std::type_index(typeid(T))) > 0;
    }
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

    void Init();
    bool IsUseLocalData() const { return ServerType == ::ServerType::Local; }
    bool UseAssetBundle() const { return AssetBundleType != UseAssetType::Local_Resources; }
    bool IsDataReady() const { return isUseLogin && isLoadedMasterData; }
    bool IsTutorial(int id) const;
    KindTutorial IsFirstTutorial() const;
    bool IsFirstInGame() const { return IsTutorial(1); }

    // Settings (from the settings file at start-up).
    ::ServerType ServerType = ::ServerType::Local;
    UseAssetType AssetBundleType = UseAssetType::Local_Resources;
    bool IsCloseAllLog = false;
    bool IsSubmissionVer = false;

    bool isUseLogin = false;
    bool isLoadedMasterData = false;
    bool isInit = false;
    LocalDataLoader* localDataLoader = nullptr;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsCloseAllLog", IsCloseAllLog);
        v("IsSubmissionVer", IsSubmissionVer);
    }

private:
    void SendUpdate(ApiDefine api);
    bool TutorialQueriesOff() const;
    static void LogMissing(const char* prefix, const std::string& type);
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<ServerData>>> serverDataList;
    std::unordered_map<std::type_index, std::shared_ptr<ServerData>> serverDatas;
};

class UserInfo;

template <class T>
void DataManager::UpdateData(ApiDefine api, std::shared_ptr<T> data) {
    SetData<T>(std::move(data));
    if constexpr (std::is_same_v<T, UserInfo>) isUseLogin = true;
    SendUpdate(api);
}

template <class T>
void DataManager::UpdateDataList(ApiDefine api, const List<T>& list) {
    SetDataList<T>(list);
    SendUpdate(api);
}
