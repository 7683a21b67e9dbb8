#pragma once
// Holds the board still while something outside the turn loop works on it; whoever paused
// the board forces it onward.
#include "game/puzzle/turn/PuzzlePanelBaseState.h"
#include "game/puzzle/turn/ToPauseStateParameter.h"

class PuzzlePauseState : public PuzzlePanelBaseState {
public:
    explicit PuzzlePauseState(PuzzlePanel* panel) : PuzzlePanelBaseState(PuzzlePanelState::Pause, panel) {}
    std::shared_ptr<ToPauseStateParameter> para;

    void Update() override;
    void Enter(std::shared_ptr<PuzzleStateParameter> p) override;
    void Quit() override;
    Next GetNextState() override;
};
