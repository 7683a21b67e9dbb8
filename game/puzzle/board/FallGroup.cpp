/*
 * Moves a set of fall steps together: Update raises one shared percentage and places each piece by
 * it. At 1 the group is over, and TryContinueFall then starts each piece's next step or lands it.
 * fallPieceIndex holds the start cells of the current steps, by which PutinGroup recognises a
 * follower.
 */
#include "game/puzzle/board/FallGroup.h"

#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/turn/PuzzlePanel.h"

#include <algorithm>

FallGroup::FallGroup(std::vector<std::unique_ptr<FallProgress>> steps) : fallProgress(std::move(steps)) {
    nowFallSpeed = PuzzleBaseSetting::Get().Piece_Fall_Speed;
    for (auto& s : fallProgress) fallPieceIndex.Set(s->StartIndex, 0);
}

void FallGroup::UpdateMovePercentage(float dt) {
    const PuzzleBaseSetting& set = PuzzleBaseSetting::Get();
    // Dividing by the cell height turns distance into a share of one step, so diagonal and warp
    // steps take as long as straight ones.
    percentage += nowFallSpeed * dt / PuzzlePanel::PieceUnitSize.y;
    // With the defaults, speed climbs from 2.3 by 7 a second and reaches the cap of 20 after about
    // 2.5 seconds.
    nowFallSpeed = std::min(nowFallSpeed + set.Piece_Fall_Acceleration * dt, set.Piece_Fall_Max_Speed);
    percentage = std::min(percentage, 1.0f);
}

void FallGroup::Update(float dt) {
    if (IsOver || percentage >= 1) return;
    UpdateMovePercentage(dt);
    for (auto& s : fallProgress) s->FallUpdate(percentage);
    if (percentage >= 1) IsOver = true;
}

void FallGroup::TryContinueFall() {
    fallPieceIndex.Clear();
    for (auto it = fallProgress.begin(); it != fallProgress.end();) {
        FallProgress& s = **it;
        if (s.TryContinueFall()) {
            fallPieceIndex.Set(s.StartIndex, 0);
            ++it;
        } else {
            s.OnFallOver();
            s.Piece->OnEndFallEvent();
            it = fallProgress.erase(it);
        }
    }
    if (!fallProgress.empty()) {
        IsOver = false;
        // nowFallSpeed is not reset, so pieces keep accelerating from cell to cell.
        percentage = 0;
    }
}

bool FallGroup::PutinGroup(std::unique_ptr<FallProgress>& step) {
    if (IsOver || percentage >= 1) return false;
    if (!fallPieceIndex.Contains(step->EndIndex)) return false;
    fallPieceIndex.Set(step->StartIndex, 0);
    // Ownership moves only on success; after a false return the caller still holds the step.
    fallProgress.push_back(std::move(step));
    return true;
}

void FallGroup::OnDeleteGroup() {
    for (auto& s : fallProgress) {
        s->OnFallOver();
        s->Piece->OnEndFallEvent();
    }
    fallProgress.clear();
}
