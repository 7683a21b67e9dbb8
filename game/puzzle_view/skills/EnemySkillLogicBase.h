#pragma once
// Enemy skills on the cat skills' phase base: a plain attack, or pieces turned into
// obstacles. Nothing in a play creates one; the caller pauses and hands back the board.
#include "game/puzzle_view/skills/EnemyData.h"
#include "game/puzzle_view/skills/SkillLogicBase.h"

class EnemySkillLogicBase : public SkillLogicBase {
public:
    EnemySkillLogicBase(PuzzlePanel* panel, std::shared_ptr<EnemyData> data);

    // Skill type 1: piece change (first wait 1.5 s); anything else: an attack.
    static std::unique_ptr<EnemySkillLogicBase> CreateSkill(PuzzlePanel* panel, std::shared_ptr<EnemyData> data);
    static std::unique_ptr<EnemySkillLogicBase> GetNoramlAttack(PuzzlePanel* panel, std::shared_ptr<EnemyData> data,
                                                                NoParameterDel OnAttack);
    void PlaySelectEffect(const PieceRefs& targets);
    void ShowSkillWindow(const std::string& text);

    std::shared_ptr<EnemyData> data;
};
