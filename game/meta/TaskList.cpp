/*
 * Builds the task window's rows from the stored tasks. Init has to come first, because Setup
 * passes the callback and the new flag on to the rows it creates. Setup clears the old rows and
 * calls AddListItem for each record, which asks TemplatePath for a template, instantiates it and
 * lets the row fill itself through TaskListItem::Setup. An empty path means that the record gets
 * no row.
 */
#include "game/meta/TaskList.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/data/net/LocalData.h"
#include "game/data/store/DataManager.h"
#include "game/meta/HardModeWindow.h"
#include "game/meta/MainTaskListItem.h"

#include <vector>

LUMORA_REGISTER(TaskList);

void TaskList::Init(TaskListItem::TaskParameterDel click, bool isNew) {
    m_ClickItem = std::move(click);
    isNewTask = isNew;
}

const char* TaskList::TemplatePath(const TaskListData& data) {
    switch (data.Category()) {
        case TaskType::MainTask: return MAIN_ITEM_PATH;
        case TaskType::CatTask: return data.IsActionReturn() ? RETURN_CAT_ITEM_PATH : SUDDEN_ITEM_PATH;
        case TaskType::Advertisement:
            // An advert record with event_id 2 gets no row here; one with 1 also needs the
            // LocalData check to pass.
            return data.event_id == 1 && LocalData::IsWatchAdvertisement(1) ? ADVERTISE_ITEM_PATH : "";
        case TaskType::HardMode:
            return data.ActionType() == TypeCatAction::HardMode && HardModeWindow::IsCanPlay() ? HARD_MODE_PATH : "";
    }
    // The category is a plain number cast to the enum, so a value without a case, such as 3, ends
    // here.
    return "";
}

void TaskList::Setup() {
    DataManager* dm = DataManager::Instance();
    std::shared_ptr<DataManager::List<TaskListData>> tasks;
    if (dm && dm->IsListExist<TaskListData>()) tasks = dm->GetDataList<TaskListData>();
    if (txtNoTask) txtNoTask->SetActive(false);
    if (content) {
        // The rows are gathered first because detaching one changes the children being walked.
        // Once detached, an old row is no longer under content when the new ones are added.
        std::vector<engine::GameObject*> rows;
        for (engine::Transform* child : content->children()) rows.push_back(child->gameObject());
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            (*it)->transform()->SetParent(nullptr);
            engine::Object::Destroy(*it);
        }
    }
    if (tasks)
        for (const auto& t : *tasks)
            if (t) AddListItem(t);
    // A list that was never stored and one that is empty are shown alike.
    if ((!tasks || tasks->empty()) && txtNoTask) txtNoTask->SetActive(true);
}

TaskListItem* TaskList::AddListItem(const std::shared_ptr<TaskListData>& data) {
    const std::string path = data ? TemplatePath(*data) : "";
    if (path.empty()) return nullptr;
    auto tpl = engine::Resources::Load<engine::Prefab>(path);
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tpl, content ? content.get() : transform());
    if (!go) return nullptr;
    // Scale and position are set after parenting, so the row starts from the same local values
    // under whichever parent it got.
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    auto* item = go->GetComponent<TaskListItem>();
    if (!item) return nullptr;
    // Each row gets its own copy of the callback; a later Init does not reach rows already built.
    item->Setup(data, m_ClickItem);
    if (data->Category() == TaskType::MainTask)
        if (auto* main = dynamic_cast<MainTaskListItem*>(item)) main->SetupIconNew(isNewTask);
    return item;
}
