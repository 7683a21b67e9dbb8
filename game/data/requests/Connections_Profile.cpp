// The player's profile (name and badge), a finished tutorial, the bottle mail and the
// rewarded adverts.
#include "game/data/requests/Connections.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterList.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/MessageReceiveData.h"
#include "game/meta/TaskListData.h"
#include "game/services/AdReward.h"
#include "game/services/AdTimeData.h"

#include <algorithm>

namespace {

DataManager* DM() { return DataManager::Instance(); }

// Advert tasks are claimed under their own category, whatever the row says.
constexpr int kTaskTypeAdvertisement = 4;

template <class T>
DataManager::List<T> Rows(const ReceiveList<T>& list) {
    return list ? *list : DataManager::List<T>{};
}

void StoreUser(std::shared_ptr<UserInfo> user, bool isError) {
    if (!isError) DM()->UpdateData<UserInfo>(ApiDefine::user_info, user);
}

// The profile change, then the fresh user record.
std::shared_ptr<ApiPackage> ProfilePackage(ApiPackage::Json params, CallbackReceiveOneData<bool> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::user_profile_update, std::move(callback), std::move(params));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser);
    return pac;
}

}  // namespace

// --- profile ------------------------------------------------------------------------------

int Connections::RequestUserProfileUpDate(int name_type, const std::string& name_value,
                                          CallbackReceiveOneData<bool> callback) {
    return CallAPI(ProfilePackage(ApiPackage::Params("name_type", name_type, "name_value", name_value), std::move(callback)));
}

int Connections::RequestUserProfileUpDate(int canbatch_id, CallbackReceiveOneData<bool> callback) {
    auto pac = ProfilePackage(ApiPackage::Params("canbatch_id", canbatch_id), std::move(callback));
    pac->AddAPI<CollectionListData>(ApiDefine::collection_list, [](ReceiveList<CollectionListData> list, bool isError) {
        if (!isError) DM()->UpdateDataList<CollectionListData>(ApiDefine::collection_list, Rows<CollectionListData>(list));
    });
    return CallAPI(pac);
}

int Connections::RequestUserProfileUpDate(int name_type, const std::string& name_value, int canbatch_id,
                                          CallbackReceiveOneData<bool> callback) {
    return CallAPI(ProfilePackage(
        ApiPackage::Params("name_type", name_type, "name_value", name_value, "canbatch_id", canbatch_id),
        std::move(callback)));
}

// --- tutorial -----------------------------------------------------------------------------

int Connections::RequestUserTutorialProgress(KindTutorial tutorial_id, NoParameterDel callback) {
    auto pac = std::make_shared<ApiPackage>();
    const int id = static_cast<int>(tutorial_id);
    pac->AddAPI<bool>(
        ApiDefine::user_tutorial_progress,
        [id, callback](bool done, bool isError) {
            if (isError) return;
            if (done) {
                auto pending = std::make_shared<TutorialStatusData>();
                if (DM()->IsDataExist<TutorialStatusData>())
                    if (auto stored = DM()->GetData<TutorialStatusData>()) pending->status = stored->status;
                std::erase(pending->status, id);
                DM()->UpdateData<TutorialStatusData>(ApiDefine::user_tutorial_status, pending);
            }
            if (callback) callback();
        },
        ApiPackage::Params("tutorial_id", id));
    if (tutorial_id == KindTutorial::StoryFinish)
        pac->AddAPI<CharacterList>(ApiDefine::character_list, [](ReceiveList<CharacterList> list, bool isError) {
            if (!isError) DM()->UpdateDataList<CharacterList>(ApiDefine::character_list, Rows<CharacterList>(list));
        });
    return CallAPI(pac);
}

// --- bottle mail --------------------------------------------------------------------------

int Connections::GetMessageReceive(CallbackReceiveOneData<MessageReceiveData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<MessageReceiveData>(ApiDefine::message_receive, std::move(callback));
    pac->AddAPI<int>(ApiDefine::message_check_status, [](int status, bool isError) {
        if (isError) return;
        auto rec = std::make_shared<MessageCheckStatusData>();
        rec->message_check_status = status;
        DM()->UpdateData<MessageCheckStatusData>(ApiDefine::message_check_status, rec);
    });
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    return CallAPI(pac);
}

int Connections::RequestMessageSend(const std::string& message, int to_user_id, CallbackReceiveOneData<bool> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::message_send, std::move(callback),
                      ApiPackage::Params("message", message, "to_user_id", to_user_id));
    return CallAPI(pac);
}

int Connections::RequestMessageSend(const std::string& message, CallbackReceiveOneData<bool> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::message_send, std::move(callback), ApiPackage::Params("message", message));
    return CallAPI(pac);
}

// --- adverts ------------------------------------------------------------------------------

int Connections::GetAdRewardMain(const std::string& type, ParameterDel<std::vector<RewardData>> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<AdReward>(
        ApiDefine::ad_reward,
        [callback](std::shared_ptr<AdReward> reward, bool isError) {
            // A failure leaves the caller's button and timer as they are.
            if (isError || !callback) return;
            callback(reward ? reward->rewards : std::vector<RewardData>{});
        },
        ApiPackage::Params("type", type));
    return CallAPI(pac);
}

int Connections::GetAdTime(ParameterDel<std::int64_t> callback) {
    auto pac = std::make_shared<ApiPackage>();
    // Only the bonus video is timed by the server, whichever advert the caller shows.
    pac->AddAPI<AdTimeData>(
        ApiDefine::ad_reward_interval,
        [callback](std::shared_ptr<AdTimeData> time, bool isError) {
            if (isError || !callback) return;
            callback(time ? static_cast<std::int64_t>(time->durationToNextReward) : 0);
        },
        ApiPackage::Params("type", "bonus"));
    return CallAPI(pac);
}

int Connections::RequestAdvertiseReward(const TaskListData& taskData, CallbackReceiveList<RewardInfoData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<RewardInfoData>(ApiDefine::receive_ad_reward, std::move(callback),
                                ApiPackage::Params("category", kTaskTypeAdvertisement, "event_id", taskData.event_id,
                                                   "task_id", taskData.task_id));
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser);
    return CallAPI(pac);
}
