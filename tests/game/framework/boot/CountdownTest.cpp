/*
 * Checks Countdown's end and progress callbacks, its over flag and its nowTime, at 0.25 s a frame.
 * A component passes each engine frame on to the countdown's Update, and the callbacks write
 * frame-stamped lines that are compared with expected ones. A table covers the ways to start;
 * separate tests cover Stop and the callback without a progress value.
 */
#include "game/framework/boot/Countdown.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Steps its countdown once per frame, as the puzzle states do.
class CountdownOwner : public engine::Behaviour {
public:
    // Not owned. The countdown is a local of the test, so no frame may be stepped once it has gone
    // out of scope.
    Countdown* countdown = nullptr;
    void Update() override {
        if (countdown) countdown->Update();
    }
};

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig c;
        c.headless = true;
        c.fixedDt = 0.25f;
        ASSERT_TRUE(engine::Engine::Init(c));
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    void Own(Countdown& cd) { engine::GameObject::Create("owner")->AddComponent<CountdownOwner>()->countdown = &cd; }

    // "frame:end" for a run-out, "frame:p" for a progress report.
    std::vector<std::string> trace;
    void Note(const std::string& what) { trace.push_back(fmt::format("{}:{}", engine::Time::frameCount(), what)); }
    // The callbacks capture the fixture, not the countdown, so returning the countdown by value
    // leaves them valid.
    Countdown Make(float maxTime) {
        return Countdown(maxTime, [this] { Note("end"); }, [this](float p) { Note(fmt::format("{}", p)); });
    }
};

TEST_F(CountdownTest, RunsOnceOrAgainAndAgain) {
    struct Case {
        const char* name;
        std::function<void(Countdown&)> start;
        int frames;
        std::vector<std::string> expected;
        bool overAfter;
        float nowTimeAfter;
    };
    // A length of 0.5 takes two frames: progress 0.5, then 1 and the end in the same frame. In a
    // multi-run the over flag stays set from the first lap on, so it is true on frame 5 although a
    // new lap is half done. StartImmediate's first end carries frame 0 because it comes from the
    // call itself.
    const std::vector<Case> cases = {
        {"single run", [](Countdown& c) { c.Start(true); }, 4, {"1:0.5", "2:1", "2:end"}, true, 0.0f},
        {"multi-run ends every lap and keeps going", [](Countdown& c) { c.Start(false); }, 5,
         {"1:0.5", "2:1", "2:end", "3:0.5", "4:1", "4:end", "5:0.5"}, true, 0.25f},
        {"a new length", [](Countdown& c) { c.Start(1.0f, true); }, 5, {"1:0.25", "2:0.5", "3:0.75", "4:1", "4:end"},
         true, 0.0f},
        {"StartImmediate ends first, then arms", [](Countdown& c) { c.StartImmediate(true); }, 3,
         {"0:end", "1:0.5", "2:1", "2:end"}, true, 0.0f},
        {"never started: idle and over", [](Countdown&) {}, 3, {}, true, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // trace belongs to the fixture and would otherwise carry lines over from the case before.
        trace.clear();
        Countdown cd = Make(0.5f);
        Own(cd);
        c.start(cd);
        engine::Engine::StepFrames(c.frames);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(cd.IsOver(), c.overAfter);
        EXPECT_EQ(cd.nowTime, c.nowTimeAfter);
        engine::Engine::Shutdown();
        SetUp();
    }
}

TEST_F(CountdownTest, StopGoesIdleAndKeepsTheOverFlag) {
    Countdown running = Make(1.0f);
    Countdown finished = Make(0.25f);
    Own(running);
    Own(finished);
    running.Start(true);
    finished.Start(true);
    // One frame of 0.25 s finishes the short countdown and leaves the long one running, so Stop
    // meets both states.
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(running.IsOver());
    EXPECT_TRUE(finished.IsOver());

    running.Stop();
    finished.Stop();
    trace.clear();
    engine::Engine::StepFrames(5);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(running.IsOver());
    EXPECT_TRUE(finished.IsOver());
    // -1 marks the idle state, the same value a countdown has before its first start.
    EXPECT_EQ(running.nowTime, -1.0f);
}

TEST_F(CountdownTest, StepCallbackRunsOnEveryStepWhileRunning) {
    int steps = 0, ends = 0;
    Countdown cd(0.5f, [&] { ++ends; }, NoParameterDel([&] { ++steps; }));
    Own(cd);
    cd.Start(true);
    engine::Engine::StepFrames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ends, 1);
}

}  // namespace
