/*
 * Builds request packages and the handlers that put their answers into the DataManager store.
 * Calling a Store function stores nothing yet: it returns a closure that does the work once it is
 * called with an answer. The closure writes the record first, then does follow-up work such as the
 * stage split, and runs after last, so after can rely on the new data. RemovePendingTutorials
 * instead changes the store at once.
 */
#include "game/data/requests/ConnectionsStore.h"

#include "game/data/requests/Connections.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/PresentCount.h"

#include <algorithm>

namespace connections {

std::shared_ptr<ApiPackage> NewPackage(bool loadingIcon, bool backToTitle) {
    auto pac = std::make_shared<ApiPackage>();
    pac->IsShowLoadingIcon = loadingIcon;
    pac->BackToTitlieWhenFailure = backToTitle;
    return pac;
}

CallbackReceiveOneData<UserInfo> StoreUser(NoParameterDel after) {
    return UpdateOne<UserInfo>(ApiDefine::user_info, std::move(after));
}

CallbackReceiveOneData<int> StorePresentCount(NoParameterDel after) {
    // after is moved into the closure because the answer comes after this function has returned.
    return [after = std::move(after)](int count, bool isError) {
        if (isError) return;
        // A count of 0 is stored like any other, in a new record that replaces the old one.
        auto rec = std::make_shared<PresentCount>();
        rec->count = count;
        DM()->UpdateData<PresentCount>(ApiDefine::present_count, rec);
        if (after) after();
    };
}

CallbackReceiveOneData<int> StoreMessageCheckStatus(NoParameterDel after) {
    return [after = std::move(after)](int status, bool isError) {
        if (isError) return;
        auto rec = std::make_shared<MessageCheckStatusData>();
        rec->message_check_status = status;
        DM()->UpdateData<MessageCheckStatusData>(ApiDefine::message_check_status, rec);
        if (after) after();
    };
}

CallbackReceiveList<StageList> StoreStages(bool resetToEmpty, NoParameterDel after) {
    return [resetToEmpty, after = std::move(after)](ReceiveList<StageList> list, bool isError) {
        if (isError) return;
        DM()->UpdateDataList<StageList>(ApiDefine::stage_list, Rows<StageList>(list));
        // The split gets the raw pointer, so a null list reaches it as null, while the store
        // receives an empty list.
        Connections::SplitStageList(list.get(), resetToEmpty);
        if (after) after();
    };
}

CallbackReceiveList<CharacterList> StoreCats(bool retime, NoParameterDel after) {
    return [retime, after = std::move(after)](ReceiveList<CharacterList> list, bool isError) {
        if (isError) return;
        DM()->UpdateDataList<CharacterList>(ApiDefine::character_list, Rows<CharacterList>(list));
        if (retime)
            if (MapTimeManager* clock = MapTimeManager::Instance.get()) clock->Update_AllTimeData();
        if (after) after();
    };
}

void RemovePendingTutorials(std::initializer_list<int> ids) {
    // Works on a copy of the pending ids; without a stored record it starts empty, and that empty
    // record is still stored and announced.
    auto pending = std::make_shared<TutorialStatusData>();
    if (DM()->IsDataExist<TutorialStatusData>())
        if (auto stored = DM()->GetData<TutorialStatusData>()) pending->status = stored->status;
    // Drops every occurrence and ignores ids that are not pending: 3, 5, 5, 8 without 5 and 9
    // leaves 3, 8.
    for (int id : ids) std::erase(pending->status, id);
    DM()->UpdateData<TutorialStatusData>(ApiDefine::user_tutorial_status, pending);
}

}  // namespace connections
