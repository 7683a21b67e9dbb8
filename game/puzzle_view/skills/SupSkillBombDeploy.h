#pragma once
// Places bombs of the replaced pieces' colours on Param2 normal pieces; Param1 picks the
// kind (0: any of four, 1: a line bomb, 2 to 5: stripe, border, wrapping, colour).
#include "game/puzzle_view/skills/SupSkillItemDeploy.h"

class SupSkillBombDeploy : public SupSkillItemDeploy {
public:
    using SupSkillItemDeploy::SupSkillItemDeploy;

    void Phase_Prepare() override;
    std::shared_ptr<PieceData> GetItemData(PieceColor pc) override;
};
