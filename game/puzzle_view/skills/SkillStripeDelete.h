#pragma once
// Line clearing on columns: each chosen column is cleared from the bottom up.
#include "game/puzzle_view/skills/SkillBorderDelete.h"

class SkillStripeDelete : public SkillBorderDelete {
public:
    using SkillBorderDelete::SkillBorderDelete;

protected:
    bool IsColumns() const override { return true; }
};
