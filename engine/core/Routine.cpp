/*
 * Schedules coroutines across frames through shared state records. Start lists a routine and
 * resumes it at once; each co_await becomes a RoutineWait that is stored in the state when the
 * coroutine suspends. The two frame passes test those waits, resume the routines whose wait is
 * over, then drop finished ones from the list. When a child ends, its final awaiter queues the
 * waiting parent, and Resume continues that parent in the same step.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<RoutineHandle>& Active() {
    static std::vector<RoutineHandle> v;
    return v;
}

// Parents queued by a child's final suspend. Resume drains the queue after the child's resume call
// returns, so a parent is not run from inside the ending child.
std::vector<RoutineHandle>& ResumeSoon() {
    static std::vector<RoutineHandle> v;
    return v;
}

// Routines whose frames must be freed once nothing runs them. A parent and the child it
// waits on point at each other, so an ended routine lets go of both links.
void DestroyFrame(RoutineState& s) {
    // A running frame cannot be destroyed, so it is left for ResumeOne to free once the coroutine
    // suspends. The handle is nulled before destroy() so that a nested call finds nothing to free.
    // The caller must hold a RoutineHandle, because destroying the promise drops its own reference
    // to s.
    if (s.handle && !s.running) {
        auto h = s.handle;
        s.handle = nullptr;
        h.destroy();
    }
    if (!s.handle) {
        s.wait = RoutineWait{};
        s.waitingParent.reset();
    }
}

// A routine started without an owner has no ownerLife, so it never counts as orphaned.
bool OwnerGone(const RoutineState& s) { return s.ownerLife && !s.ownerLife->object; }

void ResumeOne(const RoutineHandle& h) {
    if (!h->handle || h->IsFinished() || h->running) return;
    h->running = true;
    // Cleared before resuming because the coroutine stores its next wait during resume(); clearing
    // afterwards would erase it.
    h->wait = RoutineWait{};
    h->handle.resume();
    h->running = false;
    if (h->IsFinished()) DestroyFrame(*h);
}

void Resume(const RoutineHandle& h) {
    ResumeOne(h);
    auto& soon = ResumeSoon();
    // A resumed parent may itself end and queue its own parent, so a chain of nested routines
    // unwinds in this loop. A parent that no longer waits on a routine is skipped.
    while (!soon.empty()) {
        RoutineHandle p = soon.back();
        soon.pop_back();
        if (p->wait.kind == WaitKind::Routine) ResumeOne(p);
    }
}

bool WaitOver(const RoutineState& s, bool endOfFrame) {
    const RoutineWait& w = s.wait;
    switch (w.kind) {
        case WaitKind::None: return !endOfFrame;
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::NextFrame: return !endOfFrame && Time::frameCount() > w.frame;
        // The frame test makes even a zero-second wait last until a later frame. The 1e-9 absorbs
        // rounding: a 0.5 s wait begun at time 2.0 has until = 2.5 and ends in the first frame
        // pass that sees about 2.5 or more.
        case WaitKind::Seconds: return !endOfFrame && Time::frameCount() > w.frame && Time::time() >= w.until - 1e-9;
        case WaitKind::SecondsRealtime:
            return !endOfFrame && Time::frameCount() > w.frame && Time::realtimeSinceStartup() >= w.until - 1e-9;
        case WaitKind::Until: return !endOfFrame && w.predicate && w.predicate();
        case WaitKind::Yieldable: {
            const Yieldable* y = w.yieldable ? w.yieldable.get() : w.yieldableRaw;
            return !endOfFrame && (!y || !y->keepWaiting());
        }
        case WaitKind::Routine:
            // Normally the child resumes its parent as it ends; a stopped child releases it here.
            return !endOfFrame && (!w.child || w.child->IsFinished());
    }
    return false;
}

void Pass(bool endOfFrame) {
    auto& active = Active();
    // Taken up front, so routines started during this pass, which Start has already run to their
    // first wait, are not visited until the next one. The second loop bound covers a list that
    // shrinks, as when a resumed routine calls Clear.
    size_t n = active.size();
    for (size_t i = 0; i < n && i < active.size(); ++i) {
        // A copy, since starting a routine inside Resume can reallocate the list.
        RoutineHandle h = active[i];
        if (!h || h->IsFinished() || h->running) continue;
        if (OwnerGone(*h)) {
            h->stopped = true;
            continue;
        }
        if (WaitOver(*h, endOfFrame)) Resume(h);
    }
    // Forget finished routines.
    active.erase(std::remove_if(active.begin(), active.end(),
                                [](const RoutineHandle& h) {
                                    if (!h->IsFinished()) return false;
                                    DestroyFrame(*h);
                                    // A stopped routine that is still running keeps its frame, so
                                    // its entry stays for a later pass.
                                    return !h->handle;
                                }),
                 active.end());
}

RoutineWait MakeWait(WaitKind k) {
    RoutineWait w;
    w.kind = k;
    w.frame = Time::frameCount();
    return w;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    RoutineHandle st = h.promise().state;
    st->done = true;
    // Moving the link out also breaks the reference cycle between parent and child.
    RoutineHandle parent = std::move(st->waitingParent);
    // A parent waiting on this routine goes on in the same step, once this resume returns.
    if (parent && parent->wait.kind == WaitKind::Routine && parent->wait.child == st) ResumeSoon().push_back(parent);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    // The coroutine still proceeds to its final suspend, so a waiting parent goes on even though
    // the child failed.
    state->stopped = true;
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    return {state.get(), MakeWait(WaitKind::NextFrame), false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {state.get(), MakeWait(WaitKind::EndOfFrame), false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineWait rw = MakeWait(WaitKind::Seconds);
    rw.seconds = w.seconds;
    rw.until = Time::time() + w.seconds;
    return {state.get(), std::move(rw), false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    RoutineWait rw = MakeWait(WaitKind::SecondsRealtime);
    rw.seconds = w.seconds;
    rw.until = Time::realtimeSinceStartup() + w.seconds;
    return {state.get(), std::move(rw), false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    // Tested right away: a condition that already holds does not suspend the routine at all.
    bool ready = w.predicate && w.predicate();
    RoutineWait rw = MakeWait(WaitKind::Until);
    rw.predicate = std::move(w.predicate);
    return {state.get(), std::move(rw), ready};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    auto p = std::move(w.predicate);
    // An empty predicate counts as over here, while an empty WaitUntil predicate is never
    // satisfied.
    return await_transform(WaitUntil([p] { return !p || !p(); }));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const Yieldable& y) {
    RoutineWait rw = MakeWait(WaitKind::Yieldable);
    // Only the address is kept, so y must outlive the wait. AwaitYieldable shares ownership
    // instead.
    rw.yieldableRaw = &y;
    return {state.get(), std::move(rw), !y.keepWaiting()};
}

Routine::promise_type::Awaiter Routine::promise_type::AwaitYieldable(std::shared_ptr<Yieldable> y) {
    bool ready = !y || !y->keepWaiting();
    RoutineWait rw = MakeWait(WaitKind::Yieldable);
    rw.yieldable = std::move(y);
    return {state.get(), std::move(rw), ready};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    // The child inherits this routine's owner and runs to its first wait here. If it finishes in
    // that step, the parent does not suspend.
    RoutineHandle h = Routines::Start(std::move(child), state->owner);
    return await_transform(h);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& child) {
    RoutineWait rw = MakeWait(WaitKind::Routine);
    rw.child = child;
    bool ready = !child || child->IsFinished();
    // There is one parent link per child. A second waiter replaces the first, which is then
    // released by WaitOver in a frame pass.
    if (!ready) child->waitingParent = state;
    return {state.get(), std::move(rw), ready};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (state_ && !state_->started && state_->handle) {
            state_->handle.destroy();
            state_->handle = nullptr;
        }
        state_ = std::move(o.state_);
    }
    return *this;
}

Routine::~Routine() {
    // Never started: the frame is ours to free.
    if (state_ && !state_->started && state_->handle) {
        state_->handle.destroy();
        state_->handle = nullptr;
    }
}

RoutineHandle Routines::Start(Routine r, Behaviour* owner) {
    // Release empties r, so its destructor leaves the frame to the scheduler.
    RoutineHandle h = r.Release();
    if (!h || !h->handle) return nullptr;
    h->started = true;
    if (owner) {
        h->owner = owner;
        h->ownerLife = owner->life();
    }
    // Listed before the first resume, so StopAllOf or Count called from the routine's own body
    // already sees it.
    Active().push_back(h);
    Resume(h);
    return h;
}

void Routines::Stop(const RoutineHandle& h) {
    if (!h || h->IsFinished()) return;
    // Set before DestroyFrame, which skips a routine that is stopping itself; ResumeOne then sees
    // the flag and frees the frame at the next suspension.
    h->stopped = true;
    DestroyFrame(*h);
}

void Routines::StopAllOf(const Behaviour* owner) {
    for (auto& h : Active())
        if (h && h->owner == owner && !h->IsFinished()) Stop(h);
}

void Routines::ResumeFrame() { Pass(false); }

void Routines::ResumeEndOfFrame() { Pass(true); }

void Routines::StepOnce(const RoutineHandle& h) {
    if (!h || h->IsFinished() || h->running) return;
    // Only an unfinished child holds the step back. Other waits, timed ones included, are cut
    // short.
    if (h->wait.kind == WaitKind::Routine && h->wait.child && !h->wait.child->IsFinished()) return;
    Resume(h);
}

int Routines::Count() {
    int n = 0;
    for (auto& h : Active())
        if (h && !h->IsFinished()) ++n;
    return n;
}

void Routines::Clear() {
    auto all = std::move(Active());
    Active().clear();
    for (auto& h : all) {
        h->stopped = true;
        h->running = false;
        DestroyFrame(*h);
    }
}

std::string Routines::Describe(const RoutineHandle& h) {
    if (!h) return "none";
    // Checked first because DestroyFrame resets the wait to None, which would otherwise read as
    // "running".
    if (h->IsFinished()) return "finished";
    const RoutineWait& w = h->wait;
    switch (w.kind) {
        case WaitKind::None: return "running";
        case WaitKind::NextFrame: return "next frame";
        case WaitKind::EndOfFrame: return "end of frame";
        case WaitKind::Seconds: return fmt::format("WaitForSeconds {}", w.seconds);
        case WaitKind::SecondsRealtime: return fmt::format("WaitForSecondsRealtime {}", w.seconds);
        case WaitKind::Until: return "until";
        case WaitKind::Yieldable: {
            const Yieldable* y = w.yieldable ? w.yieldable.get() : w.yieldableRaw;
            return y ? y->waitKind() : "Yieldable";
        }
        case WaitKind::Routine: return "routine";
    }
    return "?";
}

}  // namespace engine
