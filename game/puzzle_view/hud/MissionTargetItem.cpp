/*
 * Holds the count of one mission row and writes it to the row's text. Init starts the row at the
 * target's full count and picks its icon; SetValue and AddValue then change the count, and all of
 * them write through SetCurrentValue, so the number and the text stay in step.
 */
#include "game/puzzle_view/hud/MissionTargetItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/stage/ClearMission.h"

#include <algorithm>

LUMORA_REGISTER(MissionTargetItem);

void MissionTargetItem::SetCurrentValue(int value) {
    currentValue = value;
    if (engine::Text* t = text.get()) t->text = std::to_string(value);
}

void MissionTargetItem::Init(const TargetData& target, const PuzzleStageData*) {
    targetData = target;
    SetCurrentValue(target.Count);
    if (engine::Image* img = imageIcon.get()) img->sprite = ResourcesLoader::Instance()->GetSprite(GetTargetSprite(target.deleteTarget));
    gameObject()->SetActive(true);
}

void MissionTargetItem::SetValue(int value, bool) { SetCurrentValue(std::max(0, value)); }

// Counting down uses a negative value and stops at 0: a row at 1 given -3 ends at 0, which IsClear
// takes as done.
void MissionTargetItem::AddValue(int value, bool) { SetCurrentValue(std::max(0, CurrentValue() + value)); }

std::string MissionTargetItem::GetTargetSprite(DeleteTarget target) {
    switch (target) {
        case DeleteTarget::Chart: return "Images/Pieces/Puzzle_Block11_01";
        case DeleteTarget::AdvancedChart: return "Images/Pieces/Puzzle_Block10_02";
        case DeleteTarget::Key: return "Images/Pieces/Puzzle_Item05";
        case DeleteTarget::BlueChart: return "Images/Pieces/Puzzle_Block10_03";
        case DeleteTarget::Statue: return "Images/Pieces/Statue_ClearMission";
        case DeleteTarget::Statue_Collaboration: return "Images/Pieces/Statue_ClearMission_02";
        // The remaining targets are piece colors and use the picture of that piece.
        default: return PuzzleBaseSetting::KomaSpritePath(ClearMission::ToPieceColor(target));
    }
}
