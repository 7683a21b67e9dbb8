#include "game/puzzle_view/hud/ScoreMissionTargetItemVert.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

LUMORA_REGISTER(ScoreMissionTargetItemVert);

void ScoreMissionTargetItemVert::Init(const TargetData& target, const PuzzleStageData*) {
    gameObject()->SetActive(true);
    targetData = target;
    engine::Transform* child = transform()->Find("Text");
    engine::Text* t = child ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!t) return;
    // The template text holds "{0}"; it is kept so that a later Init formats it afresh.
    if (templateText_.empty()) templateText_ = t->text;
    t->text = engine::text::Format(templateText_, target.Count);
}
