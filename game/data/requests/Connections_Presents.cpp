// The present box: the two lists, receiving one or all presents, the waiting count, and
// the reward popups of the island's opening with the refresh they call for. None of
// these packages goes back to the title on failure.
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/PresentListData.h"
#include "game/meta/PresentReceiveData.h"
#include "game/meta/TaskListData.h"

using namespace connections;

namespace {

// What a received present may have changed besides the count: items and collections.
// Receiving one present announces the new items; receiving all replaces them quietly.
void AddAfterReceive(ApiPackage& pac, bool announceItems) {
    pac.AddAPI<int>(ApiDefine::present_count, StorePresentCount());
    pac.AddAPI<PlayerItem>(ApiDefine::item_list,
                           announceItems ? UpdateList<PlayerItem>(ApiDefine::item_list) : SetList<PlayerItem>());
    pac.AddAPI<CollectionListData>(ApiDefine::collection_list, SetList<CollectionListData>());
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
    pac->AddAPI<int>(ApiDefine::present_count, StorePresentCount(std::move(callback)));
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
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    pac->AddAPI<int>(ApiDefine::present_count, StorePresentCount());
    return CallAPI(pac);
}

int Connections::UpdateUserDataForPresent(NoParameterDel callback) {
    auto pac = NewPackage();
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(false));
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list,
                                        UpdateList<CharacterEquipListData>(ApiDefine::character_equip_list));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    pac->AddAPI<StageList>(ApiDefine::stage_list, StoreStages(false, callback));
    return CallAPI(pac);
}
