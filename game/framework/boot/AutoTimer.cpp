/*
 * Steps a list of timed entries once per frame. Each Add method fills one kind of entry and hands
 * it to Append, which numbers it and puts it last. AutoTimer::Update calls the entry's own Update,
 * which decides when the callbacks run and when the entry is marked over; the loop then erases it.
 */
#include "game/framework/boot/AutoTimer.h"

#include "engine/core/Time.h"

#include <algorithm>

LUMORA_REGISTER(AutoTimer);

namespace {

float FrameTime() { return engine::Time::deltaTime(); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void AutoTimer::RMethod::Update() {
    if (time > 0) time -= FrameTime();
}

void AutoTimer::RMethod::Invoke() {
    if (noMethod) noMethod();
}

// With a delay of 1 and frames of 0.4 the remaining time goes 0.6, 0.2, -0.2, and the callback
// runs on the fourth step.
void AutoTimer::DelayRMethod::Update() {
    // Checked before the subtraction: a delay fires on the step after the one that used it up.
    if (!IsOver() && time <= 0) {
        Invoke();
        SetIsOver(true);
    }
    if (time > 0) time -= FrameTime();
}

void AutoTimer::IntervalRMethod::Update() {
    if (time <= 0) {
        if (boolMethod) SetIsOver(boolMethod());
        Invoke();
        // A full interval is loaded and the overshoot is dropped, so with an interval of 1 and
        // frames of 0.4 the runs come three steps, or 1.2 seconds, apart.
        time = intervalTime;
    }
    if (time > 0) time -= FrameTime();
}

void AutoTimer::UpdateRMethod::Update() {
    // An expired entry runs onEnd instead of one more Invoke, so a time of 0 or less never reaches
    // the division by maxTime there.
    if (!isInfiniteTime && time <= 0) {
        if (onEnd) onEnd();
        SetIsOver(true);
        return;
    }
    Invoke();
    if (time > 0) time -= FrameTime();
}

void AutoTimer::UpdateRMethod::Invoke() {
    if (noMethod) noMethod();
    if (boolMethod) SetIsOver(boolMethod());
    // Taken before this step's subtraction, so it starts at 0 and never reaches 1.
    if (onUpdate) onUpdate(Clamp01(1.0f - time / maxTime));
}

int AutoTimer::Append(std::shared_ptr<RMethod> entry) {
    entry->MethodID = ++methodID;
    rMethods.push_back(std::move(entry));
    return methodID;
}

int AutoTimer::AddDelay(float delayTime, NoParameterDel method) {
    auto e = std::make_shared<DelayRMethod>();
    e->time = delayTime;
    e->noMethod = std::move(method);
    return Append(std::move(e));
}

int AutoTimer::AddInterval(float intervalTime, ReturnBoolDel method) {
    auto e = std::make_shared<IntervalRMethod>();
    e->time = intervalTime;
    e->intervalTime = intervalTime;
    e->boolMethod = std::move(method);
    return Append(std::move(e));
}

int AutoTimer::AddUpdate(float time, ReturnBoolDel method) {
    auto e = std::make_shared<UpdateRMethod>();
    e->time = time;
    e->boolMethod = std::move(method);
    return Append(std::move(e));
}

int AutoTimer::AddUpdate(float time, FloatParameterDel onUpdate, NoParameterDel onEnd) {
    auto e = std::make_shared<UpdateRMethod>();
    e->time = time;
    e->maxTime = time;
    e->onUpdate = std::move(onUpdate);
    e->onEnd = std::move(onEnd);
    return Append(std::move(e));
}

int AutoTimer::AddUpdate(float time, NoParameterDel method) {
    auto e = std::make_shared<UpdateRMethod>();
    e->time = time;
    e->noMethod = std::move(method);
    return Append(std::move(e));
}

int AutoTimer::AddUpdate(ReturnBoolDel method) {
    auto e = std::make_shared<UpdateRMethod>();
    e->time = -1;
    e->isInfiniteTime = true;
    e->boolMethod = std::move(method);
    return Append(std::move(e));
}

void AutoTimer::DeleteMethod(int id) {
    auto it = std::find_if(rMethods.begin(), rMethods.end(),
                           [id](const std::shared_ptr<RMethod>& m) { return m->MethodID == id; });
    if (it != rMethods.end()) rMethods.erase(it);
}

// The id counter is kept, so an id from before the clear cannot match a later entry.
void AutoTimer::ClearAll() { rMethods.clear(); }

void AutoTimer::Update() {
    NowMethodCount = static_cast<int>(rMethods.size());
    if (NowMethodCount == 0) return;
    // The length is re-read at every step: entries added by a callback run in this pass.
    // A removal at or before the index shifts the list, so the entry after it waits a frame.
    for (int i = 0; i < static_cast<int>(rMethods.size()); ++i) {
        std::shared_ptr<RMethod> entry = rMethods[i];
        // An entry that finishes while its callback removes an earlier one has moved to i - 1 and
        // escapes the erase below; the next pass skips its step here and then erases it.
        if (!entry->IsOver()) entry->Update();
        if (!rMethods.empty() && i < static_cast<int>(rMethods.size()) && rMethods[i]->IsOver()) {
            rMethods.erase(rMethods.begin() + i);
            --i;
        }
    }
}
