// The story and cat requests of the island: a finished story with the tutorial steps it
// completes and the refresh of everything a story can change, a task's progress, the
// rewards of cats that came back, and the cat actions (early return, appearance,
// renaming, taking along, dressing, the favourite).
#include "engine/core/Log.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipData.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/TaskListData.h"

#include <algorithm>

namespace {

DataManager* DM() { return DataManager::Instance(); }

template <class T>
DataManager::List<T> Rows(const ReceiveList<T>& list) {
    return list ? *list : DataManager::List<T>{};
}

std::shared_ptr<ApiPackage> NewPackage() { return std::make_shared<ApiPackage>(); }

void StoreTasks(ReceiveList<TaskListData> list, bool isError) {
    if (!isError) DM()->UpdateDataList<TaskListData>(ApiDefine::task_list, Rows<TaskListData>(list));
}

void StoreUser(std::shared_ptr<UserInfo> user, bool isError) {
    if (!isError) DM()->UpdateData<UserInfo>(ApiDefine::user_info, user);
}

void StoreCats(const ReceiveList<CharacterList>& list) {
    DM()->UpdateDataList<CharacterList>(ApiDefine::character_list, Rows<CharacterList>(list));
}

// A changed cat list moves the cats' return and appearance times; only the island has a
// clock to recompute.
void StoreCatsAndRetime(ReceiveList<CharacterList> list, bool isError) {
    if (isError) return;
    StoreCats(list);
    if (MapTimeManager* clock = MapTimeManager::Instance.get()) clock->Update_AllTimeData();
}

void StoreEquipment(ReceiveList<CharacterEquipListData> list, bool isError) {
    if (!isError)
        DM()->UpdateDataList<CharacterEquipListData>(ApiDefine::character_equip_list,
                                                     Rows<CharacterEquipListData>(list));
}

// The stored pending tutorials without ids; stored again with its update event.
void RemovePendingTutorials(std::initializer_list<int> ids) {
    auto pending = std::make_shared<TutorialStatusData>();
    if (DM()->IsDataExist<TutorialStatusData>())
        if (auto stored = DM()->GetData<TutorialStatusData>()) pending->status = stored->status;
    for (int id : ids) std::erase(pending->status, id);
    DM()->UpdateData<TutorialStatusData>(ApiDefine::user_tutorial_status, pending);
}

}  // namespace

void Connections::CallbackPresentCount(int result, bool isError) {
    if (isError) return;
    auto rec = std::make_shared<PresentCount>();
    rec->count = result;
    DM()->UpdateData<PresentCount>(ApiDefine::present_count, rec);
}

// --- stories ------------------------------------------------------------------------------

int Connections::RequestStoryFinish(int story_id, CallbackReceiveList<StoryFinishData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<StoryFinishData>(
        ApiDefine::story_finish,
        [story_id, callback](ReceiveList<StoryFinishData> rows, bool isError) {
            if (isError) return;
            // The rows wait for the refreshes; the caller hears only once all of them succeeded.
            Connections().RequestStoryFinishPhase2(story_id, [callback, rows] {
                if (callback) callback(rows, false);
            });
        },
        ApiPackage::Params("story_id", story_id));
    if (story_id > 0 && DM()->IsTutorial(static_cast<int>(KindTutorial::GoTask)))
        pac->AddAPI<bool>(ApiDefine::user_tutorial_progress, CallbackReceiveOneData<bool>{},
                          ApiPackage::Params("tutorial_id", static_cast<int>(KindTutorial::GoTask)));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, StoreTasks);
    return CallAPI(pac);
}

int Connections::RequestStoryFinishPhase2(int story_id, NoParameterDel callback) {
    auto pac = NewPackage();
    if (story_id > 0 && DM()->IsTutorial(static_cast<int>(KindTutorial::StartStory)))
        pac->AddAPI<bool>(
            ApiDefine::user_tutorial_progress,
            [](bool done, bool isError) {
                // The story step completes the task step too, reported or not.
                if (!isError && done)
                    RemovePendingTutorials({static_cast<int>(KindTutorial::GoTask), static_cast<int>(KindTutorial::StartStory)});
            },
            ApiPackage::Params("tutorial_id", static_cast<int>(KindTutorial::StartStory)));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCatsAndRetime);
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    pac->AddAPI<StageList>(ApiDefine::stage_list, [](ReceiveList<StageList> list, bool isError) {
        if (isError) return;
        DM()->UpdateDataList<StageList>(ApiDefine::stage_list, Rows<StageList>(list));
        SplitStageList(list.get(), true);
    });
    pac->AddAPI<UserInfo>(ApiDefine::user_info, [callback](std::shared_ptr<UserInfo> user, bool isError) {
        if (isError) return;
        // Stored first: the bottle-mail test below reads the new task_id.
        StoreUser(user, false);
        bool knownState = false;
        if (DM()->IsDataExist<MessageCheckStatusData>())
            if (auto state = DM()->GetData<MessageCheckStatusData>())
                knownState = state->Status() != BottleMailStatus::CantGet;
        if (knownState || !DM()->IsGetBottleMail()) {
            if (callback) callback();
        } else {
            Connections().RequestStoryFinishPhase3(callback);
        }
    });
    return CallAPI(pac);
}

int Connections::RequestStoryFinishPhase3(NoParameterDel callback) {
    auto pac = NewPackage();
    pac->AddAPI<int>(ApiDefine::message_check_status, [callback](int status, bool isError) {
        if (isError) return;
        auto rec = std::make_shared<MessageCheckStatusData>();
        rec->message_check_status = status;
        DM()->UpdateData<MessageCheckStatusData>(ApiDefine::message_check_status, rec);
        if (callback) callback();
    });
    return CallAPI(pac);
}

// --- tasks and cat rewards ----------------------------------------------------------------

int Connections::GetTaskFinished(int category, int event_id, CallbackReceiveOneData<int> callback) {
    auto pac = NewPackage();
    pac->AddAPI<int>(ApiDefine::task_finished, std::move(callback),
                     ApiPackage::Params("category", category, "event_id", event_id));
    return CallAPI(pac);
}

int Connections::GetPresentCharaReward(CallbackReceiveList<RewardInfoData> callbackCharaReward,
                                       CallbackReceiveList<CharacterList> callbackCharaList) {
    auto pac = NewPackage();
    pac->AddAPI<RewardInfoData>(ApiDefine::present_chara_reward, std::move(callbackCharaReward));
    // The map clock stores the cat list itself.
    pac->AddAPI<CharacterList>(ApiDefine::character_list, std::move(callbackCharaList));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, StoreTasks);
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    return CallAPI(pac);
}

// --- cats ---------------------------------------------------------------------------------

int Connections::RequestCharacterReleaseEnd(int chara_id, CallbackReceiveList<RewardInfoData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<RewardInfoData>(ApiDefine::character_release_end, std::move(callback),
                                ApiPackage::Params("chara_id", chara_id));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCatsAndRetime);
    pac->AddAPI<TaskListData>(ApiDefine::task_list, StoreTasks);
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser);
    return CallAPI(pac);
}

int Connections::RequestCharacterAppear(int chara_id, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::character_appear, std::move(callback), ApiPackage::Params("chara_id", chara_id));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCatsAndRetime);
    pac->AddAPI<TaskListData>(ApiDefine::task_list, StoreTasks);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser);
    return CallAPI(pac);
}

int Connections::RequestCharacterRename(int chara_id, const std::string& name, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::character_rename, std::move(callback),
                      ApiPackage::Params("chara_id", chara_id, "name", name));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCatsAndRetime);
    pac->AddAPI<TaskListData>(ApiDefine::task_list, StoreTasks);
    return CallAPI(pac);
}

int Connections::RequestTakeCatToPuzzle(int chara_id, CallbackReceiveOneData<bool> callback,
                                        LumoraProject::CatSnackStatus catSnackStatus) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::character_puzzle, std::move(callback),
                      ApiPackage::Params("chara_id", chara_id, "status", static_cast<int>(catSnackStatus)));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, [](ReceiveList<CharacterList> list, bool isError) {
        if (!isError) StoreCats(list);
    });
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser);
    return CallAPI(pac);
}

int Connections::RequestCharacterEquip(int chara_id, int equipment_id,
                                       CallbackReceiveOneData<CharacterEquipData> callback,
                                       NoParameterDel callbackChara) {
    auto pac = NewPackage();
    pac->AddAPI<CharacterEquipData>(ApiDefine::character_equip, std::move(callback),
                                    ApiPackage::Params("chara_id", chara_id, "equipment_id", equipment_id));
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list, StoreEquipment);
    pac->AddAPI<CharacterList>(ApiDefine::character_list,
                               [callbackChara](ReceiveList<CharacterList> list, bool isError) {
                                   if (isError) return;
                                   StoreCats(list);
                                   if (callbackChara) callbackChara();
                               });
    return CallAPI(pac);
}

int Connections::RequestCharacterEquipRemove(int chara_id, int kind, CallbackReceiveOneData<CharacterEquipData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<CharacterEquipData>(ApiDefine::character_equip_remove, std::move(callback),
                                    ApiPackage::Params("chara_id", chara_id, "kind", kind));
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list, StoreEquipment);
    return CallAPI(pac);
}

int Connections::RequestCharacterSetFavorite(int chara_id, NoParameterDel callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::character_set_favorite, CallbackReceiveOneData<bool>{},
                      ApiPackage::Params("chara_id", chara_id));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, [callback](std::shared_ptr<UserInfo> user, bool isError) {
        if (isError) return;
        DM()->UpdateData<UserInfo>(ApiDefine::character_set_favorite, user);
        if (callback) callback();
    });
    return CallAPI(pac);
}
