/*
 * Spreads the attack over 2.1 seconds: OnAttack at 0.5, onDelete at 1.8, and either callback may
 * be empty.
 */
#include "game/puzzle_view/skills/EnemySkillAttack.h"

engine::Routine EnemySkillAttack::UseSkill(NoParameterDel onDelete) {
    co_await engine::WaitForSeconds(0.5f);
    if (OnAttack) OnAttack();
    co_await engine::WaitForSeconds(1.3f);
    if (onDelete) onDelete();
    co_await engine::WaitForSeconds(0.3f);
}
