/*
 * Gives the blue apple its picture, its fall animations and its farewell effect. The picture is
 * chosen from the piece data on creation; on deletion the apple may fly to the skill display
 * before the base class finishes the job.
 */
#include "game/puzzle/pieces/AppleBluePiece.h"

#include "engine/core/GameObject.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/pieces/GimmickFx.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/effects/PieceAniControl.h"

#include <algorithm>

LUMORA_REGISTER(AppleBluePiece);

void AppleBluePiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::NextPieceDelete;
    // The controller is looked up once and kept, while its Init runs at every Init of the piece.
    if (!aniController) aniController = gameObject()->GetComponentInChildren<PieceAniControl>(true);
    if (PieceAniControl* a = aniController.get()) a->Init();
}

void AppleBluePiece::SetPercSprite(int index) {
    // Pictures are numbered 1 to 5, so 0 becomes 1 and 7 becomes 5.
    SetMainSprite("Images/Pieces/Puzzle_AppleBlue_" + std::to_string(std::clamp(index, 1, 5)));
}

void AppleBluePiece::OnCreateEvent() {
    const auto* a = dynamic_cast<const ApplePieceData*>(pieceData.get());
    // Without apple data the first picture is used.
    SetPercSprite(a ? a->AddMoveCount : 1);
    BasePiece2::OnCreateEvent();
}

void AppleBluePiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    if (isPlayDeleteEffect) {
        PuzzleFx::Play(EffectManager::Name::GimmickPieceRemove, WorldPos());
        GimmickFx::FlyToUI(FlyToUIEffect::Type::SkillItem, WorldPos());
    }
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}

void AppleBluePiece::OnStartFallEvent() {
    // Without a controller the apple falls with no animation, and the same goes for landing.
    if (aniController) PlayAni(PieceAni::Fall, nullptr);
}

void AppleBluePiece::OnEndFallEvent() {
    if (aniController) PlayAni(PieceAni::TouchDown, nullptr);
}
