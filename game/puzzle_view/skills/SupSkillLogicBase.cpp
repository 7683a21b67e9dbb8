/*
 * Gives support skills their factory, their timing and two ways of choosing cells. CreateSkill
 * maps the record's type to a placing class, whose Phase_Prepare takes cells from the selectors
 * and marks them with PlaySelectEffect. UseSkill then runs the phases in order.
 */
#include "game/puzzle_view/skills/SupSkillLogicBase.h"

#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle_view/skills/SupSkillBombDeploy.h"
#include "game/puzzle_view/skills/SupSkillItemDeploy.h"

// The base receives a default SkillData. The data member here hides the base's member of that
// name, so the placing classes read the support record's parameters.
SupSkillLogicBase::SupSkillLogicBase(PuzzlePanel* panel, SupportSkillData d) : SkillLogicBase(panel, SkillData()), data(std::move(d)) {
    // Replaces the delay the base constructor has just set, so it has to stay in the body.
    delayTime_BeforePieceDelete = PuzzleBaseSetting::Get().SupportSkill_DelayTime_BeforePieceDelete;
}

std::unique_ptr<SupSkillLogicBase> SupSkillLogicBase::CreateSkill(PuzzlePanel* panel, const SupportSkillData& data) {
    switch (data.Type) {
        case SupportSkillType::ItemDeploy: return std::make_unique<SupSkillItemDeploy>(panel, data);
        case SupportSkillType::BombDeploy: return std::make_unique<SupSkillBombDeploy>(panel, data);
    }
    return nullptr;
}

engine::Routine SupSkillLogicBase::UseSkill(NoParameterDel onDelete) {
    Phase_Prepare();
    co_await engine::WaitForSeconds(delayTime_BeforePieceDelete);
    if (onDelete) onDelete();
    co_await Phase_Action();
    // The wait after the action uses the same setting as the cat skills; the first wait is what
    // differs.
    co_await engine::WaitForSeconds(PuzzleBaseSetting::Get().Skill_DelayTime_AfterPieceDelete);
    co_await WaitingPieceDelete();
    Phase_End();
}

void SupSkillLogicBase::PlaySelectEffect(const std::vector<engine::Vector2>& targets) {
    PiecePool* pool = piecePool();
    EffectManager* fx = EffectManager::Instance.get();
    if (!pool || !fx) return;
    for (const engine::Vector2& i : targets)
        if (Grid* g = pool->GetGrid(i)) fx->Play(EffectManager::Name::PassiveSkillSelectPoint, g->WorldPos());
}

std::vector<engine::Vector2> SupSkillLogicBase::GetRandomIndexOutsideTheBoard(int count) {
    std::vector<engine::Vector2> out;
    PiecePool* pool = piecePool();
    const std::vector<Grid*>* grids = pool ? pool->GetGridsByType(GridType::CanPutNoThroughGrid) : nullptr;
    // Cells that already hold a piece are filtered out, so an item is not chosen to land on
    // another one.
    for (Grid* g : Helper::RandomSelect<Grid*>(count, grids, [](Grid* const& grid) { return grid && !grid->GetPiece(); }))
        out.push_back(g->Index);
    return out;
}

std::vector<engine::Vector2> SupSkillLogicBase::GetRandomIndexInTheBoard(int count) {
    std::vector<engine::Vector2> out;
    // Turns pieces into cells at once, so later steps work with positions even if the pieces are
    // gone by then.
    for (auto& p : GetRandomCanDestroyNotBeCatchedNormalPieces(count, piecePool()))
        if (p) out.push_back(p->Index);
    return out;
}
