/*
 * Checks on which frames, in what order and how often AutoTimer runs its callbacks, on a headless
 * engine with a fixed frame time. Callbacks write frame-stamped lines into a Trace, and after the
 * engine has been stepped the lines are compared with an expected list. A table drives the timing
 * test; the other tests cover removal during a pass, id numbering and a scene load that replaces
 * the timer. The engine is started before the timer is fetched, and a Trace has to outlive the
 * stepping because callbacks refer to it.
 */
#include "game/framework/boot/AutoTimer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What ran, as "frame:what", in order.
struct Trace {
    std::vector<std::string> lines;
    void operator()(const std::string& what) { lines.push_back(fmt::format("{}:{}", engine::Time::frameCount(), what)); }
    // The callback keeps a pointer to this Trace, so the Trace must not move while the timer may
    // still call. The text is copied; the frame number is read when the callback runs.
    NoParameterDel Note(std::string what) {
        return [this, what] { (*this)(what); };
    }
};

class AutoTimerTest : public ::testing::Test {
protected:
    void StartEngine(float frameTime) {
        engine::EngineConfig c;
        c.headless = true;
        c.fixedDt = frameTime;
        ASSERT_TRUE(engine::Engine::Init(c));
    }
    void TearDown() override { engine::Engine::Shutdown(); }
};

// Frame times are exact in binary, so every subtraction below is exact.
struct TimingCase {
    const char* name;
    float frameTime;
    std::function<void(AutoTimer&, Trace&)> setup;  // before the first frame
    int frames;
    std::vector<std::string> expected;
    // The key is the frame just finished: key 1 acts after frame 1 and before frame 2.
    std::map<int, std::function<void(AutoTimer&, Trace&)>> afterFrame = {};
};

// The delay cases fit one rule: a step fires an entry whose time is used up, and otherwise takes
// the frame time off. With 0.25 s frames a delay of 0.3 drops to 0.05 on frame 1 and to -0.2 on
// frame 2, so it fires on frame 3, just like a delay of 0.5.
std::vector<TimingCase> TimingCases() {
    return {
        {"delay 0 fires on the first step", 0.25f, [](AutoTimer& t, Trace& tr) { t.AddDelay(0, tr.Note("ran")); }, 3,
         {"1:ran"}},
        {"negative delay fires on the first step", 0.25f,
         [](AutoTimer& t, Trace& tr) { t.AddDelay(-1, tr.Note("ran")); }, 3, {"1:ran"}},
        {"delay 0.25 fires one step after the step that used it up", 0.25f,
         [](AutoTimer& t, Trace& tr) { t.AddDelay(0.25f, tr.Note("ran")); }, 4, {"2:ran"}},
        {"delay 0.5", 0.25f, [](AutoTimer& t, Trace& tr) { t.AddDelay(0.5f, tr.Note("ran")); }, 5, {"3:ran"}},
        {"delay 0.3 not a whole number of frames", 0.25f,
         [](AutoTimer& t, Trace& tr) { t.AddDelay(0.3f, tr.Note("ran")); }, 5, {"3:ran"}},
        {"delay 0.5 at half-second frames", 0.5f, [](AutoTimer& t, Trace& tr) { t.AddDelay(0.5f, tr.Note("ran")); },
         4, {"2:ran"}},
        {"delay 0 added by a callback fires in the same pass", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             // The inner delay is added while the pass of frame 2 is still going on, so that pass
             // reaches it before it ends.
             t.AddDelay(0.25f, [&t, &tr] {
                 tr("outer");
                 t.AddDelay(0, tr.Note("inner"));
             });
         },
         4, {"2:outer", "2:inner"}},
        {"delay 0 added by an entry that stays fires in the same pass", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             // Unlike the delay above, this entry is not finished when it adds: it returns true
             // only on its third call. The new entry must be reached whether or not the adding one
             // leaves.
             t.AddUpdate(ReturnBoolDel([&t, &tr, n = 0]() mutable {
                 if (++n == 2) {
                     tr("outer");
                     t.AddDelay(0, tr.Note("inner"));
                 }
                 return n == 3;
             }));
         },
         4, {"2:outer", "2:inner"}},
        {"delay 0 added between frames waits for the next step", 0.25f, [](AutoTimer&, Trace&) {}, 3, {"2:ran"},
         {{1, [](AutoTimer& t, Trace& tr) { t.AddDelay(0, tr.Note("ran")); }}}},
        {"entries run in the order they were added", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             t.AddDelay(0.25f, tr.Note("a"));
             t.AddDelay(0, tr.Note("b"));
             t.AddDelay(0.25f, tr.Note("c"));
         },
         3, {"1:b", "2:a", "2:c"}},
        {"a paused clock holds a delay", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             // At scale 0 no time comes off the delay. The scale is not put back here; the cases
             // that follow count on the restarted engine running at normal speed.
             engine::Time::SetTimeScale(0);
             t.AddDelay(0.25f, tr.Note("ran"));
         },
         4, {}},
        {"timed update: progress never reaches 1, onEnd one step later", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             // Progress is the time passed before the step, divided by the length: 0, 0.25, 0.5
             // and 0.75 on frames 1 to 4. On frame 5 the length is used up, so onEnd runs instead
             // of a call with 1.
             t.AddUpdate(
                 1.0f, [&tr](float p) { tr(fmt::format("{}", p)); }, tr.Note("end"));
         },
         7, {"1:0", "2:0.25", "3:0.5", "4:0.75", "5:end"}},
        {"timed update of one frame", 0.5f,
         [](AutoTimer& t, Trace& tr) {
             t.AddUpdate(
                 0.5f, [&tr](float p) { tr(fmt::format("{}", p)); }, tr.Note("end"));
         },
         3, {"1:0", "2:end"}},
        {"timed update of 0 only ends", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             t.AddUpdate(
                 0, [&tr](float p) { tr(fmt::format("{}", p)); }, tr.Note("end"));
         },
         3, {"1:end"}},
        {"update for a time", 0.25f, [](AutoTimer& t, Trace& tr) { t.AddUpdate(0.5f, tr.Note("call")); }, 4,
         {"1:call", "2:call"}},
        {"update for a time, predicate never true", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             t.AddUpdate(0.5f, [&tr] {
                 tr("call");
                 return false;
             });
         },
         4, {"1:call", "2:call"}},
        {"update for a time, predicate true at once", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             t.AddUpdate(0.5f, [&tr] {
                 tr("call");
                 return true;
             });
         },
         4, {"1:call"}},
        {"update until true, on the third call", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             t.AddUpdate(ReturnBoolDel([&tr, n = 0]() mutable {
                 tr("call");
                 return ++n == 3;
             }));
         },
         6, {"1:call", "2:call", "3:call"}},
        {"update until true, true at once", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             t.AddUpdate(ReturnBoolDel([&tr] {
                 tr("call");
                 return true;
             }));
         },
         3, {"1:call"}},
        {"interval: first call after one interval, until true", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             // Frames 1 and 2 use up the first 0.5 s, so the first call comes on frame 3. That
             // step already counts towards the next interval, which puts the second call on frame
             // 5, not 6.
             t.AddInterval(0.5f, [&tr, n = 0]() mutable {
                 tr("call");
                 return ++n == 2;
             });
         },
         9, {"3:call", "5:call"}},
        {"interval of 0 calls every frame", 0.25f,
         [](AutoTimer& t, Trace& tr) {
             t.AddInterval(0, [&tr, n = 0]() mutable {
                 tr("call");
                 return ++n == 3;
             });
         },
         5, {"1:call", "2:call", "3:call"}},
    };
}

TEST_F(AutoTimerTest, FrameTimeScript) {
    for (const TimingCase& c : TimingCases()) {
        SCOPED_TRACE(c.name);
        // A fresh engine per case gives a new timer and a frame count that starts over, which the
        // expected lines rely on.
        StartEngine(c.frameTime);
        Trace trace;
        AutoTimer* timer = AutoTimer::Instance();
        ASSERT_NE(timer, nullptr);
        c.setup(*timer, trace);
        for (int f = 1; f <= c.frames; ++f) {
            engine::Engine::StepFrames(1);
            if (auto it = c.afterFrame.find(f); it != c.afterFrame.end()) it->second(*timer, trace);
        }
        EXPECT_EQ(trace.lines, c.expected);
        engine::Engine::Shutdown();
    }
}

// Three endless entries A, B, C; on frame 1 one of them deletes another (or clears all).
struct RemovalCase {
    const char* name;
    char remover;
    char removed;  // '*' = ClearAll
    std::vector<std::string> expected;
};

// The expected lists describe a pass that walks the entries by position. When A deletes itself, B
// moves into the first place while the walk goes on to the second, now C, so B waits until frame
// 2. When A deletes B, C moves into the place visited next and nothing is skipped.
TEST_F(AutoTimerTest, RemovalDuringAPass) {
    const std::vector<RemovalCase> cases = {
        {"an entry deletes itself: the next one waits a frame", 'A', 'A', {"1:A", "1:C", "2:B", "2:C"}},
        {"an entry deletes an earlier one: the next one waits a frame", 'B', 'A', {"1:A", "1:B", "2:B", "2:C"}},
        {"the last entry deletes the first", 'C', 'A', {"1:A", "1:B", "1:C", "2:B", "2:C"}},
        {"an entry deletes a later one: it does not run", 'A', 'B', {"1:A", "1:C", "2:A", "2:C"}},
        {"an entry clears the timer", 'B', '*', {"1:A", "1:B"}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine(0.25f);
        Trace trace;
        AutoTimer* timer = AutoTimer::Instance();
        std::map<char, int> ids;
        for (char name : {'A', 'B', 'C'}) {
            // ids is captured by reference and read when the callback runs, so A can find B's id
            // although B is added later. name is copied because the loop variable does not outlive
            // its turn.
            ids[name] = timer->AddUpdate(ReturnBoolDel([&, name] {
                trace(std::string(1, name));
                if (name == c.remover && engine::Time::frameCount() == 1) {
                    if (c.removed == '*') timer->ClearAll();
                    else timer->DeleteMethod(ids[c.removed]);
                }
                return false;
            }));
        }
        engine::Engine::StepFrames(2);
        EXPECT_EQ(trace.lines, c.expected);
        engine::Engine::Shutdown();
    }
}

TEST_F(AutoTimerTest, IdsAreNeverReusedAndUnknownIdsAreIgnored) {
    StartEngine(0.25f);
    Trace trace;
    AutoTimer* timer = AutoTimer::Instance();
    EXPECT_EQ(timer->AddDelay(0, trace.Note("one")), 1);
    EXPECT_EQ(timer->AddDelay(0, trace.Note("two")), 2);
    timer->DeleteMethod(2);
    timer->DeleteMethod(0);   // what callers hold before their first Add
    timer->DeleteMethod(42);  // never handed out
    timer->DeleteMethod(2);   // already gone
    // Id 2 is free again, yet the next id is 3, so an old id still held by a caller cannot hit a
    // newer entry.
    EXPECT_EQ(timer->AddDelay(0, trace.Note("three")), 3);
    engine::Engine::StepFrames(1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:one", "1:three"}));
    EXPECT_EQ(timer->NowMethodCount, 2);
    // Finished entries keep their ids used up.
    EXPECT_EQ(timer->AddUpdate(ReturnBoolDel([] { return true; })), 4);
}

TEST_F(AutoTimerTest, ANewScenesTimerStartsAgainAtOneAndDropsTheOldEntries) {
    StartEngine(0.25f);
    engine::SceneManager::RegisterScene("A", [] {});
    Trace trace;
    AutoTimer* first = AutoTimer::Instance();
    // The load destroys the timer and leaves first dangling; the Ref can still be asked whether
    // its object is gone.
    engine::Ref<AutoTimer> old = first;
    first->AddUpdate(ReturnBoolDel([&] {
        trace("old");
        return false;
    }));
    first->AddDelay(0.25f, trace.Note("old delay"));
    first->AddUpdate(1.0f, [&](float) { trace("old progress"); }, trace.Note("old end"));
    EXPECT_EQ(first->AddDelay(5, [] {}), 4);

    auto load = engine::SceneManager::LoadSceneAsync("A");
    engine::Engine::StepFrames(1);
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(old.IsNull());
    EXPECT_TRUE(trace.lines.empty());  // dropped before their first step, without any callback

    AutoTimer* second = AutoTimer::Instance();
    ASSERT_NE(second, nullptr);
    // Numbering belongs to the timer object, so an id must not be carried over a scene change: the
    // same number may name another entry there.
    EXPECT_EQ(second->AddDelay(0, trace.Note("new")), 1);
    engine::Engine::StepFrames(3);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"2:new"}));
}

}  // namespace
