// The move and time limits: clamping, the time text, one second per frame at most, the
// pause, and the single time-over event.
#include "engine/core/Engine.h"
#include "game/framework/boot/EventManager.h"
#include "game/puzzle/turn/LimitMoveCount.h"
#include "game/puzzle/turn/LimitTime.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/OnTimeOverEventArgs.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

// The listener is a plain function, so its count lives in a global that SetUp resets for each
// test.
int g_timeOvers = 0;
void CountTimeOver(const OnTimeOverEventArgs&) { ++g_timeOvers; }

void Pause(bool on) {
    OnGamePauseEventArgs e(on);
    EventManager::Instance()->Sent(&e);
}

class LimitTest : public HeadlessTest {
protected:
    void SetUp() override {
        // Half a second per frame, so two stepped frames make one second on the clock.
        StartEngine(0.5f);
        g_timeOvers = 0;
        EventManager::Instance()->AddListener(&CountTimeOver);
    }
    void TearDown() override {
        EventManager::Instance()->RemoveListener(&CountTimeOver);
        StopEngine();
    }
    // The frame runs first so that engine time has moved on before the limit's Update looks at it.
    static void Step(LimitMoveCount& l, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            l.Update();
        }
    }
};

}  // namespace

TEST(LimitMoveCountTest, MovesClampBetweenZeroAndNinetyNine) {
    LimitMoveCount m(97, nullptr);
    // 97 + 5 would be 102 and stops at 99; the negative add below is ignored rather than taken
    // off.
    m.Add(5);
    EXPECT_EQ(m.RemainingMoveCount(), 99);
    m.Add(-3);
    EXPECT_EQ(m.RemainingMoveCount(), 99);
    m.Sub(true, 120);
    EXPECT_EQ(m.RemainingMoveCount(), 0);
    m.Set(150);  // a set is taken as it is
    EXPECT_EQ(m.RemainingMoveCount(), 150);
    EXPECT_EQ(LimitTime::TimeText(125), "2:05");
    EXPECT_EQ(LimitTime::TimeText(9), "0:09");
    EXPECT_EQ(LimitTime::TimeText(0), "0:00");
    // The last stretch is 5 down to 1 for moves and 10 down to 1 for seconds; zero is already
    // outside it.
    struct Last {
        bool time;
        int count;
        bool last;
    } lasts[] = {{false, 6, false}, {false, 5, true}, {false, 1, true}, {false, 0, false},
                 {true, 11, false}, {true, 10, true}, {true, 1, true},  {true, 0, false}};
    for (const Last& l : lasts) EXPECT_EQ(LimitView::IsLastMinute(l.time, l.count), l.last) << l.time << " " << l.count;
}

TEST_F(LimitTest, TheClockRunsOnlyWhilePlayGoesOn) {
    LimitTime t(3, nullptr);
    Step(t, 10);
    EXPECT_EQ(t.RemainingMoveCount(), 3);  // starts paused: nothing before the start logo ends
    Pause(false);
    Step(t, 2);  // one second
    EXPECT_EQ(t.RemainingMoveCount(), 2);
    t.Sub(true, 1);  // a swap costs no time
    EXPECT_EQ(t.RemainingMoveCount(), 2);
    Pause(true);
    Step(t, 8);
    EXPECT_EQ(t.RemainingMoveCount(), 2);
    Pause(false);
    Step(t, 1);  // the paused span does not count: half a second since resuming
    EXPECT_EQ(t.RemainingMoveCount(), 2);
    // With the half second since resuming, these three frames make two seconds: 2 goes to 0 and
    // the event is sent once.
    Step(t, 3);
    EXPECT_EQ(t.RemainingMoveCount(), 0);
    EXPECT_EQ(g_timeOvers, 1);
    Step(t, 6);
    EXPECT_EQ(g_timeOvers, 1);
    // Time has its own cap of 999, where moves stop at 99.
    t.Add(5000);
    EXPECT_EQ(t.RemainingMoveCount(), 999);
}

TEST_F(LimitTest, ALongFrameTakesOneSecondAndZeroAtTheStartSendsNothing) {
    StopEngine();
    // Each frame now lasts three seconds, yet one update takes 10 to 9, not to 7.
    StartEngine(3.0f);
    LimitTime t(10, nullptr);
    Pause(false);
    Step(t, 1);
    EXPECT_EQ(t.RemainingMoveCount(), 9);
    LimitTime zero(0, nullptr);
    // This clock was built after the first resume and starts paused, so it needs a resume of its
    // own.
    Pause(false);
    Step(zero, 3);
    EXPECT_EQ(zero.RemainingMoveCount(), 0);
    // The event comes with the step down to zero, which a clock starting at zero does not make.
    EXPECT_EQ(g_timeOvers, 0);
}
