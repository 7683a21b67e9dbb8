#pragma once
// The skill of three cats together: line clearing on fixed columns and rows. No play has
// more than one cat, so it is never made.
#include "game/puzzle_view/skills/SkillBorderDelete.h"

class UnionSkill3 : public SkillBorderDelete {
public:
    using SkillBorderDelete::SkillBorderDelete;
    // Columns 2 and 6, rows 3 and 7.
    void Phase_Prepare() override;
    std::string GetSkillName() const override;
};
