/*
 * Stores a row's record and callback, then lets the derived row fill itself. It also gives cat
 * rows a common mood mark, found by matching the task's event_id with a stored cat's master_id.
 */
#include "game/meta/TaskListItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/store/DataManager.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/island/CharacterList.h"

LUMORA_REGISTER(TaskListItem);

void TaskListItem::Setup(std::shared_ptr<TaskListData> data, TaskParameterDel click) {
    m_Data = std::move(data);
    m_ClickItem = std::move(click);
    // Comes last because the derived rows read m_Data in SetupUI.
    SetupUI();
}

void TaskListItem::OnClick_Item() {
    if (m_ClickItem) m_ClickItem(m_Data);
}

void TaskListItem::SetMoodMark(engine::Image* mark, const std::vector<std::shared_ptr<engine::Sprite>>& pictsMood) const {
    if (!mark || !m_Data) return;
    // Hidden first, so that the early returns and the Common mood leave no mark from an earlier
    // fill.
    mark->gameObject()->SetActive(false);
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterList>()) return;
    const int catID = m_Data->event_id;
    auto cat = dm->GetDataFromList<CharacterList>([catID](const CharacterList& c) { return c.master_id == catID; });
    if (!cat) return;
    switch (cat->Mood()) {
        case CatMoodKind::Common: break;
        case CatMoodKind::Good:
            // With no pictures the mark still appears, keeping the sprite it has.
            if (!pictsMood.empty()) mark->sprite = pictsMood[0];
            mark->gameObject()->SetActive(true);
            break;
        default: engine::Log::Error("Unknown Kind!"); break;
    }
}
