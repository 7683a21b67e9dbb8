#include "game/puzzle_view/skills/SkillData.h"

#include "engine/text/Localization.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(SkillData);

SkillData::SkillData() : Name(engine::text::Localization::Get("リーダースキル")) {}
