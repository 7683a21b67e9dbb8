// Events, friends, hard mode, collections and master data. None of these packages goes
// back to the title on failure: the windows that ask decide what a failure means.
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterItem.h"
#include "game/data/master/MasterStage.h"
#include "game/data/master/MasterTask.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/data/requests/HardStageList.h"
#include "game/data/requests/RankingSetEventData.h"
#include "game/data/store/DataManager.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/EventInfoData.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/EventRankingRewardData.h"
#include "game/meta/EventTypes.h"
#include "game/meta/FriendListData.h"
#include "game/meta/ProfileData.h"

using namespace connections;

namespace {

// A list of user ids goes out as a JSON array of numbers, also when empty.
ApiPackage::Json UserIdList(const std::vector<int>& ids) {
    // Starting from an explicit array is what makes an empty ids go out as []; the loop then adds
    // nothing. For ids 12 and 40 the parameter becomes target_user_id_list: [12, 40].
    ApiPackage::Json list = ApiPackage::Json::array();
    for (int id : ids) list.push_back(id);
    return ApiPackage::Params("target_user_id_list", std::move(list));
}

// Ties one master table to its command: api both names the request and is handed to UpdateList for
// the storing. T appears in no parameter, so each call has to spell it out, and it must be the row
// type that api answers with.
template <class T>
void AddMasterTable(ApiPackage& pac, ApiDefine api, NoParameterDel after = {}) {
    pac.AddAPI<T>(api, UpdateList<T>(api, std::move(after)));
}

}  // namespace

// type is not sent to the server; it only decides here whether the second command is added. A
// MiddleEvent sends two commands with the same event_id, an event of another type sends event_info
// alone.
int Connections::GetEventInfo(int event_id, CallbackReceiveOneData<EventInfoData> callback, LumoraProject::EventType type) {
    auto pac = NewPackage();
    pac->AddAPI<EventInfoData>(ApiDefine::event_info, std::move(callback), ApiPackage::Params("event_id", event_id));
    // Only the ranking events have reward brackets.
    if (type == LumoraProject::EventType::MiddleEvent || type == LumoraProject::EventType::SmallEvent)
        pac->AddAPI<EventRankingRewardData>(ApiDefine::event_ranking_reward,
                                            UpdateList<EventRankingRewardData>(ApiDefine::event_ranking_reward),
                                            ApiPackage::Params("event_id", event_id));
    return CallAPI(pac);
}

// callback is the handler of the payment command, which comes first, so PastEventDatas still holds
// the old list while callback runs. A window that shows the past events must not read them there.
int Connections::RequestEventPaymentPast(int event_id, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::event_payment_past, std::move(callback), ApiPackage::Params("event_id", event_id));
    // Travels in the same package as the payment and is therefore asked for whatever the payment
    // answers. Success replaces the past events as a whole; an error leaves them as they were.
    pac->AddAPI<EventInfoListData>(
        ApiDefine::event_info_list,
        [](ReceiveList<EventInfoListData> list, bool isError) {
            // Only the past events change; the stored event list keeps what the login
            // chain put there.
            if (!isError) DM()->PastEventDatas = Rows<EventInfoListData>(list);
        },
        ApiPackage::Params("event_status", 2));
    return CallAPI(pac);
}

// event_status goes out unchanged. The login chain uses 1 for the current events and 2 for the
// past ones. Nothing is stored here, so DataManager keeps its lists unless callback changes them.
int Connections::GetEventInfoList(int event_status, CallbackReceiveList<EventInfoListData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<EventInfoListData>(ApiDefine::event_info_list, std::move(callback),
                                   ApiPackage::Params("event_status", event_status));
    return CallAPI(pac);
}

int Connections::GetRankingSetEvent(int event_id, CallbackReceiveOneData<RankingSetEventData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<RankingSetEventData>(ApiDefine::ranking_set_event, std::move(callback),
                                     ApiPackage::Params("event_id", event_id));
    return CallAPI(pac);
}

// NoParameterDel carries no error flag, so a window that has to react to a failed request cannot
// learn of it through callback.
int Connections::GetFriendList(NoParameterDel callback) {
    auto pac = NewPackage();
    pac->AddAPI<FriendListData>(ApiDefine::friend_list, UpdateList<FriendListData>(ApiDefine::friend_list, callback));
    return CallAPI(pac);
}

// The hearts go first and the friend rows second, so callbackH runs before callbackF. Each has its
// own error flag and has to check it for itself.
int Connections::RequestPresentHeart(const std::vector<int>& target_user_id_list, CallbackReceiveList<int> callbackH,
                                     CallbackReceiveList<FriendListData> callbackF) {
    auto pac = NewPackage();
    pac->AddAPI<int>(ApiDefine::present_heart, std::move(callbackH), UserIdList(target_user_id_list));
    pac->AddAPI<FriendListData>(ApiDefine::friend_list, std::move(callbackF));
    return CallAPI(pac);
}

// Built like RequestPresentHeart with only the first command changed; keep the two in step when
// the parameters or the order change.
int Connections::RequestRequestHeart(const std::vector<int>& target_user_id_list, CallbackReceiveList<int> callbackH,
                                     CallbackReceiveList<FriendListData> callbackF) {
    auto pac = NewPackage();
    pac->AddAPI<int>(ApiDefine::request_heart, std::move(callbackH), UserIdList(target_user_id_list));
    pac->AddAPI<FriendListData>(ApiDefine::friend_list, std::move(callbackF));
    return CallAPI(pac);
}

// Each command carries its own parameters, so target_user_id is given twice and must be the same
// in both. The profile arrives first: callback cannot count on the collection, which comes with
// callbackList.
int Connections::GetFriendProfile(int target_user_id, CallbackReceiveOneData<ProfileData> callback,
                                  CallbackReceiveList<CollectionListData> callbackList) {
    auto pac = NewPackage();
    pac->AddAPI<ProfileData>(ApiDefine::friend_profile, std::move(callback),
                             ApiPackage::Params("target_user_id", target_user_id));
    pac->AddAPI<CollectionListData>(ApiDefine::friend_collection_list, std::move(callbackList),
                                    ApiPackage::Params("target_user_id", target_user_id));
    return CallAPI(pac);
}

int Connections::GetHardModeStageList(int group_id, CallbackReceiveOneData<HardStageList> callback) {
    auto pac = NewPackage();
    pac->AddAPI<HardStageList>(ApiDefine::stage_list_hard_by_group, std::move(callback),
                               ApiPackage::Params("group_id", group_id));
    return CallAPI(pac);
}

// Login phase 4 stores the answer of this same command; here the rows reach only callback and the
// stored collection stays as it is.
int Connections::GetCollectionList(CallbackReceiveList<CollectionListData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<CollectionListData>(ApiDefine::collection_list, std::move(callback));
    return CallAPI(pac);
}

// onGet hangs on the last table, when the handlers of the other three have already run. A table
// added after master_stage would not be stored yet when onGet runs, so new tables belong above it.
int Connections::GetAllMasterData(NoParameterDel onGet) {
    auto pac = NewPackage();
    AddMasterTable<MasterTask>(*pac, ApiDefine::master_task);
    AddMasterTable<MasterCharacter>(*pac, ApiDefine::master_character);
    AddMasterTable<MasterItem>(*pac, ApiDefine::master_item);
    // Captures onGet by value because the handler runs after this method has returned. The check
    // lets a caller pass an empty onGet.
    AddMasterTable<MasterStage>(*pac, ApiDefine::master_stage, [onGet] {
        if (onGet) onGet();
    });
    return CallAPI(pac);
}
