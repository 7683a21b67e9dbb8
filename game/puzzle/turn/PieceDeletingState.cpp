/*
 * Walks the matches handed over by the matching step and sends their pieces through the board's
 * PiecePool for deletion, swapping a bomb-earning match for a new bomb in its start cell. Update
 * then holds the turn in this step with a countdown, and GetNextState hands over to falling once
 * that has dropped below zero. New bombs stay protected in newBombs until Quit returns them to the
 * normal state.
 */
#include "game/puzzle/turn/PieceDeletingState.h"

#include "engine/core/Time.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/BombGenerateEffect.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/ToPieceDeletingParameter.h"
#include "game/puzzle_view/PuzzleUIManager.h"

void PieceDeletingState::Enter(std::shared_ptr<PuzzleStateParameter> para) {
    auto p = std::dynamic_pointer_cast<ToPieceDeletingParameter>(para);
    // Without the right parameter nothing is deleted and _delayTime keeps its value, so the
    // countdown alone decides when the step ends.
    if (!p) return;
    _delayTime = PuzzleBaseSetting::Get().Piece_Delete_Delay_Time;
    for (const MatchingData& m : p->MatchingDatas) {
        // A deletion may force the board elsewhere (a piece hook); the rest of the list
        // then belongs to no turn.
        if (!IsCurrent()) return;
        if (m.IsHadAnyBombMatch()) {
            CreateBomb(m);
            continue;
        }
        for (BasePiece2* piece : m.GetDeletePieces())
            if (piece) DeletePiece(piece->Index, true);
    }
}

bool PieceDeletingState::DeletePiece(engine::Vector2 index, bool isPlayDeleteEffect) {
    PiecePool* pool = piecePool();
    return pool && pool->DeletePiece(index, isPlayDeleteEffect, DamgeSource::Macthing, false);
}

void PieceDeletingState::CreateBomb(const MatchingData& md) {
    PiecePool* pool = piecePool();
    auto* start = dynamic_cast<NormalPiece2*>(md.MatchStartPiece);
    if (!pool || !start) return;
    // Cell, colour and bomb kind are taken before the loop below deletes the match's pieces.
    const engine::Vector2 index = md.StartIndex;
    const PieceColor color = start->PieceColor();
    const PieceType bombType = md.GetCreateBombType();
    // The match's pieces are drawn into the new bomb's cell while they go.
    if (auto* gather = dynamic_cast<BombGenerateEffect*>(PuzzleFx::Play(EffectManager::Name::BombGenerate, start->WorldPos())))
        gather->StartGenerateEffect(start->WorldPos(), md.GetDeletePieces());
    // The pieces go without their own delete effect, because the gathering effect already shows
    // them leaving.
    for (BasePiece2* piece : md.GetDeletePieces())
        if (piece) DeletePiece(piece->Index, false);
    if (!IsCurrent()) return;
    // A small rock took the hit for the piece it holds: that piece stays, and the bomb has
    // no cell to go to.
    if (pool->GetPiece(index)) return;
    auto pd = std::make_shared<PieceData>(bombType, color, 1);
    if (BasePiece2* bomb = pool->AddPiece(index, pd, false)) {
        // Protects the fresh bomb from the deletions still to come in this step; Quit lifts it.
        bomb->SetPieceState(BasePiece2::State::CannotDeleting);
        newBombs.push_back(bomb);
    }
}

void PieceDeletingState::Update() {
    PiecePool* pool = piecePool();
    // The countdown restarts on every frame in which a piece is still being deleted, so the full
    // delay runs after the last one has gone.
    if (pool && pool->IsHadAnyPieceInDeletingState()) _delayTime = PuzzleBaseSetting::Get().Piece_Delete_Delay_Time;
    else _delayTime -= engine::Time::deltaTime();
}

PuzzlePanelBaseState::Next PieceDeletingState::GetNextState() {
    if (_delayTime < 0) return {PuzzlePanelState::PieceFalling, nullptr};
    return {State, nullptr};
}

void PieceDeletingState::Quit() {
    for (BasePiece2* b : newBombs)
        if (b) b->SetPieceState(BasePiece2::State::Normal);
    TutorialCheck();
}

void PieceDeletingState::TutorialCheck() {
    if (!PuzzleManager::IsCheckTutorial()) return;
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->CloseTutorialWindow();
}
