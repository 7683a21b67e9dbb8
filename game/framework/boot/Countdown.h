#pragma once
// A countdown its owner steps once per frame: end, per-step and progress callbacks,
// single run or restarting after every run-out.
#include "game/framework/boot/Delegates.h"

class Countdown {
public:
    explicit Countdown(float maxTime);
    Countdown(float maxTime, NoParameterDel method);
    Countdown(float maxTime, NoParameterDel method, NoParameterDel updateMethod);
    Countdown(float maxTime, NoParameterDel method, CDUpdateDel updatePercMethod);

    void Start(bool isOnce);
    void Start(float newMaxTime, bool isOnce);
    // Calls method first, then starts.
    void StartImmediate(bool isOnce);
    // Back to idle; the over flag stays as it was.
    void Stop();
    // One step on the scaled frame time; the owner calls it once per frame.
    void Update();

    bool IsOver() const { return isOver_; }

    NoParameterDel method;           // the run has ended
    NoParameterDel updateMethod;     // every step while running
    CDUpdateDel updatePercMethod;    // every step, with the progress 0..1
    float maxTime = 0;               // length of one run in seconds
    float nowTime = -1;              // remaining seconds; -1 when idle
    bool isOnce = true;              // false: reload and run again after each run-out

private:
    bool isOver_ = true;  // the last run has ended, or none was started
};
