/*
 * Checks when routines started through CoroutineProcessor are resumed, above all the one extra
 * step that StartImmediate gives later in the starting frame. Small scripted routines write
 * frame-stamped lines into a Trace, and the tests compare these after stepping a headless engine
 * at 0.25 s a frame. Where the starting frame matters, the routine is started from a component's
 * Update in frame 1; the other tests start theirs before the first frame. IsFinished and Stop are
 * checked through the handles, including null ones.
 */
#include "game/framework/boot/CoroutineProcessor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Trace {
    std::vector<std::string> lines;
    void operator()(const std::string& what) { lines.push_back(fmt::format("{}:{}", engine::Time::frameCount(), what)); }
};

// Stands in for the engine's web request as the runner sees it.
class PendingWebRequest : public engine::Yieldable {
public:
    // Never completes, so a routine waiting on it can only get further by being stepped past the
    // wait.
    bool keepWaiting() const override { return true; }
    const char* waitKind() const override { return "WebRequest"; }
};

// Runs a callback in its first Update, so routines start inside a frame as the game's do.
class OnFirstUpdate : public engine::Behaviour {
public:
    std::function<void()> fn;
    void Update() override {
        if (auto f = std::move(fn)) {
            // A moved-from std::function is left in an unspecified state, so it is emptied
            // explicitly. Doing this before the call keeps the callback from running a second
            // time.
            fn = nullptr;
            f();
        }
    }
};

class CoroutineProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig c;
        c.headless = true;
        c.fixedDt = 0.25f;
        ASSERT_TRUE(engine::Engine::Init(c));
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static void DuringFrameOne(std::function<void()> fn) {
        engine::GameObject::Create("starter")->AddComponent<OnFirstUpdate>()->fn = std::move(fn);
    }
};

// name is taken by value so that the coroutine owns it across its waits; a reference to the
// caller's temporary would dangle after the first one. t is a reference, so the Trace must outlive
// the routine.
engine::Routine Frames(Trace& t, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    t(name + " end");
}

enum class Wait { NextFrame, Seconds, PendingWebRequest, PendingSceneLoad, RunningRoutine };

// "a" is written during the start itself, "b" once the chosen wait is over or stepped past, and
// "c" one frame later. The last wait shows that the extra step is given only once.
engine::Routine Script(Trace& t, Wait wait) {
    t("a");
    switch (wait) {
        case Wait::NextFrame: co_await engine::NextFrame{}; break;
        case Wait::Seconds: co_await engine::WaitForSeconds(0.5f); break;
        case Wait::PendingWebRequest: co_await std::make_shared<PendingWebRequest>(); break;
        case Wait::PendingSceneLoad: co_await std::make_shared<engine::AsyncOperation>(); break;
        case Wait::RunningRoutine: co_await Frames(t, "child", 2); break;
    }
    t("b");
    co_await engine::NextFrame{};
    t("c");
}

TEST_F(CoroutineProcessorTest, StartImmediateGivesOneExtraStepInItsFrame) {
    struct Case {
        const char* name;
        Wait wait;
        bool immediate;
        std::vector<std::string> expected;
    };
    // With Start, the NextFrame wait lasts until frame 2. With StartImmediate the extra step
    // resumes it in frame 1, and the second wait then runs normally to frame 2. The child started
    // in frame 1 waits two frames and ends on frame 3, and its parent goes on in that same frame.
    const std::vector<Case> cases = {
        {"Start: no extra step", Wait::NextFrame, false, {"1:a", "2:b", "3:c"}},
        {"StartImmediate: one extra step, once", Wait::NextFrame, true, {"1:a", "1:b", "2:c"}},
        {"a timed wait is stepped past", Wait::Seconds, true, {"1:a", "1:b", "2:c"}},
        {"a pending web request is left alone", Wait::PendingWebRequest, true, {"1:a"}},
        {"another pending operation is stepped past", Wait::PendingSceneLoad, true, {"1:a", "1:b", "2:c"}},
        {"a running child routine is left alone", Wait::RunningRoutine, true,
         {"1:a", "3:child end", "3:b", "4:c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        CoroutineProcessor::Instance();  // the scene's runner exists before the frame
        DuringFrameOne([&] {
            auto handle = c.immediate ? CoroutineProcessor::StartImmediate(Script(trace, c.wait))
                                      : CoroutineProcessor::Start(Script(trace, c.wait));
            EXPECT_NE(handle, nullptr);
        });
        engine::Engine::StepFrames(5);
        EXPECT_EQ(trace.lines, c.expected);
        engine::Engine::Shutdown();
        // Leaves an engine running for the next case and, after the last one, for TearDown.
        SetUp();
    }
}

TEST_F(CoroutineProcessorTest, TheExtraStepLogsTheLengthOfATimedWait) {
    engine::LogCapture log;
    Trace trace;
    CoroutineProcessor::Instance();
    DuringFrameOne([&] {
        CoroutineProcessor::StartImmediate(Script(trace, Wait::Seconds));
        // Stopped before the late step: neither logged nor stepped.
        CoroutineProcessor::Stop(CoroutineProcessor::StartImmediate(Script(trace, Wait::Seconds)));
    });
    engine::Engine::StepFrames(1);
    EXPECT_EQ(log.Count("WaitForSeconds:0.5"), 1);
    // Both routines write "a" as they start, but only the one that was not stopped gets as far as
    // "b".
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:a", "1:a", "1:b"}));
}

TEST_F(CoroutineProcessorTest, IsFinished) {
    EXPECT_TRUE(CoroutineProcessor::IsFinished(nullptr));

    Trace trace;
    // Started before any frame, so its single wait ends in frame 1.
    engine::RoutineHandle handle = CoroutineProcessor::Start(Frames(trace, "r", 1));
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(CoroutineProcessor::IsFinished(handle));
    EXPECT_FALSE(CoroutineProcessor::IsFinished(handle));  // asking twice changes nothing
    engine::Engine::StepFrames(1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:r end"}));
    EXPECT_TRUE(CoroutineProcessor::IsFinished(handle));
}

engine::Routine Parent(Trace& t, engine::RoutineHandle& child) {
    // The child is stored in the caller's variable before the first wait, so the test can already
    // query it when Start(Parent) returns.
    child = CoroutineProcessor::Start(Frames(t, "child", 1));
    co_await child;
    t("parent goes on");
}

TEST_F(CoroutineProcessorTest, AskingIsFinishedDoesNotDelayARoutineThatWaitsOnIt) {
    Trace trace;
    engine::RoutineHandle child;
    CoroutineProcessor::Start(Parent(trace, child));
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(CoroutineProcessor::IsFinished(child));
    engine::Engine::StepFrames(2);
    // Both lines fall in frame 1: the parent resumes in the frame its child ends, even though
    // IsFinished was asked in between.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:child end", "1:parent goes on"}));
}

TEST_F(CoroutineProcessorTest, StopEndsTheRoutine) {
    CoroutineProcessor::Stop(nullptr);  // nothing to stop
    Trace trace;
    engine::RoutineHandle handle = CoroutineProcessor::Start(Frames(trace, "r", 1));
    CoroutineProcessor::Stop(handle);
    EXPECT_TRUE(CoroutineProcessor::IsFinished(handle));
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(trace.lines.empty());
}

}  // namespace
