#pragma once
// Decides which matches count: the ones it was handed, or a search of the whole board. It
// lasts one frame.
#include "game/puzzle/turn/MatchingData.h"
#include "game/puzzle/turn/PuzzlePanelBaseState.h"

#include <vector>

class ToPieceMatchingParameter;

class PieceMatchingState : public PuzzlePanelBaseState {
public:
    explicit PieceMatchingState(PuzzlePanel* panel) : PuzzlePanelBaseState(PuzzlePanelState::PieceMatching, panel) {}
    std::shared_ptr<ToPieceMatchingParameter> toPMPara;
    std::vector<MatchingData> md;

    void Enter(std::shared_ptr<PuzzleStateParameter> para) override;
    Next GetNextState() override;
};
