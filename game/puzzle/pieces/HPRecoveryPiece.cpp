/*
 * Sets up a heart piece that answers a deletion beside it by hitting its own cell; if the damage
 * rule accepts the hit, the deletion sends the heart flying to its counter.
 */
#include "game/puzzle/pieces/HPRecoveryPiece.h"

#include "engine/core/GameObject.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/pieces/GimmickFx.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/effects/PieceAniControl.h"

LUMORA_REGISTER(HPRecoveryPiece);

void HPRecoveryPiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::NextPieceDelete;
    // Looked up once and kept; a later Init of the same object only has to initialise the
    // controller again.
    if (!aniController) aniController = gameObject()->GetComponentInChildren<PieceAniControl>(true);
    if (PieceAniControl* a = aniController.get()) a->Init();
}

bool HPRecoveryPiece::IsCanDamage(DamgeSource ds) const {
    // The rule for this kind alone decides; the base check is not asked.
    return PieceDamageRule::Accepts(PieceType::HPRecoveryPiece, ds);
}

void HPRecoveryPiece::OnCreateEvent() {
    SetMainSprite("Images/Pieces/Puzzle_HPRecovery");
    BasePiece2::OnCreateEvent();
}

void HPRecoveryPiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    PuzzleFx::Play(EffectManager::Name::GimmickPieceRemove, WorldPos());
    // No callback is passed, so nothing waits for the landing. The start point is read before the
    // base deletion, while the heart is still on its cell.
    GimmickFx::FlyToUI(FlyToUIEffect::Type::HpItem, WorldPos());
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}

void HPRecoveryPiece::OnStartFallEvent() {
    if (aniController) PlayAni(PieceAni::Fall, nullptr);
}

void HPRecoveryPiece::OnEndFallEvent() {
    if (aniController) PlayAni(PieceAni::TouchDown, nullptr);
}
