#pragma once
// Support skills place items or bombs on randomly chosen cells, each lit by a marker first.
// They run the cat skills' phases with a longer first wait; nothing in a play starts one.
#include "game/puzzle_view/skills/SkillLogicBase.h"
#include "game/puzzle_view/skills/SupportSkillData.h"

class SupSkillLogicBase : public SkillLogicBase {
public:
    SupSkillLogicBase(PuzzlePanel* panel, SupportSkillData data);

    // 1: item placing, 2: bomb placing, anything else: none.
    static std::unique_ptr<SupSkillLogicBase> CreateSkill(PuzzlePanel* panel, const SupportSkillData& data);

    engine::Routine UseSkill(NoParameterDel onDelete) override;
    // The marker on each target cell that exists.
    void PlaySelectEffect(const std::vector<engine::Vector2>& targetIndexs);
    // Up to count random free cells where items may stand off the playing field.
    std::vector<engine::Vector2> GetRandomIndexOutsideTheBoard(int count);
    // Up to count random destroyable normal pieces not held by a small rock.
    std::vector<engine::Vector2> GetRandomIndexInTheBoard(int count);

    SupportSkillData data;
};
