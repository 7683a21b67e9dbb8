// The login chain and its relatives: title_init, then four phases that fetch everything
// the island needs. Each phase is one package; the handler that starts the next phase
// is always its package's last, so it sees what the earlier handlers stored.
#include "engine/core/Log.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserNewsPopupData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/meta/CollectionListData.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/LoginBonusStampData.h"
#include "game/meta/PresentRankingRewardData.h"
#include "game/meta/TaskListData.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/services/PaymentCreditPersonalData.h"
#include "game/services/PaymentListItemData.h"

using namespace connections;

namespace {

// Reads both switches at the moment the package is built and sends them as 1 or 0. With the story
// animations off and the puzzle ones on, the result is flag_anime_story 1 and flag_anime_puzzle 0.
ApiPackage::Json AnimeOffParams() {
    return ApiPackage::Params("flag_anime_story", LocalData::IsAniOffMode() ? 1 : 0, "flag_anime_puzzle",
                              LocalData::IsAniOffMode_Puzzle() ? 1 : 0);
}

}  // namespace

// Ignores both the record and the error flag: callback runs after a failed title_init too, and
// nothing is stored. GetDataInTitle sends the same command when the record is to be kept.
int Connections::ConnectionInTitle(NoParameterDel callback) {
    auto pac = NewPackage();
    pac->AddAPI<TitleInitData>(ApiDefine::title_init, [callback](std::shared_ptr<TitleInitData>, bool) {
        if (callback) callback();
    });
    return CallAPI(pac);
}

// title_init follows user_init in the same package, so its record is fetched once the user has
// been asked for. callback belongs to the first command and runs before the new TitleInitData is
// stored.
int Connections::CreateNewUser(int sex, CallbackReceiveOneData<UserInit> callback) {
    auto pac = NewPackage();
    pac->AddAPI<UserInit>(ApiDefine::user_init, std::move(callback), ApiPackage::Params("sex", sex));
    pac->AddAPI<TitleInitData>(ApiDefine::title_init, SetOne<TitleInitData>());
    return CallAPI(pac);
}

// Entry of the login chain. callback is copied from phase to phase and becomes the handler of
// user_info in phase 4, so a user record reaches it only at the very end of the chain.
int Connections::GetDataInTitle(CallbackReceiveOneData<UserInfo> callback) {
    auto pac = NewPackage(false);
    pac->AddAPI<TitleInitData>(ApiDefine::title_init, [callback](std::shared_ptr<TitleInitData> data, bool isError) {
        if (isError) {
            // Nothing else would answer: the chain sends nothing more and this package
            // does not go back to the title, so the caller must hear of it (its loading
            // icon is still up).
            if (callback) callback(nullptr, true);
            return;
        }
        // Stored before the next package is built, so every later phase finds the title data in
        // place.
        DM()->SetData<TitleInitData>(data);
        // A temporary Connections is enough here: the handler captures only callback, so the chain
        // does not depend on the object that started it still being alive.
        Connections().GetDataInMapFirst(callback);
    });
    return CallAPI(pac);
}

// Fetches the current events, tasks, stages and scheduler, then picks the next phase. With all
// tutorials done the scheduler's handler goes on to phase 2; otherwise user_tutorial_status is
// added as the last command and its handler chooses between phases 2 and 3.
int Connections::GetDataInMapFirst(CallbackReceiveOneData<UserInfo> callback) {
    auto pac = NewPackage(false, true);
    // Read once and captured, because the scheduler's handler and the condition further down must
    // agree. If each asked LocalData for itself and the flag changed in between, phase 2 could be
    // started twice or not at all.
    const bool allTutorialsDone = LocalData::IsDoAllTutorial();
    pac->AddAPI<EventInfoListData>(
        ApiDefine::event_info_list,
        [](ReceiveList<EventInfoListData> list, bool isError) {
            // An error keeps the previous events. Success replaces the stored list, which gives
            // phase 3 a list of current events alone to append the past ones to.
            if (isError) return;
            auto rows = Rows<EventInfoListData>(list);
            DM()->SetDataList<EventInfoListData>(rows);
            DM()->CurrentEventDatas = rows;
        },
        ApiPackage::Params("event_status", 1));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    pac->AddAPI<StageList>(ApiDefine::stage_list, StoreStages(false));
    pac->AddAPI<SchedulerData>(ApiDefine::scheduler, SetOne<SchedulerData>([callback, allTutorialsDone] {
        if (allTutorialsDone) Connections().GetDataFirstInMapPhase2(callback);
    }));
    // Has to stay the last command, since its handler may start the next phase. The scheduler's
    // follow-up does nothing in this case.
    if (!allTutorialsDone)
        pac->AddAPI<int>(ApiDefine::user_tutorial_status, [callback](ReceiveList<int> list, bool isError) {
            if (isError) return;
            // A record is made even if the answer has no list. Its status is then empty and is
            // treated below like an empty list: nothing left to do.
            auto status = std::make_shared<TutorialStatusData>();
            if (list) status->status = *list;
            // Stored before the branches, so DataManager already has this login's status when
            // IsFirstTutorial is asked.
            DM()->SetData<TutorialStatusData>(status);
            // An empty status sets the local flag, so later logins skip this command, and goes to
            // phase 2. A status with entries goes straight to phase 3 while IsFirstTutorial gives
            // anything but None, and to phase 2 otherwise.
            if (status->status.empty()) {
                LocalData::SetIsDoAllTutorial(true);
                Connections().GetDataFirstInMapPhase2(callback);
            } else if (DM()->IsFirstTutorial() != KindTutorial::None) {
                // The first tutorial fetches the news, bonuses and bottle mail later.
                Connections().GetDataFirstInMapPhase3(callback);
            } else {
                Connections().GetDataFirstInMapPhase2(callback);
            }
        });
    return CallAPI(pac);
}

// Shared by login phase 2 and GetLeftDataInMap. afterLoginBonus hangs on login_bonus, the last
// command added, so it finds the results of the others. A command the caller adds after this call
// would not be handled yet when it runs.
void Connections::AddPhase2Commands(ApiPackage& pac, std::function<void(bool isError)> afterLoginBonus) {
    // Asked while the package is being built; if the answer is no, the command is not sent at all.
    if (DM()->IsGetBottleMail())
        pac.AddAPI<int>(ApiDefine::message_check_status, StoreMessageCheckStatus());
    pac.AddAPI<int>(ApiDefine::user_news_count, [](int count, bool isError) {
        if (!isError) DM()->SetCountNews(count);
    });
    pac.AddAPI<std::string>(ApiDefine::user_news_popup, [](ReceiveList<std::string> ids, bool isError) {
        if (isError) return;
        auto rec = std::make_shared<UserNewsPopupData>();
        // Without a list the record stays empty but is still stored, so the popup ids of an
        // earlier answer do not linger.
        if (ids) rec->NewsIDList = *ids;
        DM()->SetData<UserNewsPopupData>(rec);
    });
    pac.AddAPI<LoginBonusStampData>(ApiDefine::login_bonus_stamp, SetList<LoginBonusStampData>());
    pac.AddAPI<LoginBonusData>(ApiDefine::login_bonus,
                               [after = std::move(afterLoginBonus)](ReceiveList<LoginBonusData> list, bool isError) {
                                   // The bonuses are stored before after runs. An error skips only
                                   // the storing: after is still called and gets the flag, which
                                   // leaves it to the caller whether to go on.
                                   if (!isError)
                                       DM()->UpdateDataList<LoginBonusData>(ApiDefine::login_bonus, Rows<LoginBonusData>(list));
                                   if (after) after(isError);
                               });
}

// Adds only the link to phase 3 to the shared commands. The lambda drops the error flag, so news
// or bonuses that could not be fetched do not hold up the login.
int Connections::GetDataFirstInMapPhase2(CallbackReceiveOneData<UserInfo> callback) {
    auto pac = NewPackage(false, true);
    // Phase 3 follows even after a failed phase 2.
    AddPhase2Commands(*pac, [callback](bool) { Connections().GetDataFirstInMapPhase3(callback); });
    return CallAPI(pac);
}

// Loads the past events, cats, ranking rewards, items and the stage item price list. The price
// list comes last because its follow-up starts phase 4.
int Connections::GetDataFirstInMapPhase3(CallbackReceiveOneData<UserInfo> callback) {
    auto pac = NewPackage(false, true);
    pac->AddAPI<EventInfoListData>(
        ApiDefine::event_info_list,
        [](ReceiveList<EventInfoListData> list, bool isError) {
            if (isError) return;
            // Works on a copy and appends, since GetDataInMapFirst has put the current events
            // there. With 3 current and 2 past events the stored list ends up with 5 rows, current
            // first, and PastEventDatas with 2. Duplicates are not filtered, so this relies on the
            // stored list not holding the past events yet.
            DataManager::List<EventInfoListData> all;
            if (DM()->IsListExist<EventInfoListData>()) all = *DM()->GetDataList<EventInfoListData>();
            auto past = Rows<EventInfoListData>(list);
            all.insert(all.end(), past.begin(), past.end());
            DM()->SetDataList<EventInfoListData>(all);
            DM()->PastEventDatas = past;
        },
        ApiPackage::Params("event_status", 2));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(false));
    // The rows arrive as StoryFinishData but are kept wrapped in one PresentRankingRewardData
    // record; readers must ask DataManager for that type.
    pac->AddAPI<StoryFinishData>(ApiDefine::present_ranking_reward, [](ReceiveList<StoryFinishData> list, bool isError) {
        if (isError || !list || list->empty()) return;  // an empty answer keeps what is stored
        auto rec = std::make_shared<PresentRankingRewardData>();
        rec->reward = *list;
        DM()->SetData<PresentRankingRewardData>(rec);
    });
    pac->AddAPI<PlayerItem>(ApiDefine::item_list, UpdateList<PlayerItem>(ApiDefine::item_list));
    pac->AddAPI<PaymentListItemData>(ApiDefine::payment_list_item_stage, SetList<PaymentListItemData>([callback] {
        Connections().GetDataFirstInMapPhase4(callback);
    }));
    return CallAPI(pac);
}

// Last phase. Two of its commands depend on local state; user_info always closes the package, so
// callback finds the collection and the equipment already stored.
int Connections::GetDataFirstInMapPhase4(CallbackReceiveOneData<UserInfo> callback) {
    auto pac = NewPackage(false, true);
    // Repeated at each login until the server confirms: only an answer without error and other
    // than 0 sets the flag. After a failure the next login sends the settings again.
    if (!LocalData::IsAnimeOffLocalDataSend())
        pac->AddAPI<int>(
            ApiDefine::user_app_setting,
            [](int result, bool isError) {
                if (!isError && result != 0) LocalData::SetIsAnimeOffLocalDataSend(true);
            },
            AnimeOffParams());
    // The personal sale is left out only if there is a record and it says the player is back from
    // a puzzle; without a record it is fetched. GetDataInMapFromPuzzle asks for it separately.
    const auto fromPuzzle = DM()->PuzzleToMapData;
    if (!(fromPuzzle && fromPuzzle->IsBackFromPuzzle))
        pac->AddAPI<PaymentCreditPersonalData>(ApiDefine::payment_credit_personal,
                                               SetOne<PaymentCreditPersonalData>());
    pac->AddAPI<CollectionListData>(ApiDefine::collection_list, SetList<CollectionListData>());
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list, SetList<CharacterEquipListData>());
    // The caller stores the user record, which marks the login done.
    pac->AddAPI<UserInfo>(ApiDefine::user_info, std::move(callback));
    return CallAPI(pac);
}

int Connections::GetDataInMapFromPuzzle(NoParameterDel callback) {
    auto pac = NewPackage(false, true);
    pac->AddAPI<PaymentCreditPersonalData>(ApiDefine::payment_credit_personal,
                                           [callback](std::shared_ptr<PaymentCreditPersonalData> data, bool isError) {
                                               // A failure stores nothing and callback is not
                                               // called. A successful answer without a record still
                                               // goes on to SetData and callback; only the
                                               // IsRelease call needs the record.
                                               if (isError) return;
                                               if (data) data->IsRelease();
                                               DM()->SetData<PaymentCreditPersonalData>(data);
                                               if (callback) callback();
                                           });
    return CallAPI(pac);
}

// Fetches what the first tutorial skipped by going straight to phase 3. callback runs after a
// failure too and is not told of it, so it must not take fresh news or bonuses for granted.
int Connections::GetLeftDataInMap(NoParameterDel callback) {
    auto pac = NewPackage(true, true);
    AddPhase2Commands(*pac, [callback](bool) {
        if (callback) callback();
    });
    return CallAPI(pac);
}

// The record is not stored here; callback has to do that if the rest of the game is to see it.
int Connections::GetUserInfo(CallbackReceiveOneData<UserInfo> callback, bool isShowLoadingIcon) {
    auto pac = NewPackage(isShowLoadingIcon);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, std::move(callback));
    return CallAPI(pac);
}

// There is no callback: both answers go straight into the store, and the caller can learn of them
// only there.
int Connections::GetUserInfoAndPresentCount() {
    auto pac = NewPackage();
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    pac->AddAPI<int>(ApiDefine::present_count, StorePresentCount());
    return CallAPI(pac);
}

// callback runs before the new stage list is stored, and the user record is handed over unstored.
// Code that needs both in DataManager cannot rely on callback alone.
int Connections::GetUserInfoAndStageList(CallbackReceiveOneData<UserInfo> callback) {
    auto pac = NewPackage();
    pac->AddAPI<UserInfo>(ApiDefine::user_info, std::move(callback));
    pac->AddAPI<StageList>(ApiDefine::stage_list, StoreStages(true));
    return CallAPI(pac);
}

// Differs from GetUserInfoAndStageList in storing the user record itself and in tying onEnd to the
// stage list, the last command, so the user's handler has run before it.
int Connections::GetUserInfoAndStageList_Test(NoParameterDel onEnd) {
    auto pac = NewPackage();
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    pac->AddAPI<StageList>(ApiDefine::stage_list, StoreStages(true, onEnd));
    return CallAPI(pac);
}

// The cats go to callback unstored while the tasks are stored here, after callback has run.
int Connections::GetUserCharacter(CallbackReceiveList<CharacterList> callback) {
    auto pac = NewPackage();
    pac->AddAPI<CharacterList>(ApiDefine::character_list, std::move(callback));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    return CallAPI(pac);
}

// Sends the same settings as phase 4 but does not mark them as sent in LocalData, so phase 4 still
// sends them while that mark is missing.
int Connections::SendAnimeOffData() {
    auto pac = NewPackage();
    pac->AddAPI<int>(
        ApiDefine::user_app_setting,
        [](int result, bool isError) {
            // Logs True only for an answer without error and other than 0; a result of 0 and a
            // failed request both read False.
            engine::Log::Info(std::string("anime off: ") + (!isError && result != 0 ? "True" : "False"));
        },
        AnimeOffParams());
    return CallAPI(pac);
}
