/*
 * Fills the row of a main task from its task data and the user record, and switches its "new" mark
 * separately. Data that is missing or of another category is logged and leaves the row untouched.
 */
#include "game/meta/MainTaskListItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/util/Helper.h"

#include <string>

LUMORA_REGISTER(MainTaskListItem);

void MainTaskListItem::SetupUI() {
    if (!m_Data || m_Data->Category() != TaskType::MainTask) {
        engine::Log::Error("This is not Main Task!");
        return;
    }
    DataManager* dm = DataManager::Instance();
    // The value of Sex() is passed as the character id of the icon; without a user record the icon
    // stays as it is.
    if (m_TaskIcon && dm && dm->IsDataExist<UserInfo>())
        if (auto user = dm->GetData<UserInfo>()) ResourcesLoader::Instance()->LoadCharaIconSprite(m_TaskIcon.get(), user->Sex());
    if (m_TaskName) m_TaskName->text = m_Data->Title();
    if (m_numStar) m_numStar->text = std::to_string(m_Data->cost);
}

void MainTaskListItem::SetupIconNew(bool isNew) {
    // A missing icon and a missing "iconNew" child both end in the same logged error.
    engine::GameObject* mark = m_TaskIcon ? Helper::FindChild(m_TaskIcon->transform(), "iconNew", false) : nullptr;
    if (!mark) {
        engine::Log::Error("Miss Getting Item!");
        return;
    }
    mark->SetActive(isNew);
}
