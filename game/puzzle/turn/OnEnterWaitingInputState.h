#pragma once
// The waiting state was entered; IsGameOver: every mission was complete then.
class OnEnterWaitingInputState {
public:
    explicit OnEnterWaitingInputState(bool value = false) : IsGameOver(value) {}
    bool IsGameOver = false;
};
