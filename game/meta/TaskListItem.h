#pragma once
// The base of the task list's rows: the task's name and icon, its record and the tap
// callback the list hands it. Each kind of task has its own row (template under
// "UI/Widget/") that checks the record fits and fills itself in SetupUI.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/TaskListData.h"

#include <functional>
#include <memory>

class TaskListItem : public engine::Behaviour {
public:
    using TaskParameterDel = std::function<void(std::shared_ptr<TaskListData>)>;

    engine::Ref<engine::Text> m_TaskName;
    engine::Ref<engine::Image> m_TaskIcon;
    std::shared_ptr<TaskListData> m_Data;
    TaskParameterDel m_ClickItem;

    // Keeps both and fills the row.
    void Setup(std::shared_ptr<TaskListData> data, TaskParameterDel click);

    virtual void SetupUI() = 0;
    // Bound to the row's button: the callback with the row's record.
    virtual void OnClick_Item();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("m_TaskName", m_TaskName);
        v("m_TaskIcon", m_TaskIcon);
    }
    static void Methods(auto& m) { m("OnClick_Item", &TaskListItem::OnClick_Item); }

protected:
    // The mood mark of a cat row: shown with the first picture while the owned cat of the
    // task is in a good mood, hidden otherwise.
    void SetMoodMark(engine::Image* mark, const std::vector<std::shared_ptr<engine::Sprite>>& pictsMood) const;
};
