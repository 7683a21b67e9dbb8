#pragma once
// Routines: C++20 coroutines driven by the frame loop.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.3f);
//       co_await engine::SceneManager::LoadSceneAsync("Title");
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously to its first wait, and stops when its owner is
// destroyed or deactivated, or with StopCoroutine.
#include "engine/core/Object.h"
#include "engine/core/Yieldable.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
class Routine;
struct RoutineState;
using RoutineHandle = std::shared_ptr<RoutineState>;

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, Yieldable, Routine };

// What a suspended routine waits on.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;      // Seconds / SecondsRealtime: the clock value to reach
    float seconds = 0;     // the requested length, for inspection
    int frame = 0;         // frame of suspension
    std::function<bool()> predicate;  // Until (true = go on)
    std::shared_ptr<Yieldable> yieldable;
    const Yieldable* yieldableRaw = nullptr;
    RoutineHandle child;
};

struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineWait wait;
    std::shared_ptr<Life> ownerLife;
    Behaviour* owner = nullptr;
    RoutineHandle waitingParent;  // resumed when this one ends
    bool started = false;
    bool done = false;
    bool stopped = false;
    bool running = false;
    bool scheduled = false;
    bool IsRunning() const { return started && !done && !stopped; }
    bool IsFinished() const { return done || stopped; }
};

class Routine {
public:
    struct promise_type {
        RoutineHandle state = std::make_shared<RoutineState>();

        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Every kind of wait goes through here.
        struct Awaiter {
            RoutineState* state;
            RoutineWait wait;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) { state->wait = std::move(wait); }
            void await_resume() noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(const Yieldable& y);
        template <class T>
            requires std::is_base_of_v<Yieldable, T>
        Awaiter await_transform(const std::shared_ptr<T>& y) {
            return AwaitYieldable(std::static_pointer_cast<Yieldable>(y));
        }
        Awaiter await_transform(Routine&& child);
        Awaiter await_transform(const RoutineHandle& child);
        Awaiter AwaitYieldable(std::shared_ptr<Yieldable> y);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : state_(std::move(o.state_)) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return state_ != nullptr; }
    // Hands the routine to the scheduler (used by StartCoroutine).
    RoutineHandle Release() { return std::move(state_); }

private:
    explicit Routine(RoutineHandle s) : state_(std::move(s)) {}
    RoutineHandle state_;
};

// The scheduler: resumes routines whose wait is over.
class Routines {
public:
    // Runs r synchronously to its first wait, owned by owner.
    static RoutineHandle Start(Routine r, Behaviour* owner);
    static void Stop(const RoutineHandle& h);
    static void StopAllOf(const Behaviour* owner);
    // Frame phases.
    static void ResumeFrame();
    static void ResumeEndOfFrame();
    // One extra step now, if the wait allows it (the routine runner's late step).
    static void StepOnce(const RoutineHandle& h);
    static int Count();
    static void Clear();
    // Text of what h waits on, for logs and inspection.
    static std::string Describe(const RoutineHandle& h);
};

}  // namespace engine
