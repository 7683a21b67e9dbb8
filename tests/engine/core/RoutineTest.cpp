/*
 * Drives coroutines owned by a component and checks in which frame each step happens. Frames
 * advances the engine, and the fixture's trace joins a label to the frame number, so a single
 * comparison covers both order and timing. Frames last 0.1 s, which the timed waits are worked out
 * from. The remaining tests cover how a routine ends: stopped by handle, with its owner destroyed
 * or deactivated, or by an exception.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/HeadlessTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Adds nothing to Behaviour; it exists to own routines.
class Runner : public Behaviour {};

class RoutineTest : public HeadlessTest {
protected:
    Runner* runner = nullptr;
    std::vector<std::string> trace;
    void SetUp() override {
        HeadlessTest::SetUp();
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
    // Gives entries such as "b@2": label b, reached in frame 2.
    void Mark(const std::string& s) { trace.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's frame. It
    // therefore has to be a named local that outlives the resumptions; calling a temporary would
    // leave this dangling after the first wait.
    auto body = [this]() -> Routine {
        Mark("a");
        co_await NextFrame{};
        Mark("b");
        // Awaiting nullptr waits one frame, just like NextFrame.
        co_await nullptr;
        Mark("c");
    };
    Frames(1);
    runner->StartCoroutine(body());
    EXPECT_EQ(trace, (std::vector<std::string>{"a@1"}));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@1", "b@2", "c@3"}));
}

TEST_F(RoutineTest, TimedWaitsUseScaledTimeAndStopWhileTimeStandsStill) {
    auto body = [this]() -> Routine {
        // Elapsed time reaches 0.1, 0.2, then 0.3 s, so the wait is over in frame 3.
        co_await WaitForSeconds(0.25f);  // frames are 0.1 s
        Mark("scaled");
        co_await WaitForSecondsRealtime(0.15f);
        Mark("real");
    };
    runner->StartCoroutine(body());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"scaled@3"}));
    // Real time goes on at scale zero: counted from frame 3, 0.15 s is passed in frame 5.
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"scaled@3", "real@5"}));
}

TEST_F(RoutineTest, StopsWithItsOwnerAndWithStopCoroutine) {
    int ticks = 0;
    auto forever = [&ticks]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    auto h1 = runner->StartCoroutine(forever());
    Frames(2);
    // One tick inside StartCoroutine plus one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    runner->StopCoroutine(h1);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(h1->IsFinished());

    auto h2 = runner->StartCoroutine(forever());
    Object::Destroy(runner->gameObject());
    Frames(3);
    EXPECT_EQ(ticks, 5) << "one tick at start, one in the frame the owner goes";
    EXPECT_TRUE(h2->IsFinished());
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    auto forever = [&ticks]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    runner->StartCoroutine(forever());
    // Switching the owner back on must not revive the routine, so the single tick from the start
    // is all there is.
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    auto child = [this]() -> Routine {
        Mark("child-start");
        co_await WaitForSeconds(0.2f);
        Mark("child-end");
    };
    auto parent = [this, child]() -> Routine {
        Mark("parent-start");
        // The child starts within the same frame, and when it ends in frame 2 the parent goes on
        // in that frame too, without losing one.
        co_await child();
        Mark("parent-end");
        co_await NextFrame{};
        Mark("parent-after");
    };
    auto h = runner->StartCoroutine(parent());
    EXPECT_EQ(Routines::Describe(h), "routine");
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@2", "parent-end@2",
                                               "parent-after@3"}));
}

TEST_F(RoutineTest, WaitsOnASceneLoadAndTellsWhatItWaitsOn) {
    SceneManager::RegisterScene("Other", [] {});
    GameObject* persistent = GameObject::Create("keeper");
    // The owner has to survive the scene change, or its routine would stop with it before the
    // mark.
    Object::DontDestroyOnLoad(persistent);
    auto* owner = persistent->AddComponent<Runner>();
    auto body = [this]() -> Routine {
        co_await SceneManager::LoadSceneAsync("Other");
        Mark(SceneManager::GetActiveScene().name);
        co_await WaitForSeconds(1.5f);
    };
    auto h = owner->StartCoroutine(body());
    // The body has already run to its first wait, so the handle shows the pending load. One frame
    // later it shows the 1.5 s wait.
    EXPECT_EQ(Routines::Describe(h), "AsyncOperation");
    EXPECT_EQ(h->wait.kind, WaitKind::Yieldable);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Other@1"}));
    EXPECT_EQ(h->wait.kind, WaitKind::Seconds);
    EXPECT_FLOAT_EQ(h->wait.seconds, 1.5f);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheFramesOtherWork) {
    auto body = [this]() -> Routine {
        co_await EndOfFrame{};
        Mark("end");
        // The trace holds one entry after "end", so the condition stays false until the test
        // itself pushes "external".
        co_await WaitUntil([this] { return trace.size() == 2; });
        Mark("until");
    };
    runner->StartCoroutine(body());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"end@1"}));
    trace.push_back("external");
    Frames(1);
    EXPECT_EQ(trace.back(), "until@2");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    auto body = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto h = runner->StartCoroutine(body());
    Frames(2);
    EXPECT_TRUE(h->IsFinished());
}

}  // namespace

namespace {

TEST_F(RoutineTest, StoppingAParentWaitingOnItsChildFreesBoth) {
    // Ten seconds is far beyond the two frames run below, so the child cannot finish by itself.
    auto child = []() -> Routine { co_await WaitForSeconds(10.0f); };
    auto parent = [child]() -> Routine { co_await child(); };
    // Observes the parent without keeping it alive. The strong handle is confined to the inner
    // block, so expiry shows that no other owner remains, including a cycle between parent and
    // child.
    std::weak_ptr<RoutineState> watch;
    {
        auto h = runner->StartCoroutine(parent());
        watch = h;
        ASSERT_EQ(h->wait.kind, WaitKind::Routine);
    }
    Object::Destroy(runner->gameObject());
    Frames(2);
    EXPECT_TRUE(watch.expired()) << "parent and child kept each other alive";
}

}  // namespace
