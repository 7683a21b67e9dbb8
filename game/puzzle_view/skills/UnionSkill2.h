#pragma once
// The skill of two cats together: line clearing on fixed columns. No play has more than
// one cat, so it is never made.
#include "game/puzzle_view/skills/SkillBorderDelete.h"

class UnionSkill2 : public SkillBorderDelete {
public:
    using SkillBorderDelete::SkillBorderDelete;
    // Columns 1, 4 and 7, every row.
    void Phase_Prepare() override;
    std::string GetSkillName() const override;
};
