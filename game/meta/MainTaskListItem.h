#pragma once
// The row of a main task: the hero's icon, the episode's name and its price in stars,
// with the "new" mark while the list shows tasks that just arrived.
#include "game/meta/TaskListItem.h"

class MainTaskListItem : public TaskListItem {
public:
    engine::Ref<engine::Text> m_numStar;

    void SetupUI() override;
    // Shows the icon's child "iconNew" when the list is new, hides it otherwise.
    void SetupIconNew(bool isNew);

    template <class V>
    void Fields(V& v) {
        TaskListItem::Fields(v);
        v("m_numStar", m_numStar);
    }
    static void Methods(auto& m) { TaskListItem::Methods(m); }
};
