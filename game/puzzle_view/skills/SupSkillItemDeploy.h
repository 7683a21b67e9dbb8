#pragma once
// Places apples (Param1 1) or blue apples (2) worth Param3 moves on Param2 cells: free
// off-field cells first, then normal pieces.
#include "game/puzzle/PieceColor.h"
#include "game/puzzle_view/skills/SupSkillLogicBase.h"

class PieceData;

class SupSkillItemDeploy : public SupSkillLogicBase {
public:
    using SupSkillLogicBase::SupSkillLogicBase;

    std::vector<engine::Vector2> targetIndexs;

    void Phase_Prepare() override;
    engine::Routine Phase_Action() override;
    // What a target cell whose colour is pc gets (null: left empty).
    virtual std::shared_ptr<PieceData> GetItemData(PieceColor pc);
};
