#pragma once
// Bomb making: Param1 random normal pieces turn into bombs of their own colours, left on the
// board for the player. Line bombs are a stripe or a border bomb by a coin toss per piece.
#include "game/puzzle/PieceType.h"
#include "game/puzzle_view/skills/SkillLogicBase.h"

class SkillLineBombCreate : public SkillLogicBase {
public:
    using SkillLogicBase::SkillLogicBase;

    PieceRefs deletePieces;
    PieceType CreateType = PieceType::Bomb_Border;

    void Phase_Prepare() override;
    engine::Routine Phase_Action() override;

protected:
    virtual PieceRefs Select(int count);
    virtual PieceType Kind() const { return PieceType::Bomb_Border; }
};
