/*
 * Decides whether an advert task's row is active and writes its title either way; a tap runs the
 * base row's handler before the row is hidden.
 */
#include "game/meta/AdvertiseTaskListItem.h"

#include "engine/core/GameObject.h"

LUMORA_REGISTER(AdvertiseTaskListItem);

bool AdvertiseTaskListItem::IsCanPlayAd(const TaskListData&) { return false; }

void AdvertiseTaskListItem::SetupUI() {
    const bool show = m_Data && IsCanPlayAd(*m_Data) && m_Data->cost != 0;
    gameObject()->SetActive(show);
    if (m_TaskName && m_Data) m_TaskName->text = m_Data->Title();
}

void AdvertiseTaskListItem::OnClick_Item() {
    TaskListItem::OnClick_Item();
    gameObject()->SetActive(false);
}
