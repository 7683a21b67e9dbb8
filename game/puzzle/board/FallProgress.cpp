/*
 * Carries one piece from cell to cell. StartFall updates the board through the pool at the very
 * start of a step, while FallUpdate only slides the transform after it by the group's percentage.
 * TryContinueFall reuses the object for the next step, and OnFallOver snaps the piece into its
 * cell and returns it to Normal.
 */
#include "game/puzzle/board/FallProgress.h"

#include "engine/core/Transform.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/turn/PuzzlePanel.h"

FallProgress::FallProgress(BasePiece2* piece, PiecePool* pool, PuzzlePanel* panel)
    : Piece(piece), piecePool(pool), puzzlePanel(panel) {
    // Played once per fall, not per cell, because later steps reuse this object.
    if (panel) panel->PSEPlayer.PlayPieceFallSE();
}

// Needs the step's indices and world positions already set. Over a warp entrance the piece
// restarts one cell height above its target, so it appears to drop in from there. Otherwise a drop
// of more than one row counts as a jump: from y 5 to y 3 does, a diagonal from y 5 to y 4 does
// not.
void FallProgress::CheckJump() {
    const engine::Vector3 s = StartWorldPos;
    const engine::Vector3 s2 = s - engine::Vector3(0, PuzzlePanel::PieceUnitSize.y, 0);
    const engine::Vector2 below(StartIndex.x, StartIndex.y - 1);
    EffectManager* fx = EffectManager::Instance.get();
    if (piecePool->WarpManager().IsWarpInGrid(below)) {
        StartWorldPos = EndWorldPos + engine::Vector3(0, PuzzlePanel::PieceUnitSize.y, 0);
        Piece->transform()->SetPosition(StartWorldPos);
        if (fx) fx->PlayPieceFallingEffect(Piece->gameObject(), s, s2, 0.1f);
        piecePool->WarpManager().PlayWarpEffect(below);
    } else if (EndIndex.y != StartIndex.y - 1) {
        // Through holes: the piece shows up halfway while a copy drops into the first hole.
        Piece->transform()->SetPosition((StartWorldPos + EndWorldPos) * 0.5f);
        if (fx) fx->PlayPieceFallingEffect(Piece->gameObject(), s, s2, 0.1f);
    }
}

void FallProgress::StartFall(engine::Vector2 start, engine::Vector2 end, engine::Vector3 startWorld,
                             engine::Vector3 endWorld) {
    StartIndex = start;
    EndIndex = end;
    StartWorldPos = startWorld;
    EndWorldPos = endWorld;
    Piece->SetPieceState(BasePiece2::State::Falling);
    CheckJump();
    // CheckJump may have moved the piece, so the slide has to begin where it now stands.
    StartWorldPos = Piece->transform()->position();
    // The board changes before the cell above is told, because a born point there reacts at once
    // by asking the pool for new pieces.
    piecePool->PieceExchange(start, end);
    if (Grid* above = piecePool->GetGrid(engine::Vector2(start.x, start.y + 1))) above->OnBelowGridPieceFall();
    Piece->OnStartFallEvent();
    const engine::Vector3 d = end.x == start.x && end.y == start.y ? engine::Vector3(0)
                                                                   : engine::Vector3(end.x - start.x, end.y - start.y, 0);
    // A zero vector cannot be normalised, so it is kept as it is; a diagonal (1, -1) becomes about
    // (0.71, -0.71).
    fallDir = glm::length(d) > 0 ? glm::normalize(d) : d;
}

void FallProgress::FallUpdate(float percentage) {
    Piece->transform()->SetPosition(StartWorldPos + (EndWorldPos - StartWorldPos) * percentage);
}

bool FallProgress::TryContinueFall() {
    std::optional<engine::Vector2> next = piecePool->IsCanFall(Piece);
    // A target equal to the cell just reached would be a step of no length, so it counts as
    // landing.
    if (!next || *next == EndIndex) return false;
    Grid* target = piecePool->GetGrid(*next);
    if (!target) return false;
    // The arguments are passed by value, so StartFall can overwrite these same members.
    StartFall(EndIndex, *next, EndWorldPos, target->WorldPos());
    return true;
}

void FallProgress::OnFallOver() {
    Piece->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
    Piece->transform()->SetPosition(EndWorldPos);
    // The cell the piece is now indexed to has the last word; EndWorldPos stands only when there
    // is no such cell.
    if (Grid* g = piecePool->GetGrid(Piece->Index)) Piece->transform()->SetPosition(g->WorldPos());
    Piece->SetPieceState(BasePiece2::State::Normal);
    Piece->PlayAni(PieceAni::Default, nullptr);
    if (puzzlePanel) puzzlePanel->PSEPlayer.PlayPieceFallOverSE();
}
