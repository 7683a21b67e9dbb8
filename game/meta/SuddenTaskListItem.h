#pragma once
// The row of a cat's own task (its story or its puzzle): the cat's icon, level and mood,
// and the price block, shown only for a puzzle task.
#include "game/meta/TaskListItem.h"

#include <memory>
#include <vector>

class SuddenTaskListItem : public TaskListItem {
public:
    // Row backgrounds: a story task, then a puzzle task.
    std::vector<std::shared_ptr<engine::Sprite>> spriteBoads;
    std::vector<std::shared_ptr<engine::Sprite>> pictsMood;
    engine::Ref<engine::Text> valueLv;
    engine::Ref<engine::Text> valueCost;
    engine::Ref<engine::GameObject> objCost;
    engine::Ref<engine::Image> imgIconMood;
    // The row's background, which takes one of spriteBoads.
    engine::Ref<engine::Image> imgBoard;

    void SetupUI() override;

    template <class V>
    void Fields(V& v) {
        TaskListItem::Fields(v);
        v("spriteBoads", spriteBoads);
        v("pictsMood", pictsMood);
        v("valueLv", valueLv);
        v("valueCost", valueCost);
        v("objCost", objCost);
        v("imgIconMood", imgIconMood);
        v("imgBoard", imgBoard);
    }
    static void Methods(auto& m) { TaskListItem::Methods(m); }
};
