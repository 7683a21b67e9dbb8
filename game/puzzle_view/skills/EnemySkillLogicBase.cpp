/*
 * Chooses which enemy skill object to build and gives those skills their shared visuals.
 * CreateSkill decides from the enemy's skill type, while GetNoramlAttack skips that choice and
 * takes an attack callback. The built object shares ownership of the enemy data, and the effect
 * and window helpers do nothing when their manager is absent.
 */
#include "game/puzzle_view/skills/EnemySkillLogicBase.h"

#include "game/framework/fx/EffectManager.h"
#include "game/framework/ui/params/ToEnemySkillWindow.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/skills/EnemySkillAttack.h"
#include "game/puzzle_view/skills/EnemySkillPieceChange.h"

EnemySkillLogicBase::EnemySkillLogicBase(PuzzlePanel* panel, std::shared_ptr<EnemyData> d)
    : SkillLogicBase(panel, SkillData()), data(std::move(d)) {}

std::unique_ptr<EnemySkillLogicBase> EnemySkillLogicBase::CreateSkill(PuzzlePanel* panel, std::shared_ptr<EnemyData> data) {
    // Missing enemy data or a missing skill falls through to the plain attack.
    if (data && data->SkillData && data->SkillData->Type == EnemySkillType::PieceChange) {
        auto skill = std::make_unique<EnemySkillPieceChange>(panel, data);
        skill->delayTime_BeforePieceDelete = 1.5f;
        return skill;
    }
    // No callback is given here, so UseSkill keeps its timing but skips the attack call.
    return std::make_unique<EnemySkillAttack>(panel, std::move(data), nullptr);
}

std::unique_ptr<EnemySkillLogicBase> EnemySkillLogicBase::GetNoramlAttack(PuzzlePanel* panel, std::shared_ptr<EnemyData> data,
                                                                          NoParameterDel OnAttack) {
    return std::make_unique<EnemySkillAttack>(panel, std::move(data), std::move(OnAttack));
}

void EnemySkillLogicBase::PlaySelectEffect(const PieceRefs& targets) {
    EffectManager* fx = EffectManager::Instance.get();
    if (!fx) return;
    for (auto& p : targets)
        if (p) fx->Play(EffectManager::Name::EnemySkillSelectPoint, p->WorldPos());
}

void EnemySkillLogicBase::ShowSkillWindow(const std::string& text) {
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (!ui) return;
    auto para = std::make_shared<ToEnemySkillWindow>();
    para->Text = text;
    ui->Open("EnemySkillWindow", para);
}
