#include "game/puzzle_view/skills/SupportSkillData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(SupportSkillData);

// Japanese is the source language; the name is translated where it is shown (records
// are built before the text tables are read).
SupportSkillData::SupportSkillData() : Name("サポートスキル") {}
