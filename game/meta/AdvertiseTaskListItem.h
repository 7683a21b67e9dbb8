#pragma once
// The row of an advert task: shown only while its advert can play and it pays
// something; a tap hides it at once, whatever the advert then does.
#include "game/meta/TaskListItem.h"

class AdvertiseTaskListItem : public TaskListItem {
public:
    void SetupUI() override;
    void OnClick_Item() override;

    // Whether the task's advert can play now. The build has no advert player yet, so
    // none can; the row then stays hidden.
    static bool IsCanPlayAd(const TaskListData& data);

    static void Methods(auto& m) { TaskListItem::Methods(m); }
};
