#include "game/puzzle_view/skills/SupportSkillData.h"

#include "engine/text/Localization.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(SupportSkillData);

SupportSkillData::SupportSkillData() : Name(engine::text::Localization::Get("サポートスキル")) {}
