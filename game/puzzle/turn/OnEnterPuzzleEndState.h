#pragma once
// The end state was entered.
class OnEnterPuzzleEndState {
public:
    explicit OnEnterPuzzleEndState(bool value = false) : IsWin(value) {}
    bool IsWin = false;
};
