#pragma once
// One state of the board's turn loop: stepped once per frame while it is current, it
// decides its successor and may hand it a parameter record.
#include "game/puzzle/turn/PuzzlePanelState.h"
#include "game/puzzle/turn/PuzzleStateParameter.h"

#include <memory>
#include <utility>

class PiecePool;
class PuzzlePanel;

class PuzzlePanelBaseState {
public:
    using Next = std::pair<PuzzlePanelState, std::shared_ptr<PuzzleStateParameter>>;

    PuzzlePanelBaseState(PuzzlePanelState state, PuzzlePanel* panel) : State(state), puzzlePanel(panel) {}
    virtual ~PuzzlePanelBaseState() = default;

    const PuzzlePanelState State;
    PuzzlePanel* const puzzlePanel;
    PiecePool* piecePool() const;

    virtual void Update() {}
    virtual void Enter(std::shared_ptr<PuzzleStateParameter> /*para*/) {}
    virtual void Quit() {}
    // The state wanted from now on; its own State means stay.
    virtual Next GetNextState() { return {State, nullptr}; }

    // Still the board's current state (a piece hook or a window may have moved the board
    // on in the middle of this state's work).
    bool IsCurrent() const;
};
