#pragma once
// A support skill's record: what it places (Param1), on how many cells (Param2) and the
// apples' value (Param3).
#include "game/data/store/ServerData.h"

#include <cstdint>
#include <string>

enum class SupportSkillType : int32_t { ItemDeploy = 1, BombDeploy = 2 };

class SupportSkillData : public OutputAll {
public:
    SupportSkillData();

    std::string Name;
    int ID = 0;
    SupportSkillType Type = static_cast<SupportSkillType>(0);
    int Level = 0;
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
        v("Param1", Param1);
        v("Param2", Param2);
        v("Param3", Param3);
        v("Param4", Param4);
    }
};
