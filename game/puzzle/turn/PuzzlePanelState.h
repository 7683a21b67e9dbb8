#pragma once
// The states of the board's turn loop (PuzzlePanel.State).
#include <cstdint>

enum class PuzzlePanelState : int32_t {
    WaitingInput = 0,
    PieceExchange = 1,
    PieceMatching = 2,
    PieceDeleting = 3,
    PieceFalling = 4,
    Pause = 5,
    PuzzleStart = 6,
    PuzzleEnd = 7,
    None = 8,
};

inline const char* PuzzlePanelStateName(PuzzlePanelState s) {
    switch (s) {
        case PuzzlePanelState::WaitingInput: return "WaitingInput";
        case PuzzlePanelState::PieceExchange: return "PieceExchange";
        case PuzzlePanelState::PieceMatching: return "PieceMatching";
        case PuzzlePanelState::PieceDeleting: return "PieceDeleting";
        case PuzzlePanelState::PieceFalling: return "PieceFalling";
        case PuzzlePanelState::Pause: return "Pause";
        case PuzzlePanelState::PuzzleStart: return "PuzzleStart";
        case PuzzlePanelState::PuzzleEnd: return "PuzzleEnd";
        case PuzzlePanelState::None: return "None";
    }
    return "Unknown";
}
