// The present box: the two lists, receiving one or all presents, the waiting count, and
// the reward popups of the island's opening with the refresh they call for. None of
// these packages goes back to the title on failure.
#include "game/data/requests/Connections.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/PresentListData.h"
#include "game/meta/PresentReceiveData.h"
#include "game/meta/TaskListData.h"

namespace {

DataManager* DM() { return DataManager::Instance(); }

template <class T>
DataManager::List<T> Rows(const ReceiveList<T>& list) {
    return list ? *list : DataManager::List<T>{};
}

std::shared_ptr<ApiPackage> NewPackage() {
    auto pac = std::make_shared<ApiPackage>();
    pac->IsShowLoadingIcon = true;
    pac->BackToTitlieWhenFailure = false;
    return pac;
}

void StorePresentCount(int count) {
    auto rec = std::make_shared<PresentCount>();
    rec->count = count;
    DM()->UpdateData<PresentCount>(ApiDefine::present_count, rec);
}

void AddPresentCount(ApiPackage& pac, NoParameterDel after = {}) {
    pac.AddAPI<int>(ApiDefine::present_count, [after = std::move(after)](int count, bool isError) {
        if (isError) return;
        StorePresentCount(count);
        if (after) after();
    });
}

// What a received present may have changed besides the count: items and collections.
// Receiving one present announces the new items; receiving all replaces them quietly.
void AddAfterReceive(ApiPackage& pac, bool announceItems) {
    AddPresentCount(pac);
    pac.AddAPI<PlayerItem>(ApiDefine::item_list, [announceItems](ReceiveList<PlayerItem> list, bool isError) {
        if (isError) return;
        if (announceItems) DM()->UpdateDataList<PlayerItem>(ApiDefine::item_list, Rows<PlayerItem>(list));
        else DM()->SetDataList<PlayerItem>(Rows<PlayerItem>(list));
    });
    pac.AddAPI<CollectionListData>(ApiDefine::collection_list, [](ReceiveList<CollectionListData> list, bool isError) {
        if (!isError) DM()->SetDataList<CollectionListData>(Rows<CollectionListData>(list));
    });
}

}  // namespace

int Connections::GetPresentList(CallbackReceiveList<PresentListData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PresentListData>(ApiDefine::present_list, std::move(callback));
    return CallAPI(pac);
}

int Connections::GetPresentReceivedList(CallbackReceiveList<PresentListData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PresentListData>(ApiDefine::present_received_list, std::move(callback));
    return CallAPI(pac);
}

int Connections::RequestPresentReceive(const PresentListData& data, CallbackReceiveList<PresentReceiveData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PresentReceiveData>(ApiDefine::present_receive, std::move(callback),
                                    ApiPackage::Params("kind", data.kind, "id", data.id));
    AddAfterReceive(*pac, true);
    return CallAPI(pac);
}

int Connections::RequestPresentReciveAll(CallbackReceiveList<PresentReceiveData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PresentReceiveData>(ApiDefine::present_receive_all, std::move(callback));
    AddAfterReceive(*pac, false);
    return CallAPI(pac);
}

int Connections::GetPresentCount(NoParameterDel callback) {
    auto pac = NewPackage();
    AddPresentCount(*pac, std::move(callback));
    return CallAPI(pac);
}

int Connections::GetPresentPopupInfo(CallbackReceiveList<RewardInfoData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<RewardInfoData>(ApiDefine::present_popup_info, [callback](ReceiveList<RewardInfoData> list, bool isError) {
        if (isError) return;
        // The second package goes out before this package's user and count are stored;
        // the popups wait for it and are dropped when it fails.
        Connections().UpdateUserDataForPresent([callback, list] {
            if (callback) callback(list, false);
        });
    });
    pac->AddAPI<UserInfo>(ApiDefine::user_info, [](std::shared_ptr<UserInfo> user, bool isError) {
        if (!isError) DM()->UpdateData<UserInfo>(ApiDefine::user_info, user);
    });
    AddPresentCount(*pac);
    return CallAPI(pac);
}

int Connections::UpdateUserDataForPresent(NoParameterDel callback) {
    auto pac = NewPackage();
    pac->AddAPI<CharacterList>(ApiDefine::character_list, [](ReceiveList<CharacterList> list, bool isError) {
        if (!isError) DM()->UpdateDataList<CharacterList>(ApiDefine::character_list, Rows<CharacterList>(list));
    });
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list,
                                        [](ReceiveList<CharacterEquipListData> list, bool isError) {
                                            if (!isError)
                                                DM()->UpdateDataList<CharacterEquipListData>(
                                                    ApiDefine::character_equip_list, Rows<CharacterEquipListData>(list));
                                        });
    pac->AddAPI<TaskListData>(ApiDefine::task_list, [](ReceiveList<TaskListData> list, bool isError) {
        if (!isError) DM()->UpdateDataList<TaskListData>(ApiDefine::task_list, Rows<TaskListData>(list));
    });
    pac->AddAPI<StageList>(ApiDefine::stage_list, [callback](ReceiveList<StageList> list, bool isError) {
        if (isError) return;
        DM()->UpdateDataList<StageList>(ApiDefine::stage_list, Rows<StageList>(list));
        SplitStageList(list.get(), false);
        if (callback) callback();
    });
    return CallAPI(pac);
}
