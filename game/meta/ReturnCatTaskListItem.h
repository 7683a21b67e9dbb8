#pragma once
// The row of a task that brings a cat home, from an adventure or from far away.
#include "game/meta/TaskListItem.h"

#include <memory>
#include <string>
#include <vector>

class ReturnCatTaskListItem : public TaskListItem {
public:
    engine::Ref<engine::Text> valueLv;
    engine::Ref<engine::Text> valueCost;
    engine::Ref<engine::Image> imgIconMood;
    std::vector<std::shared_ptr<engine::Sprite>> pictsMood;
    std::string TEXT_LV;

    void Awake() override;
    void SetupUI() override;

    template <class V>
    void Fields(V& v) {
        TaskListItem::Fields(v);
        v("valueLv", valueLv);
        v("valueCost", valueCost);
        v("imgIconMood", imgIconMood);
        v("pictsMood", pictsMood);
    }
    static void Methods(auto& m) { TaskListItem::Methods(m); }
};
