/*
 * Fills the hard-mode task row from its task data, choosing the icon by the player's sex. Data of
 * another category or action is logged and leaves the row as it was.
 */
#include "game/meta/HardModeTaskListItem.h"

#include "engine/core/Log.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"

LUMORA_REGISTER(HardModeTaskListItem);

void HardModeTaskListItem::SetupUI() {
    if (!m_Data || m_Data->Category() != TaskType::HardMode || m_Data->ActionType() != TypeCatAction::HardMode) {
        engine::Log::Error("This is not Hard Mode Task!");
        return;
    }
    DataManager* dm = DataManager::Instance();
    if (m_TaskIcon && dm && dm->IsDataExist<UserInfo>())
        if (auto user = dm->GetData<UserInfo>(); user && (user->sex == 1 || user->sex == 2)) {
            // Sex 1 maps to index 0 and 2 to index 1; a shorter pictIcons leaves the icon
            // unchanged.
            const size_t i = static_cast<size_t>(user->sex - 1);
            if (i < pictIcons.size()) m_TaskIcon->sprite = pictIcons[i];
        }
    if (m_TaskName) m_TaskName->text = m_Data->Title();
}
