/*
 * Collects a key once the board waits for input: the piece looks at the grid under it and, on a
 * key hole, hits itself with DestoryKey, the one source it accepts. KeyCount is shared between the
 * keys and follows their create and delete events.
 */
#include "game/puzzle/pieces/KeyPiece.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/GimmickFx.h"
#include "game/puzzle_view/effects/PieceAniControl.h"

LUMORA_REGISTER(KeyPiece);

void KeyPiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::DestoryKey;
    if (!aniController) aniController = gameObject()->GetComponentInChildren<PieceAniControl>(true);
    if (PieceAniControl* a = aniController.get()) a->Init();
}

void KeyPiece::OnCreateEvent() {
    // Paired with the decrement in OnDeleteEvent; a create event without its delete event would
    // leave the count too high.
    ++KeyCount;
    SetMainSprite("Images/Pieces/Puzzle_Item05");
    BasePiece2::OnCreateEvent();
}

// Only a settled board collects: a key that passes a hole while falling stays a key.
void KeyPiece::OnEnterWaitingInputStateEvent() {
    PiecePool* pool = piecePool();
    Grid* grid = pool ? pool->GetGrid(Index) : nullptr;
    if (!grid || grid->Type() != GridType::KeyHole) return;
    // The flight starts before the hit, because the hit can delete the key whose position it
    // needs.
    GimmickFx::FlyToUI(FlyToUIEffect::Type::Key, WorldPos());
    HitOwnCell(DamgeSource::DestoryKey);
}

void KeyPiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    // Held at zero, so an extra delete event cannot make the count negative.
    if (KeyCount > 0) --KeyCount;
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}

void KeyPiece::OnStartFallEvent() {
    if (aniController) PlayAni(PieceAni::Fall, nullptr);
}

void KeyPiece::OnEndFallEvent() {
    if (aniController) PlayAni(PieceAni::TouchDown, nullptr);
}
