#pragma once
// Turns bomb-earning matches into their bombs and deletes the other matched pieces, then
// waits until every deletion has played out and the delete delay has run.
#include "game/puzzle/turn/MatchingData.h"
#include "game/puzzle/turn/PuzzlePanelBaseState.h"

#include <vector>

class BasePiece2;

class PieceDeletingState : public PuzzlePanelBaseState {
public:
    explicit PieceDeletingState(PuzzlePanel* panel) : PuzzlePanelBaseState(PuzzlePanelState::PieceDeleting, panel) {}
    float _delayTime = 0;
    std::vector<BasePiece2*> newBombs;

    void Update() override;
    void Enter(std::shared_ptr<PuzzleStateParameter> para) override;
    void Quit() override;
    Next GetNextState() override;
    void CreateBomb(const MatchingData& md);
    bool DeletePiece(engine::Vector2 index, bool isPlayDeleteEffect);
    static void TutorialCheck();
};
