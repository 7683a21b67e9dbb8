/*
 * Runs a skill as a coroutine around overridable phases: Phase_Prepare chooses and lifts the
 * targets, Phase_Action changes the board and Phase_End finishes. UseSkill owns the waits between
 * them, so a subclass normally supplies just the phases. CreateSkill picks the subclass. The pool
 * is looked up through the panel reference at each use, which lets a running skill cope with a
 * panel that has gone. The piece pickers, the layer switch and the quiet delete are helpers for
 * the subclasses.
 */
#include "game/puzzle_view/skills/SkillLogicBase.h"

#include "game/data/requests/MapToPuzzleData.h"
#include "engine/text/Localization.h"
#include "game/data/store/DataManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/skills/SkillBorderDelete.h"
#include "game/puzzle_view/skills/SkillColorDelete.h"
#include "game/puzzle_view/skills/SkillColorBombCreate.h"
#include "game/puzzle_view/skills/SkillLineBombCreate.h"
#include "game/puzzle_view/skills/SkillWrappingBombCreate.h"
#include "game/puzzle_view/skills/SkillStripeDelete.h"
#include "game/puzzle_view/skills/UnionSkill2.h"
#include "game/puzzle_view/skills/UnionSkill3.h"

SkillLogicBase::SkillLogicBase(PuzzlePanel* panel, SkillData d)
    : delayTime_BeforePieceDelete(PuzzleBaseSetting::Get().Skill_DelayTime_BeforePieceDelete),
      puzzlePanel(panel),
      data(std::move(d)) {}

// The cat count outranks the type: with 2 or 3 cats data.Type is not looked at. Callers must
// handle the null of an unknown type.
std::unique_ptr<SkillLogicBase> SkillLogicBase::CreateSkill(PuzzlePanel* panel, const SkillData& data, int charaCount) {
    if (charaCount == 3) return std::make_unique<UnionSkill3>(panel, data);
    if (charaCount == 2) return std::make_unique<UnionSkill2>(panel, data);
    switch (data.Type) {
        case SkillType::StripeDelete: return std::make_unique<SkillStripeDelete>(panel, data);
        case SkillType::BorderDelete: return std::make_unique<SkillBorderDelete>(panel, data);
        case SkillType::LineBombCreate: return std::make_unique<SkillLineBombCreate>(panel, data);
        case SkillType::WrappingBombCreate: return std::make_unique<SkillWrappingBombCreate>(panel, data);
        case SkillType::ColorBombCreate: return std::make_unique<SkillColorBombCreate>(panel, data);
        case SkillType::ColorDelete: return std::make_unique<SkillColorDelete>(panel, data);
        default: return nullptr;
    }
}

std::string SkillLogicBase::GetSkillName() const { return engine::text::Localization::Get(data.Name); }

PiecePool* SkillLogicBase::piecePool() const {
    PuzzlePanel* p = puzzlePanel.get();
    return p ? p->Pool() : nullptr;
}

// The coroutine reads members after every wait, so the skill object must outlive it. onDelete runs
// after the first wait, just before the board changes.
engine::Routine SkillLogicBase::UseSkill(NoParameterDel onDelete) {
    Phase_Prepare();
    co_await engine::WaitForSeconds(delayTime_BeforePieceDelete);
    if (onDelete) onDelete();
    co_await Phase_Action();
    co_await engine::WaitForSeconds(PuzzleBaseSetting::Get().Skill_DelayTime_AfterPieceDelete);
    co_await WaitingPieceDelete();
    Phase_End();
}

// The one-frame wait makes this default a coroutine that UseSkill can await like an override.
engine::Routine SkillLogicBase::Phase_Action() { co_await engine::NextFrame{}; }

engine::Routine SkillLogicBase::WaitingPieceDelete() {
    // The pool is fetched again on each round, so the wait also ends when the panel or its pool
    // disappears.
    while (PiecePool* pool = piecePool()) {
        if (!pool->IsHadAnyPieceInDeletingState()) break;
        co_await engine::WaitForSeconds(0.05f);
    }
}

int SkillLogicBase::CutinEffectOf(int catID) {
    // SkillCutin_Cat_1 is 65, 2 to 10 are 69 to 77, 11 to 20 are 89 to 98.
    if (catID == 1) return 65;
    if (catID >= 2 && catID <= 10) return 67 + catID;
    // A second offset is needed because the effect numbers jump between the groups: cat 10 gives
    // 77, cat 11 gives 89.
    if (catID >= 11 && catID <= 20) return 78 + catID;
    return static_cast<int>(EffectManagerName::None);
}

// UseSkill does not include the cut-in, so the caller awaits it separately. Without a cat or a
// matching effect it returns at once and silently; if the effect cannot be played, the sound still
// starts but there is no wait.
engine::Routine SkillLogicBase::PlayerSkillCutin() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    auto m = dm ? dm->MapToPuzzleData : nullptr;
    const int catID = m ? m->GetCatID() : -1;
    if (catID == -1) co_return;
    const auto name = static_cast<EffectManagerName>(CutinEffectOf(catID));
    if (name == EffectManagerName::None) co_return;
    EffectManager* pool = EffectManager::Instance.get();
    EffectBase* cut = pool ? pool->PlayAndGet(name, engine::Vector3(0)) : nullptr;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SkillCutin, true);
    if (cut) co_await engine::WaitForSeconds(cut->CallbackTime());
}

void SkillLogicBase::ChangePieceLayer(bool isChangeBack, const PieceRefs& pieces) {
    const LayerData& top = PuzzleBaseSetting::Get().TopLayer;
    for (auto& ref : pieces) {
        BasePiece2* p = ref.get();
        // References can have become null since the pieces were chosen, because the waits lie
        // between lifting and lowering.
        if (!p) continue;
        if (isChangeBack) p->BackToDefaultLayer();
        else p->ChangeLayer(top);
    }
}

void SkillLogicBase::ChangePieceLayer(bool isChangeBack, const std::vector<engine::Vector2>& indices) {
    PiecePool* pool = piecePool();
    if (!pool) return;
    PieceRefs refs;
    // Looks up what stands in the cells now, so after a board change this can reach other pieces
    // than an earlier call did.
    for (BasePiece2* p : pool->GetPiecesNoNull(indices)) refs.emplace_back(p);
    ChangePieceLayer(isChangeBack, refs);
}

namespace {
PieceRefs Pick(int count, PiecePool* pool, bool leaveHeld) {
    PieceRefs out;
    if (!pool || count <= 0) return out;
    // The filter narrows the pool's destroyable pieces to normal ones, and with leaveHeld also
    // drops those locked by a small rock.
    for (BasePiece2* p : pool->GetRandomCanDestroyPieces(count, [pool, leaveHeld](BasePiece2* piece) {
             return piece->PieceType() == PieceType::Normal && (!leaveHeld || !pool->IsLockBySmallRock(piece));
         }))
        out.emplace_back(p);
    return out;
}
}  // namespace

PieceRefs SkillLogicBase::GetRandomCanDestroyNormalPieces(int count, PiecePool* pool) { return Pick(count, pool, false); }

PieceRefs SkillLogicBase::GetRandomCanDestroyNotBeCatchedNormalPieces(int count, PiecePool* pool) {
    return Pick(count, pool, true);
}

// Deletion goes by cell, not by piece. The identity check stops a stale target from deleting
// whatever has since taken its cell.
bool SkillLogicBase::DeleteQuietly(const BasePiece2* piece) {
    PiecePool* pool = piecePool();
    return pool && piece && pool->GetPiece(piece->Index) == piece &&
           pool->DeletePiece(piece->Index, false, DamgeSource::Skill, true);
}
