#pragma once
// What the request operations of Connections share: a package with its flags, and the
// answer handlers that store a common record. Internal to the Connections_<Group>.cpp
// files.
//
// Every handler made here stores only a successful answer and then runs after (when
// given); on a failed package it stores nothing and after does not run. The Update
// handlers send the store's update event under their tag, the Set handlers send none.
#include "game/data/net/ApiPackage.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/Delegates.h"

#include <initializer_list>
#include <memory>
#include <utility>

class CharacterList;

namespace connections {

inline DataManager* DM() { return DataManager::Instance(); }

// The rows of a list answer; none for a null list.
template <class T>
DataManager::List<T> Rows(const ReceiveList<T>& list) {
    return list ? *list : DataManager::List<T>{};
}

std::shared_ptr<ApiPackage> NewPackage(bool loadingIcon = true, bool backToTitle = false);

template <class T>
CallbackReceiveList<T> UpdateList(ApiDefine tag, NoParameterDel after = {}) {
    return [tag, after = std::move(after)](ReceiveList<T> list, bool isError) {
        if (isError) return;
        DM()->UpdateDataList<T>(tag, Rows<T>(list));
        if (after) after();
    };
}

template <class T>
CallbackReceiveList<T> SetList(NoParameterDel after = {}) {
    return [after = std::move(after)](ReceiveList<T> list, bool isError) {
        if (isError) return;
        DM()->SetDataList<T>(Rows<T>(list));
        if (after) after();
    };
}

template <class T>
CallbackReceiveOneData<T> UpdateOne(ApiDefine tag, NoParameterDel after = {}) {
    return [tag, after = std::move(after)](std::shared_ptr<T> data, bool isError) {
        if (isError) return;
        DM()->UpdateData<T>(tag, std::move(data));
        if (after) after();
    };
}

template <class T>
CallbackReceiveOneData<T> SetOne(NoParameterDel after = {}) {
    return [after = std::move(after)](std::shared_ptr<T> data, bool isError) {
        if (isError) return;
        DM()->SetData<T>(std::move(data));
        if (after) after();
    };
}

// The user record, announced as user_info.
CallbackReceiveOneData<UserInfo> StoreUser(NoParameterDel after = {});
// The waiting presents' count as a new PresentCount, announced as present_count.
CallbackReceiveOneData<int> StorePresentCount(NoParameterDel after = {});
// The bottle-mail state as a new MessageCheckStatusData, announced as message_check_status.
CallbackReceiveOneData<int> StoreMessageCheckStatus(NoParameterDel after = {});
// The stage list, announced as stage_list, then split into the main and sudden stages
// (resetToEmpty as Connections::SplitStageList takes it).
CallbackReceiveList<StageList> StoreStages(bool resetToEmpty, NoParameterDel after = {});
// The cat list, announced as character_list; retime recomputes the island's map clock
// afterwards, since the cats' return and appearance times may have moved (outside the
// island there is no clock).
CallbackReceiveList<CharacterList> StoreCats(bool retime, NoParameterDel after = {});

// The stored pending tutorials without ids, stored again with the user_tutorial_status
// event.
void RemovePendingTutorials(std::initializer_list<int> ids);

}  // namespace connections
