#include "game/puzzle/pieces/AppleBluePiece.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle_view/effects/PieceAniControl.h"

#include <algorithm>

LUMORA_REGISTER(AppleBluePiece);

void AppleBluePiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::NextPieceDelete;
    if (!aniController) aniController = gameObject()->GetComponentInChildren<PieceAniControl>(true);
    if (PieceAniControl* a = aniController.get()) a->Init();
}

void AppleBluePiece::OnCreateEvent() {
    const auto* a = dynamic_cast<const ApplePieceData*>(pieceData.get());
    const int value = std::clamp(a ? a->AddMoveCount : 1, 1, 5);
    SetMainSprite("Images/Pieces/Puzzle_AppleBlue_" + std::to_string(value));
    BasePiece2::OnCreateEvent();
}

void AppleBluePiece::OnStartFallEvent() {
    if (aniController) PlayAni(PieceAni::Fall, nullptr);
}

void AppleBluePiece::OnEndFallEvent() {
    if (aniController) PlayAni(PieceAni::TouchDown, nullptr);
}
