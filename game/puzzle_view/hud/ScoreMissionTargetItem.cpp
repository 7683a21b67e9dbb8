#include "game/puzzle_view/hud/ScoreMissionTargetItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>

LUMORA_REGISTER(ScoreMissionTargetItem);

void ScoreMissionTargetItem::SetCurrentValue(int value) {
    currentValue = value;
    if (engine::Text* t = text.get()) t->text = std::to_string(value) + "/" + std::to_string(clearScore);
}

void ScoreMissionTargetItem::Init(const TargetData& target, const PuzzleStageData*) {
    gameObject()->SetActive(true);
    targetData = target;
    // The score to reach is known from the row's target; the start window shows its rows
    // before the play starts, so they must already read "0/target", as the display does.
    clearScore = target.Count;
    SetCurrentValue(0);
}

void ScoreMissionTargetItem::InitWhenPuzzleStart() {
    clearScore = targetData.Count;
    SetCurrentValue(0);
}

void ScoreMissionTargetItem::AddValue(int value, bool) {
    SetCurrentValue(std::clamp(CurrentValue() + std::abs(value), 0, clearScore));
}

void ScoreMissionTargetItem::SetValue(int value, bool) { SetCurrentValue(std::min(std::max(0, value), clearScore)); }
