#pragma once
// Which skill logic runs (stored in skill records as its number).
#include <cstdint>

enum class SkillType : int32_t {
    StripeDelete = 1,
    BorderDelete = 2,
    LineBombCreate = 3,
    WrappingBombCreate = 4,
    ColorBombCreate = 5,
    ColorDelete = 6,
    UnionSkill2 = 7,
    UnionSkill3 = 8,
};

// The member's name ("" for a number that is no member).
inline const char* SkillTypeName(SkillType t) {
    switch (t) {
        case SkillType::StripeDelete: return "StripeDelete";
        case SkillType::BorderDelete: return "BorderDelete";
        case SkillType::LineBombCreate: return "LineBombCreate";
        case SkillType::WrappingBombCreate: return "WrappingBombCreate";
        case SkillType::ColorBombCreate: return "ColorBombCreate";
        case SkillType::ColorDelete: return "ColorDelete";
        case SkillType::UnionSkill2: return "UnionSkill2";
        case SkillType::UnionSkill3: return "UnionSkill3";
    }
    return "";
}
