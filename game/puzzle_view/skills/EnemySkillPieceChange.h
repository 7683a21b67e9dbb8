#pragma once
// Turns Param2 random normal pieces into apples, rocks or other colours, or lays small rocks
// over them (Param1 picks which).
#include "game/puzzle/PieceColor.h"
#include "game/puzzle_view/skills/EnemySkillLogicBase.h"

class PieceData;

class EnemySkillPieceChange : public EnemySkillLogicBase {
public:
    using EnemySkillLogicBase::EnemySkillLogicBase;

    PieceRefs deletePieces;

    void Phase_Prepare() override;
    engine::Routine Phase_Action() override;
    std::shared_ptr<PieceData> GetPieceData(PieceColor pc) const;
};
