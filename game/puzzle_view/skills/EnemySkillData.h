/*
 * Describes a skill as a type and four general parameters whose meaning depends on that type. For
 * PieceChange, Param1 also decides whether the others count: Param3 is a colour only when Param1
 * is 7, and Param4 goes to the apple only when it is 1.
 */
#pragma once
// An enemy's skill: PieceChange (1) turns Param2 pieces into what Param1 says; any other
// type is a plain attack.
#include "game/data/store/ServerData.h"

#include <cstdint>
#include <string>

enum class EnemySkillType : int32_t { PieceChange = 1 };

class EnemySkillData : public OutputAll {
public:
    EnemySkillData();
    EnemySkillData(int id, std::string name, EnemySkillType type, int firstAttack, int launchInterval, int param1,
                   int param2, int param3, int param4);

    std::string Name;
    int ID = 0;
    // Zero matches no enumerator, so a default record is never taken for PieceChange.
    EnemySkillType Type = static_cast<EnemySkillType>(0);
    int FirstAttack = 1;
    int LaunchFirst = 0;
    int LaunchInterval = 2;
    int Param1 = 0;
    int Param2 = 0;
    int Param3 = 0;
    int Param4 = 0;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("ID", ID);
        v("Type", Type);
        v("FirstAttack", FirstAttack);
        v("LaunchFirst", LaunchFirst);
        v("LaunchInterval", LaunchInterval);
        v("Param1", Param1);
        v("Param2", Param2);
        v("Param3", Param3);
        v("Param4", Param4);
    }
};
