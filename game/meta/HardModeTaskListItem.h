#pragma once
// The row of the hard-mode task: the hero's icon for the player's sex and the name.
#include "game/meta/TaskListItem.h"

#include <memory>
#include <vector>

class HardModeTaskListItem : public TaskListItem {
public:
    // The hero's icon per sex: boy, then girl.
    std::vector<std::shared_ptr<engine::Sprite>> pictIcons;

    void SetupUI() override;

    template <class V>
    void Fields(V& v) {
        TaskListItem::Fields(v);
        v("pictIcons", pictIcons);
    }
    static void Methods(auto& m) { TaskListItem::Methods(m); }
};
