#pragma once
// The list of the task window: one row per stored task, of five kinds (main task, cat
// task, bringing a cat home, advert, hard mode), each from its template under
// "UI/Widget/". A tap on a row goes to the click callback; the window decides what it
// does. The rows are rebuilt whole at every Setup.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/meta/TaskListItem.h"

#include <memory>

class TaskList : public engine::Behaviour {
public:
    static constexpr const char* MAIN_ITEM_PATH = "UI/Widget/MainTaskListItem";
    static constexpr const char* SUDDEN_ITEM_PATH = "UI/Widget/SuddenTaskListItem";
    static constexpr const char* RETURN_CAT_ITEM_PATH = "UI/Widget/ReturnCatTaskListItem";
    static constexpr const char* ADVERTISE_ITEM_PATH = "UI/Widget/AdvertiseListItem";
    static constexpr const char* HARD_MODE_PATH = "UI/Widget/HardModeTaskListItem";

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> txtNoTask;
    TaskListItem::TaskParameterDel m_ClickItem;
    bool isNewTask = false;

    void Init(TaskListItem::TaskParameterDel click, bool isNew);
    // Rebuilds every row from the stored task list.
    void Setup();
    // The row of one record, or nothing for a record no row shows.
    TaskListItem* AddListItem(const std::shared_ptr<TaskListData>& data);
    // The template a record gets; empty when it gets no row.
    static const char* TemplatePath(const TaskListData& data);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("content", content);
        v("txtNoTask", txtNoTask);
    }
};
