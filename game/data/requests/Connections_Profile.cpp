// The player's profile (name and badge), a finished tutorial, the bottle mail and the
// rewarded adverts.
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterList.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/MessageReceiveData.h"
#include "game/meta/TaskListData.h"
#include "game/services/AdReward.h"
#include "game/services/AdTimeData.h"

using namespace connections;

namespace {

// Advert tasks are claimed under their own category, whatever the row says.
constexpr int kTaskTypeAdvertisement = 4;

// The profile change, then the fresh user record.
std::shared_ptr<ApiPackage> ProfilePackage(ApiPackage::Json params, CallbackReceiveOneData<bool> callback) {
    // The package is returned unsent, so a caller may still append calls behind these two; the
    // badge overload does so with the collections. The update has to come first, because user_info
    // would otherwise fetch the record as it was before the change.
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::user_profile_update, std::move(callback), std::move(params));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return pac;
}

}  // namespace

// --- profile ------------------------------------------------------------------------------

int Connections::RequestUserProfileUpDate(int name_type, const std::string& name_value,
                                          CallbackReceiveOneData<bool> callback) {
    // Only the two name keys go out. canbatch_id is left out rather than sent as 0, since 0 takes
    // the badge off.
    return CallAPI(ProfilePackage(ApiPackage::Params("name_type", name_type, "name_value", name_value), std::move(callback)));
}

int Connections::RequestUserProfileUpDate(int canbatch_id, CallbackReceiveOneData<bool> callback) {
    auto pac = ProfilePackage(ApiPackage::Params("canbatch_id", canbatch_id), std::move(callback));
    // Added behind the profile change, so that the rows are fetched with the new badge in effect.
    // callback belongs to the first call and runs before the user record and these rows are
    // stored.
    pac->AddAPI<CollectionListData>(ApiDefine::collection_list,
                                    UpdateList<CollectionListData>(ApiDefine::collection_list));
    return CallAPI(pac);
}

// Name and badge travel in one user_profile_update and share the single result that callback
// receives. The package holds no collection_list call, so the stored collections stay as they
// were.
int Connections::RequestUserProfileUpDate(int name_type, const std::string& name_value, int canbatch_id,
                                          CallbackReceiveOneData<bool> callback) {
    return CallAPI(ProfilePackage(
        ApiPackage::Params("name_type", name_type, "name_value", name_value, "canbatch_id", canbatch_id),
        std::move(callback)));
}

// --- tutorial -----------------------------------------------------------------------------

int Connections::RequestUserTutorialProgress(KindTutorial tutorial_id, NoParameterDel callback) {
    auto pac = NewPackage();
    // The plain number serves both the request parameter and RemovePendingTutorials, which takes a
    // list of ints.
    const int id = static_cast<int>(tutorial_id);
    pac->AddAPI<bool>(
        ApiDefine::user_tutorial_progress,
        [id, callback](bool done, bool isError) {
            // A failure ends here: the tutorial stays pending and callback is not run.
            if (isError) return;
            // Removal comes before callback, so code run from there already finds the step gone.
            // With done == false the step stays pending, yet callback still runs.
            if (done) RemovePendingTutorials({id});
            if (callback) callback();
        },
        ApiPackage::Params("tutorial_id", id));
    // Finishing this one step also reloads the cats. callback hangs on the first call, so it must
    // not count on the new cat list being stored yet.
    if (tutorial_id == KindTutorial::StoryFinish)
        pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(false));
    return CallAPI(pac);
}

// --- bottle mail --------------------------------------------------------------------------

int Connections::GetMessageReceive(CallbackReceiveOneData<MessageReceiveData> callback) {
    auto pac = NewPackage();
    // callback is passed on unwrapped and has to check the error flag itself. It runs before the
    // two calls below store the bottle-mail state and the present count.
    pac->AddAPI<MessageReceiveData>(ApiDefine::message_receive, std::move(callback));
    pac->AddAPI<int>(ApiDefine::message_check_status, StoreMessageCheckStatus());
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    return CallAPI(pac);
}

int Connections::RequestMessageSend(const std::string& message, int to_user_id, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::message_send, std::move(callback),
                      ApiPackage::Params("message", message, "to_user_id", to_user_id));
    return CallAPI(pac);
}

int Connections::RequestMessageSend(const std::string& message, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    // Without a recipient the to_user_id key is absent, not sent as 0, which is what sets this
    // request apart from the addressed overload.
    pac->AddAPI<bool>(ApiDefine::message_send, std::move(callback), ApiPackage::Params("message", message));
    return CallAPI(pac);
}

// --- adverts ------------------------------------------------------------------------------

int Connections::GetAdRewardMain(const std::string& type, ParameterDel<std::vector<RewardData>> callback) {
    auto pac = NewPackage();
    pac->AddAPI<AdReward>(
        ApiDefine::ad_reward,
        [callback](std::shared_ptr<AdReward> reward, bool isError) {
            // A failure leaves the caller's button and timer as they are.
            if (isError || !callback) return;
            // A successful answer without a record still reaches the caller, as an empty list;
            // only a failure keeps callback silent.
            callback(reward ? reward->rewards : std::vector<RewardData>{});
        },
        ApiPackage::Params("type", type));
    return CallAPI(pac);
}

int Connections::GetAdTime(ParameterDel<std::int64_t> callback) {
    auto pac = NewPackage();
    // Only the bonus video is timed by the server, whichever advert the caller shows.
    pac->AddAPI<AdTimeData>(
        ApiDefine::ad_reward_interval,
        [callback](std::shared_ptr<AdTimeData> time, bool isError) {
            if (isError || !callback) return;
            // A success without a record counts as a wait of 0 milliseconds.
            callback(time ? static_cast<std::int64_t>(time->durationToNextReward) : 0);
        },
        ApiPackage::Params("type", "bonus"));
    return CallAPI(pac);
}

int Connections::RequestAdvertiseReward(const TaskListData& taskData, CallbackReceiveList<RewardInfoData> callback) {
    auto pac = NewPackage();
    // Only event_id and task_id are taken from the row: with event_id 0 and task_id 7 the request
    // carries category 4, event_id 0, task_id 7.
    pac->AddAPI<RewardInfoData>(ApiDefine::receive_ad_reward, std::move(callback),
                                ApiPackage::Params("category", kTaskTypeAdvertisement, "event_id", taskData.event_id,
                                                   "task_id", taskData.task_id));
    // The count and the user record are read after the claim, so they include its effect. callback
    // has run by then and must not expect the new values in the DataManager.
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}
