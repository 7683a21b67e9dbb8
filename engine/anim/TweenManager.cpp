/*
 * Keeps the process-wide lists of tweens and moves them on by each frame's time. Step walks a copy
 * of the running list, lets StepOne take each core through delay, start, loops and completion,
 * then prunes the ended ones and takes in tweens added meanwhile. Callbacks run inside that walk,
 * so ending a tween just clears its active flag, and the pruning follows later.
 */
#include "engine/anim/TweenManager.h"

#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct State {
    std::vector<std::shared_ptr<TweenCore>> running;
    std::vector<std::shared_ptr<TweenCore>> added;  // made while a step runs: they start next frame
    // A depth rather than a flag, so a Step called from a callback does not release the added
    // tweens before the outermost one is done.
    int stepping = 0;
};

State& S() {
    static State s;
    return s;
}

void Prune() {
    auto& r = S().running;
    r.erase(std::remove_if(r.begin(), r.end(), [](auto& t) { return !t->active || t->OwnerGone(); }), r.end());
}

}  // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> t) {
    AnimationSystem::EnsureInstalled();
    if (S().stepping > 0) S().added.push_back(std::move(t));
    else S().running.push_back(std::move(t));
}

bool TweenManager::StepOne(TweenCore& c, float scaledDt, float unscaledDt) {
    if (!c.active) return false;
    if (c.OwnerGone()) {
        c.active = false;
        return false;
    }
    if (c.paused) return true;
    double dt = c.unscaled ? unscaledDt : scaledDt;
    if (c.delayLeft > 0) {
        c.delayLeft -= dt;
        if (c.delayLeft > 0) return true;
        // Time beyond the delay goes into the first loop: with 0.010 left and a dt of 0.016, play
        // starts at 0.006.
        dt = -c.delayLeft;
        c.delayLeft = 0;
    }
    if (!c.started) {
        c.started = true;
        // Captured after the delay and before onStart, so a change that onStart makes to the value
        // does not move the start.
        if (c.captureStart) c.captureStart();
        if (c.onStart) {
            c.onStart();
            if (!c.active || c.OwnerGone()) return false;
        }
    }
    c.elapsed += dt;
    // A zero-length loop repeated forever would never let the frame go on.
    constexpr int kMaxLoopsPerStep = 10000;
    // One step may cross several loops: an endless tween of duration 0.1 with dt 0.25 finishes two
    // loops, and the third pass applies progress 0.5.
    for (int guard = 0;; ++guard) {
        bool forward = c.loopType != LoopType::Yoyo || c.completedLoops % 2 == 0;
        if (c.duration > 0 && c.elapsed < c.duration) {
            float t = static_cast<float>(c.elapsed / c.duration);
            // The way back of a yoyo feeds 1 - t to the same curve, so it retraces the way out.
            if (c.apply) c.apply(EaseValue(c.ease, forward ? t : 1 - t));
            if (c.onUpdate) c.onUpdate();
            return c.active && !c.OwnerGone();
        }
        ++c.completedLoops;
        // An endless tween without a duration ends after one pass, and reaching the guard also
        // counts as completion.
        bool last = (c.loops >= 0 && c.completedLoops >= c.loops) || (c.loops < 0 && c.duration <= 0) ||
                    guard >= kMaxLoopsPerStep;
        if (c.apply) c.apply(forward ? 1.0f : 0.0f);
        if (last) {
            if (c.onUpdate) {
                c.onUpdate();
                if (!c.active || c.OwnerGone()) return false;
            }
            c.complete = true;
            c.active = false;
            if (c.onComplete) c.onComplete();
            return false;
        }
        if (c.onStepComplete) {
            c.onStepComplete();
            if (!c.active || c.OwnerGone()) return false;
        }
        // Subtracting keeps the time left over for the next loop, so long runs do not drift. The
        // span moves on only between loops, which leaves the last end value in place.
        c.elapsed -= c.duration;
        if (c.loopType == LoopType::Incremental && c.increment) c.increment();
    }
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
    auto& s = S();
    ++s.stepping;
    // Copies: a callback may start or kill tweens.
    auto list = s.running;
    // The copied list shares ownership, so a core stays alive through its own callbacks even if
    // Clear() runs inside one.
    for (auto& t : list) StepOne(*t, scaledDt, unscaledDt);
    --s.stepping;
    Prune();
    if (s.stepping == 0 && !s.added.empty()) {
        for (auto& t : s.added) s.running.push_back(std::move(t));
        s.added.clear();
    }
}

int TweenManager::KillAll(bool complete) {
    auto list = S().running;
    list.insert(list.end(), S().added.begin(), S().added.end());
    int n = 0;
    for (auto& t : list) {
        // A callback of an earlier tween may have ended this one, so it is neither killed nor
        // counted again.
        if (!t->active) continue;
        Tween(t).Kill(complete);
        ++n;
    }
    Prune();
    return n;
}

int TweenManager::Kill(const Object* owner, bool complete) {
    if (!owner) return 0;
    auto list = S().running;
    list.insert(list.end(), S().added.begin(), S().added.end());
    int n = 0;
    for (auto& t : list) {
        if (!t->active || !t->hasOwner || !t->owner || t->owner->object != owner) continue;
        Tween(t).Kill(complete);
        ++n;
    }
    Prune();
    return n;
}

int TweenManager::activeCount() {
    int n = 0;
    for (auto& t : S().running)
        if (t->active && !t->OwnerGone()) ++n;
    for (auto& t : S().added)
        if (t->active && !t->OwnerGone()) ++n;
    return n;
}

void TweenManager::Clear() {
    auto& s = S();
    // Handles and a running Step may still hold these cores; the flag makes both treat them as
    // ended.
    for (auto& t : s.running) t->active = false;
    for (auto& t : s.added) t->active = false;
    s.running.clear();
    s.added.clear();
}

}  // namespace engine
