/*
 * Checks that the record is a return task, then copies its icon, title, mood, level and price into
 * the row. TaskListItem::Setup has stored the record by the time it calls SetupUI.
 */
#include "game/meta/ReturnCatTaskListItem.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/meta/CatListItem.h"

LUMORA_REGISTER(ReturnCatTaskListItem);

void ReturnCatTaskListItem::Awake() { TEXT_LV = engine::text::Localization::Get("Lv.{0}"); }

void ReturnCatTaskListItem::SetupUI() {
    if (!m_Data || !m_Data->IsActionReturn()) {
        engine::Log::Error("This is not Return Cat Task!");
        return;
    }
    // Covers a SetupUI that runs before Awake has fetched the level format.
    if (TEXT_LV.empty()) Awake();
    CatListItem::LoadCatIcon(m_TaskIcon.get(), m_Data->event_id);
    if (m_TaskName) m_TaskName->text = m_Data->Title();
    SetMoodMark(imgIconMood.get(), pictsMood);
    if (valueLv) valueLv->text = engine::text::Format(TEXT_LV, m_Data->chara_level);
    if (valueCost) valueCost->text = std::to_string(m_Data->cost);
}
