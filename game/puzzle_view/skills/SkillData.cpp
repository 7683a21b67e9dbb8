#include "game/puzzle_view/skills/SkillData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(SkillData);

// Japanese is the source language; the name is translated where it is shown (records
// are built before the text tables are read).
SkillData::SkillData() : Name("リーダースキル") {}
