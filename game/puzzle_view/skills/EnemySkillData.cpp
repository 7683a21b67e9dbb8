#include "game/puzzle_view/skills/EnemySkillData.h"

#include "engine/text/Localization.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(EnemySkillData);

// Japanese is the source language; the caption translates it when shown (records are built
// before the text tables are read).
EnemySkillData::EnemySkillData() : Name("敵のお邪魔攻撃") {}

EnemySkillData::EnemySkillData(int id, std::string name, EnemySkillType type, int firstAttack, int launchInterval,
                               int param1, int param2, int param3, int param4)
    : Name(std::move(name)),
      ID(id),
      Type(type),
      FirstAttack(firstAttack),
      LaunchInterval(launchInterval),
      Param1(param1),
      Param2(param2),
      Param3(param3),
      Param4(param4) {}
