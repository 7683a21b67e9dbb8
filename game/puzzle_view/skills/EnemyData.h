/*
 * Keeps an enemy's values as plain members with defaults, and Fields hands them to a visitor under
 * fixed names. SkillData is not among the visited fields: it stays null until code assigns it.
 */
#pragma once
// An enemy of the battle form of play (never set up by a stage): its hit points, attack and
// skill.
#include "game/data/store/ServerData.h"
#include "game/framework/util/Cloneable.h"
#include "game/puzzle_view/skills/EnemySkillData.h"

#include <memory>
#include <string>

class EnemyData : public OutputAll, public Cloneable {
public:
    int EnemyID = 0;
    int SkillID = 0;
    std::string Name;
    int HP = 0;
    int Level = 1;
    int EnemyPos = 0;
    int AttackTurn = 3;
    int ATK = 350;
    bool IsBoss = false;
    // The doubled backslash is an escape; the string itself holds a single one.
    std::string HeadSpritePath = "Sprites\\enemy1_icon";
    std::string SpritePath = "Sprites\\enemy1";
    std::string SpineDataPath = "SpineData_Pirate01";
    // May be null: EnemySkillLogicBase::CreateSkill then builds the plain attack.
    std::shared_ptr<EnemySkillData> SkillData;

    std::shared_ptr<EnemyData> GetCopy() const { return Clone<EnemyData>(); }

    template <class V>
    void Fields(V& v) {
        // The string is the name the visitor sees, so renaming a member need not change it.
        v("EnemyID", EnemyID);
        v("SkillID", SkillID);
        v("Name", Name);
        v("HP", HP);
        v("Level", Level);
        v("EnemyPos", EnemyPos);
        v("AttackTurn", AttackTurn);
        v("ATK", ATK);
        v("IsBoss", IsBoss);
        v("HeadSpritePath", HeadSpritePath);
        v("SpritePath", SpritePath);
        v("SpineDataPath", SpineDataPath);
    }
};
