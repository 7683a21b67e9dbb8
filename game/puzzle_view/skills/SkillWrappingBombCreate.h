#pragma once
// Bomb making with wrapping bombs (2 hit points each).
#include "game/puzzle_view/skills/SkillLineBombCreate.h"

class SkillWrappingBombCreate : public SkillLineBombCreate {
public:
    using SkillLineBombCreate::SkillLineBombCreate;

protected:
    PieceType Kind() const override { return PieceType::Bomb_Wrapping; }
};
