#include "game/puzzle_view/hud/LeftTargetItem.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/ScoreMissionTargetItem.h"

LUMORA_REGISTER(LeftTargetItem);

std::string LeftTargetItem::RowText(const MissionTargetItem* target) {
    if (!target) return "";
    // A score row counts up to its target; every other row counts its pieces down, so the
    // pieces already deleted are the total less what is left.
    const bool isScore = dynamic_cast<const ScoreMissionTargetItem*>(target) != nullptr;
    const int value = isScore ? target->CurrentValue() : target->MaxValue() - target->CurrentValue();
    return engine::text::Format(TEXT_SCORE, value, target->MaxValue());
}

void LeftTargetItem::Setup(const MissionTargetItem* target) {
    if (!target) return;
    const bool isScore = dynamic_cast<const ScoreMissionTargetItem*>(target) != nullptr;
    if (engine::Image* icon = Icon.get()) {
        icon->gameObject()->SetActive(!isScore);
        if (!isScore)
            icon->sprite = ResourcesLoader::Instance()->GetSprite(
                MissionTargetItem::GetTargetSprite(target->targetData.deleteTarget));
    }
    if (engine::Text* t = Score.get()) t->text = RowText(target);
}
