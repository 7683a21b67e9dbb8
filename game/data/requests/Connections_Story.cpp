// The story and cat requests of the island: a finished story with the tutorial steps it
// completes and the refresh of everything a story can change, a task's progress, the
// rewards of cats that came back, and the cat actions (early return, appearance,
// renaming, taking along, dressing, the favourite).
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/data/requests/RewardInfoData.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipData.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/TaskListData.h"

using namespace connections;

// Gives the StorePresentCount handler a plain function form that AddAPI can take by name. The
// handler is built and called on the spot, with the error flag passed through.
void Connections::CallbackPresentCount(int result, bool isError) { StorePresentCount()(result, isError); }

// --- stories ------------------------------------------------------------------------------

int Connections::RequestStoryFinish(int story_id, CallbackReceiveList<StoryFinishData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<StoryFinishData>(
        ApiDefine::story_finish,
        [story_id, callback](ReceiveList<StoryFinishData> rows, bool isError) {
            // The request layer has told the player; the caller's flow goes on without rows.
            if (isError) {
                // Null rows with the flag set mark a story that was not finished; no second
                // package is sent in that case.
                if (callback) callback(nullptr, true);
                return;
            }
            // The rows wait for the refreshes, and are handed on once they are done (or
            // failed: the story is finished on the server either way).
            Connections().RequestStoryFinishPhase2(story_id, [callback, rows] {
                // The flag is false even when a refresh failed, so it tells only that story_finish
                // succeeded. The caller must not take it as proof that cats, stages or user are up
                // to date.
                if (callback) callback(rows, false);
            });
        },
        ApiPackage::Params("story_id", story_id));
    // The empty handler means the answer is not looked at, and GoTask stays in the local pending
    // list. The StartStory handler of the second package is what removes it.
    if (story_id > 0 && DM()->IsTutorial(static_cast<int>(KindTutorial::GoTask)))
        pac->AddAPI<bool>(ApiDefine::user_tutorial_progress, CallbackReceiveOneData<bool>{},
                          ApiPackage::Params("tutorial_id", static_cast<int>(KindTutorial::GoTask)));
    // The second package is started from the story_finish handler, so it does not wait for these
    // tasks to be stored.
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    return CallAPI(pac);
}

// Reached only after a successful story_finish. callback is run once on each path: after a failed
// user record, after a stored one, or at the end of phase 3.
int Connections::RequestStoryFinishPhase2(int story_id, NoParameterDel callback) {
    auto pac = NewPackage();
    // Decided when the package is built. A story_id of 0 or less, or a StartStory step that is no
    // longer pending, leaves the call out, and the refreshes below go out alone.
    if (story_id > 0 && DM()->IsTutorial(static_cast<int>(KindTutorial::StartStory)))
        pac->AddAPI<bool>(
            ApiDefine::user_tutorial_progress,
            [](bool done, bool isError) {
                // The story step completes the task step too, reported or not.
                if (!isError && done)
                    RemovePendingTutorials({static_cast<int>(KindTutorial::GoTask), static_cast<int>(KindTutorial::StartStory)});
            },
            ApiPackage::Params("tutorial_id", static_cast<int>(KindTutorial::StartStory)));
    // true has the map clock recomputed, which is needed here because a story can change the cats'
    // times.
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(true));
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    // Cats, present count and stages come ahead of the user record, because that last handler is
    // what lets the caller go on.
    pac->AddAPI<StageList>(ApiDefine::stage_list, StoreStages(true));
    // The user record is stored first: the bottle-mail test reads the new task_id.
    pac->AddAPI<UserInfo>(ApiDefine::user_info, [callback](std::shared_ptr<UserInfo> user, bool isError) {
        // Without a fresh record the bottle-mail test would read an old task_id, so it is skipped;
        // callback still runs to keep the story flow moving.
        if (isError) {
            if (callback) callback();
            return;
        }
        DM()->UpdateData<UserInfo>(ApiDefine::user_info, std::move(user));
        // Stays false when no state is stored, and also when the stored one is CantGet, since that
        // may have changed with the new task_id. Any other status counts as known.
        bool knownState = false;
        if (DM()->IsDataExist<MessageCheckStatusData>())
            if (auto state = DM()->GetData<MessageCheckStatusData>())
                knownState = state->Status() != BottleMailStatus::CantGet;
        // The third package is sent only when the state is unknown and bottle mail is open. For
        // example, CantGet with IsGetBottleMail() true asks the server again, while CantGet with
        // it false finishes here.
        if (knownState || !DM()->IsGetBottleMail()) {
            if (callback) callback();
        } else {
            // callback is handed on and not run here, so the caller waits for the state as well.
            Connections().RequestStoryFinishPhase3(callback);
        }
    });
    return CallAPI(pac);
}

int Connections::RequestStoryFinishPhase3(NoParameterDel callback) {
    auto pac = NewPackage();
    pac->AddAPI<int>(ApiDefine::message_check_status, [callback](int status, bool isError) {
        // On an error the stored state is left as it was. callback follows in both cases, because
        // the story's rows must not be lost over a missing mail state.
        if (!isError) StoreMessageCheckStatus()(status, false);
        if (callback) callback();
    });
    return CallAPI(pac);
}

// --- tasks and cat rewards ----------------------------------------------------------------

int Connections::GetTaskFinished(int category, int event_id, CallbackReceiveOneData<int> callback) {
    auto pac = NewPackage();
    // The number goes straight to callback, error flag included; nothing is stored.
    pac->AddAPI<int>(ApiDefine::task_finished, std::move(callback),
                     ApiPackage::Params("category", category, "event_id", event_id));
    return CallAPI(pac);
}

int Connections::GetPresentCharaReward(CallbackReceiveList<RewardInfoData> callbackCharaReward,
                                       CallbackReceiveList<CharacterList> callbackCharaList) {
    auto pac = NewPackage();
    // The order gives the caller the rewards first and the cats second. Both callbacks run before
    // the tasks and the present count are stored.
    pac->AddAPI<RewardInfoData>(ApiDefine::present_chara_reward, std::move(callbackCharaReward));
    // The map clock stores the cat list itself.
    pac->AddAPI<CharacterList>(ApiDefine::character_list, std::move(callbackCharaList));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    return CallAPI(pac);
}

// --- cats ---------------------------------------------------------------------------------

int Connections::RequestCharacterReleaseEnd(int chara_id, CallbackReceiveList<RewardInfoData> callback) {
    auto pac = NewPackage();
    // Must stay the first call: everything below reads back what ending the adventure changed.
    pac->AddAPI<RewardInfoData>(ApiDefine::character_release_end, std::move(callback),
                                ApiPackage::Params("chara_id", chara_id));
    // The cat's return time is no longer the one the map clock was set for, so the clock is
    // recomputed along with the new list.
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(true));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    pac->AddAPI<int>(ApiDefine::present_count, CallbackPresentCount);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

int Connections::RequestCharacterAppear(int chara_id, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::character_appear, std::move(callback), ApiPackage::Params("chara_id", chara_id));
    // As with the early return, the cat's times change, so the map clock has to be recomputed.
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(true));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

int Connections::RequestCharacterRename(int chara_id, const std::string& name, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::character_rename, std::move(callback),
                      ApiPackage::Params("chara_id", chara_id, "name", name));
    // The new name is not written into the stored cat by hand; it arrives with this list, after
    // callback has run.
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(true));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    return CallAPI(pac);
}

int Connections::RequestTakeCatToPuzzle(int chara_id, CallbackReceiveOneData<bool> callback,
                                        LumoraProject::CatSnackStatus catSnackStatus) {
    auto pac = NewPackage();
    // The enum is sent as its number. NONE goes through the same call, so letting a cat go needs
    // no request of its own.
    pac->AddAPI<bool>(ApiDefine::character_puzzle, std::move(callback),
                      ApiPackage::Params("chara_id", chara_id, "status", static_cast<int>(catSnackStatus)));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(false));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

int Connections::RequestCharacterEquip(int chara_id, int equipment_id,
                                       CallbackReceiveOneData<CharacterEquipData> callback,
                                       NoParameterDel callbackChara) {
    auto pac = NewPackage();
    // callback receives the equipment record before the two lists below are stored, so it should
    // use its argument and not the DataManager.
    pac->AddAPI<CharacterEquipData>(ApiDefine::character_equip, std::move(callback),
                                    ApiPackage::Params("chara_id", chara_id, "equipment_id", equipment_id));
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list,
                                        UpdateList<CharacterEquipListData>(ApiDefine::character_equip_list));
    // callbackChara is attached to the last call, so the equipment list has been handled when it
    // runs. The cats' times stay the same, hence no new map clock.
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(false, callbackChara));
    return CallAPI(pac);
}

int Connections::RequestCharacterEquipRemove(int chara_id, int kind, CallbackReceiveOneData<CharacterEquipData> callback) {
    auto pac = NewPackage();
    // What is taken off is named by its kind, not by an equipment id. Only the equipment list is
    // fetched again afterwards.
    pac->AddAPI<CharacterEquipData>(ApiDefine::character_equip_remove, std::move(callback),
                                    ApiPackage::Params("chara_id", chara_id, "kind", kind));
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list,
                                        UpdateList<CharacterEquipListData>(ApiDefine::character_equip_list));
    return CallAPI(pac);
}

int Connections::RequestCharacterSetFavorite(int chara_id, NoParameterDel callback) {
    auto pac = NewPackage();
    // The result itself is not passed on: the empty handler leaves it to the user record below to
    // show the favourite.
    pac->AddAPI<bool>(ApiDefine::character_set_favorite, CallbackReceiveOneData<bool>{},
                      ApiPackage::Params("chara_id", chara_id));
    // Running callback from here means the caller finds the new favourite already stored. The
    // separate key lets listeners tell this change from an ordinary user refresh.
    pac->AddAPI<UserInfo>(ApiDefine::user_info, UpdateOne<UserInfo>(ApiDefine::character_set_favorite, callback));
    return CallAPI(pac);
}
