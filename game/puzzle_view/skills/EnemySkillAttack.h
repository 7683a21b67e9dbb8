#pragma once
// The enemy's plain attack: a wait, the attack callback, a wait, onDelete, a last wait.
#include "game/puzzle_view/skills/EnemySkillLogicBase.h"

class EnemySkillAttack : public EnemySkillLogicBase {
public:
    EnemySkillAttack(PuzzlePanel* panel, std::shared_ptr<EnemyData> data, NoParameterDel onAttack)
        : EnemySkillLogicBase(panel, std::move(data)), OnAttack(std::move(onAttack)) {}

    NoParameterDel OnAttack;

    engine::Routine UseSkill(NoParameterDel onDelete) override;
};
