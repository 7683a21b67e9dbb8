#pragma once
// The partner cat's active skill: its logic, gauge size in deleted pieces and parameters.
#include "game/data/store/ServerData.h"
#include "game/puzzle_view/skills/SkillType.h"

#include <string>

class SkillData : public OutputAll {
public:
    SkillData();

    std::string Name;
    int ID = 0;
    ::SkillType Type = static_cast<::SkillType>(0);
    int Level = 0;
    int SkillGauge = 500;
    int Param1 = 0;
    int Param2 = 0;
    int Param3 = 0;
    int Param4 = 0;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("ID", ID);
        v("Type", Type);
        v("Level", Level);
        v("SkillGauge", SkillGauge);
        v("Param1", Param1);
        v("Param2", Param2);
        v("Param3", Param3);
        v("Param4", Param4);
    }
};
