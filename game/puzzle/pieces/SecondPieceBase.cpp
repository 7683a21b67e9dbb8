/*
 * Gives overlays their shared start and end: they take the Normal damage source, and their delete
 * effect plays only when asked for.
 */
#include "game/puzzle/pieces/SecondPieceBase.h"

#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"

LUMORA_REGISTER(SecondPieceBase);

void SecondPieceBase::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::Normal;
}

void SecondPieceBase::OnDeleteEvent(bool isPlayDeleteEffect) {
    if (isPlayDeleteEffect)
        PuzzleFx::Play(EffectManager::Name::NormalPieceDelete, WorldPos());
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}

// Without a pool or a grid at Index the answer is false, so a check made off the board refuses the
// hit.
bool SecondPieceBase::CellHasMainPiece() const {
    PiecePool* pool = piecePool();
    Grid* grid = pool ? pool->GetGrid(Index) : nullptr;
    return grid && grid->IsHadPiece;
}
