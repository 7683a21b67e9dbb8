/*
 * Counts nowTime down from maxTime and reports through callbacks. A nowTime of 0 or less means
 * idle, and Update then does nothing, so a new object waits until one of the Start methods loads
 * the time.
 */
#include "game/framework/boot/Countdown.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

Countdown::Countdown(float maxTime) : maxTime(maxTime) {}

Countdown::Countdown(float maxTime, NoParameterDel method) : method(std::move(method)), maxTime(maxTime) {}

Countdown::Countdown(float maxTime, NoParameterDel method, NoParameterDel updateMethod)
    : method(std::move(method)), updateMethod(std::move(updateMethod)), maxTime(maxTime) {}

Countdown::Countdown(float maxTime, NoParameterDel method, CDUpdateDel updatePercMethod)
    : method(std::move(method)), updatePercMethod(std::move(updatePercMethod)), maxTime(maxTime) {}

void Countdown::Start(bool once) {
    nowTime = maxTime;
    isOnce = once;
    isOver_ = false;
}

void Countdown::Start(float newMaxTime, bool once) {
    maxTime = newMaxTime;
    Start(once);
}

void Countdown::StartImmediate(bool once) {
    if (method) method();
    Start(once);
}

void Countdown::Stop() { nowTime = -1; }

void Countdown::Update() {
    if (nowTime <= 0) return;
    nowTime -= engine::Time::deltaTime();
    if (updateMethod) updateMethod();
    // With maxTime 2 and 0.5 left this gives 0.75; when the last step overshoots below 0, the
    // clamp holds the result at 1.
    if (updatePercMethod) updatePercMethod(std::clamp((maxTime - nowTime) / maxTime, 0.0f, 1.0f));
    if (nowTime <= 0) {
        // A repeating countdown starts its next run at once.
        if (!isOnce) nowTime = maxTime;
        // Set before method runs, so a Start called inside it keeps its cleared flag and full
        // time.
        isOver_ = true;
        if (method) method();
    }
}
