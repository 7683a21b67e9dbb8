/*
 * Keeps the pieces in motion as FallGroups and repeats the search for new falls whenever a group
 * finishes. Finished groups first try to continue; then FindFallPiece fills the born points and
 * collects the pieces that can drop, which join a running group or form a new one. When no group
 * is left, the turn goes on to matching.
 */
#include "game/puzzle/turn/PieceFallingState.h"

#include "engine/core/Time.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/turn/ToPieceMatchingParameter.h"

void PieceFallingState::Enter(std::shared_ptr<PuzzleStateParameter>) { CheckPieceFallAndCreateFallGroup(); }

void PieceFallingState::CheckPieceFallAndCreateFallGroup() {
    for (auto it = fallGroup.begin(); it != fallGroup.end();) {
        FallGroup& g = **it;
        // A finished group gets the chance to fall further before it is judged; one that is still
        // over, or has no falls left, is closed and removed.
        if (g.IsOver) g.TryContinueFall();
        if (g.IsOver || g.fallProgress.empty()) {
            g.OnDeleteGroup();
            it = fallGroup.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::unique_ptr<FallProgress>> falls = FindFallPiece();
    if (falls.empty()) return;
    std::vector<std::unique_ptr<FallProgress>> rest;
    for (auto& f : falls) {
        bool taken = false;
        for (auto& g : fallGroup)
            if (g->PutinGroup(f)) {
                taken = true;
                break;
            }
        // A fall that every group turned down must still be owned by f here, as it is moved into
        // the new group.
        if (!taken) rest.push_back(std::move(f));
    }
    if (!rest.empty()) fallGroup.push_back(std::make_unique<FallGroup>(std::move(rest)));
}

std::unique_ptr<FallProgress> PieceFallingState::StartFall(Grid* grid, BasePiece2* bp, engine::Vector2 fallToIndex) {
    PiecePool* pool = piecePool();
    Grid* target = pool->GetGrid(fallToIndex);
    auto f = std::make_unique<FallProgress>(bp, pool, puzzlePanel);
    f->StartFall(grid->Index, fallToIndex, bp->WorldPos(), target->WorldPos());
    return f;
}

std::vector<std::unique_ptr<FallProgress>> PieceFallingState::FindFallPiece() {
    std::vector<std::unique_ptr<FallProgress>> out;
    PiecePool* pool = piecePool();
    if (!pool) return out;
    // With a warp on the board, born points and cells are gone through a second time, after the
    // falls of the first pass have been started.
    const int passes = pool->WarpManager().IsHadAnyWarp ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        pool->CheckAndCreatePieceFromBornPointGrid();
        for (Grid* g : pool->Grids_Array()) {
            BasePiece2* p = g->GetPiece();
            // A piece already falling is skipped, so it does not get a second fall.
            if (!p || !p->IsCanFall() || p->NowState == BasePiece2::State::Falling) continue;
            std::optional<engine::Vector2> to = pool->IsCanFall(p);
            if (!to || *to == g->Index) continue;
            out.push_back(StartFall(g, p, *to));
        }
    }
    return out;
}

void PieceFallingState::Update() {
    const float dt = engine::Time::deltaTime();
    bool anyOver = false;
    for (auto& g : fallGroup) {
        g->Update(dt);
        anyOver = anyOver || g->IsOver;
    }
    // Done after the loop, because the check erases from and adds to fallGroup and would
    // invalidate the iteration.
    if (anyOver) CheckPieceFallAndCreateFallGroup();
}

PuzzlePanelBaseState::Next PieceFallingState::GetNextState() {
    if (!fallGroup.empty()) return {State, nullptr};
    // The empty parameter makes the matching step search the whole board.
    return {PuzzlePanelState::PieceMatching, std::make_shared<ToPieceMatchingParameter>()};
}
