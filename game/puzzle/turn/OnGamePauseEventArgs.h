#pragma once
// Play stops (true) or goes on (false); the time limit listens.
class OnGamePauseEventArgs {
public:
    explicit OnGamePauseEventArgs(bool value = false) : IsPause(value) {}
    bool IsPause = false;
};
