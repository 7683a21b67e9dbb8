/*
 * Accepts a cat task that is not a return, fills the fields such rows share, and then lets the
 * action type choose the background and whether the price block shows. TaskListItem::Setup stores
 * the record first and then calls SetupUI.
 */
#include "game/meta/SuddenTaskListItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/text/Format.h"
#include "game/meta/CatListItem.h"

#include <string>

LUMORA_REGISTER(SuddenTaskListItem);

void SuddenTaskListItem::SetupUI() {
    // Return tasks have the CatTask category too, so the category alone is not enough;
    // TaskList::TemplatePath splits the two rows by the same IsActionReturn test.
    if (!m_Data || m_Data->Category() != TaskType::CatTask || m_Data->IsActionReturn()) {
        engine::Log::Error("This is not Sudden Task!");
        return;
    }
    CatListItem::LoadCatIcon(m_TaskIcon.get(), m_Data->event_id);
    if (m_TaskName) m_TaskName->text = m_Data->Title();
    SetMoodMark(imgIconMood.get(), pictsMood);
    if (valueLv) valueLv->text = engine::text::Format(engine::text::Localization::Get("Lv.{0}"), m_Data->chara_level);
    if (valueCost) valueCost->text = std::to_string(m_Data->cost);
    // An index beyond the list keeps the current background: with one sprite, board(1) changes
    // nothing.
    auto board = [this](size_t i) {
        if (imgBoard && i < spriteBoads.size()) imgBoard->sprite = spriteBoads[i];
    };
    switch (m_Data->ActionType()) {
        case TypeCatAction::Story:
            if (objCost) objCost->SetActive(false);
            board(0);
            break;
        case TypeCatAction::Puzzle:
            if (objCost) objCost->SetActive(true);
            board(1);
            break;
        default: break;  // the template's background and price block stay
    }
}
