#pragma once
// Lets pieces fall and new ones enter at the born points until every group has landed,
// then has the whole board matched again.
#include "game/puzzle/board/FallGroup.h"
#include "game/puzzle/turn/PuzzlePanelBaseState.h"

#include <memory>
#include <vector>

class BasePiece2;
class Grid;

class PieceFallingState : public PuzzlePanelBaseState {
public:
    explicit PieceFallingState(PuzzlePanel* panel) : PuzzlePanelBaseState(PuzzlePanelState::PieceFalling, panel) {}
    std::vector<std::unique_ptr<FallGroup>> fallGroup;

    void Update() override;
    void Enter(std::shared_ptr<PuzzleStateParameter> para) override;
    Next GetNextState() override;
    void CheckPieceFallAndCreateFallGroup();
    std::vector<std::unique_ptr<FallProgress>> FindFallPiece();
    std::unique_ptr<FallProgress> StartFall(Grid* grid, BasePiece2* bp, engine::Vector2 fallToIndex);
};
