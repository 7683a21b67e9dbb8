/*
 * Runs tweens for a fixed number of frames and compares the animated float, the callback counts
 * and the number of live tweens. The expected values rest on a frame of 0.1 s, so a 0.5 s tween
 * takes five frames. Fixture tests start with a new object and one component, which owns most of
 * the tweens and often holds the value they write. Local floats are targets too, and must outlive
 * the tween that writes them. The ease curves are checked directly, without frames.
 */
#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/HeadlessTest.h"

#include <vector>

using namespace engine;

namespace {

class Holder : public Behaviour {
public:
    float value = 0;
};

class TweenTest : public HeadlessTest {
protected:
    GameObject* go = nullptr;
    Holder* holder = nullptr;
    void SetUp() override {
        HeadlessTest::SetUp();
        go = GameObject::Create("holder");
        holder = go->AddComponent<Holder>();
    }
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one TweenTest already has.
class EveryEaseTest : public TweenTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryEaseTest, HitsTheEndValueAndCompletesOnce) {
    Ease ease = static_cast<Ease>(GetParam());
    holder->value = 2;
    int completions = 0, updates = 0;
    std::vector<float> seen;
    Tween::To(holder, holder->value, 7.0f, 0.5f)
        .SetEase(ease)
        .OnUpdate([&] {
            ++updates;
            seen.push_back(holder->value);
        })
        .OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_EQ(completions, 0) << EaseName(ease);
    // Eight frames in all, three more than the tween needs. The surplus shows that a finished
    // tween stops: updates stays at 5 and the completion is not repeated.
    Frames(6);
    EXPECT_EQ(holder->value, 7.0f) << EaseName(ease);
    EXPECT_EQ(completions, 1) << EaseName(ease);
    EXPECT_EQ(updates, 5) << EaseName(ease);
    EXPECT_EQ(TweenManager::activeCount(), 0);
    EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0);
    EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1);
    Ease parsed;
    ASSERT_TRUE(ParseEase(std::string("ease") + EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
}

// Range leaves out its end, so the enum values must run from 0 to kEaseCount - 1 without gaps. The
// ease names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Eases, EveryEaseTest, ::testing::Range(0, kEaseCount),
                         [](const auto& info) { return std::string(EaseName(static_cast<Ease>(info.param))); });

TEST(EaseCurves, ShapesOfTheCommonEases) {
    // Worked by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 *
    // 0.25 = 0.125.
    struct Case {
        Ease ease;
        float at;
        float expected;
    } cases[] = {{Ease::Linear, 0.5f, 0.5f},   {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f},
                 {Ease::InCubic, 0.5f, 0.125f}, {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutSine, 0.5f, 0.70710677f}};
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.at), c.expected, 1e-5f) << EaseName(c.ease);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    // Without the clamp, 1 - (1 - 2) * (1 - 2) would give 0 here.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 2.0f), 1.0f) << "clamped";
}

TEST_F(TweenTest, KillCallsNothingAndCompleteJumpsToTheEnd) {
    int calls = 0;
    Tween t = Tween::To(holder, holder->value, 10.0f, 1.0f).SetEase(Ease::Linear);
    // A completion adds 100, so it cannot be mistaken for one more update.
    t.OnUpdate([&] { ++calls; }).OnComplete([&] { calls += 100; });
    Frames(3);
    EXPECT_NEAR(holder->value, 3, 1e-4f);
    int before = calls;
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Frames(20);
    EXPECT_EQ(calls, before) << "a killed tween calls nothing";
    EXPECT_NEAR(holder->value, 3, 1e-4f);

    int done = 0;
    Tween u = Tween::To(holder, holder->value, -4.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(1);
    u.Kill(true);
    EXPECT_EQ(holder->value, -4.0f);
    EXPECT_EQ(done, 1);
    u.Complete();
    Frames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DiesSilentlyWithItsOwner) {
    int calls = 0;
    Tween t = Tween::To(holder, holder->value, 5.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Transform* tr = go->transform();
    Tween move = Tween::LocalMove(tr, {3, 0, 0}, 1.0f);
    Frames(2);
    Object::Destroy(go);
    Frames(1);  // the holder lives to the end of this frame
    // Sampled after the frame of the destruction, as updates may still arrive during it.
    int before = calls;
    Frames(20);  // writing to the destroyed holder would be caught by the sanitizer
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(TweenTest, LoopsYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float end;  // value after all loops
        int steps;  // loop ends reported before the completion
    } cases[] = {{LoopType::Restart, 2, 1, 1}, {LoopType::Yoyo, 2, 0, 1}, {LoopType::Yoyo, 3, 1, 2},
                 {LoopType::Incremental, 3, 3, 2}};
    for (auto& c : cases) {
        // The tween writes to this local by reference, so it must end within the iteration. A loop
        // takes three frames, and the two spare ones below leave room for that.
        float v = 0;
        int stepEnds = 0, completions = 0;
        Tween::To(holder, v, 1.0f, 0.3f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++stepEnds; })
            .OnComplete([&] { ++completions; });
        Frames(c.loops * 3 + 2);
        EXPECT_FLOAT_EQ(v, c.end) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(stepEnds, c.steps);
        EXPECT_EQ(completions, 1);
    }
    float forever = 0;
    int completions = 0;
    Tween endless = Tween::To(holder, forever, 1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(25);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(completions, 0);
    // A loop of 0.2 s is two frames, so 25 frames hold 12 whole loops and half of the next.
    EXPECT_GE(endless.CompletedLoops(), 12);
    endless.Kill();
}

TEST_F(TweenTest, DelayPauseRealTimeAndValueTweens) {
    // The start value is read when the delay is over.
    holder->value = 0;
    Tween d = Tween::To(holder, holder->value, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.3f);
    Frames(2);
    EXPECT_FLOAT_EQ(holder->value, 0);
    // Changed during the delay: one frame past it gives 5 + (10 - 5) * 0.2 = 6. A start value read
    // at creation would give 2.
    holder->value = 5;
    Frames(2);  // 0.1 s past the delay
    EXPECT_NEAR(holder->value, 6, 1e-3f);

    d.Pause();
    Frames(3);
    EXPECT_NEAR(holder->value, 6, 1e-3f);
    EXPECT_FALSE(d.IsPlaying());
    d.Play();
    Frames(6);
    EXPECT_FLOAT_EQ(holder->value, 10);

    float scaled = 0, real = 0;
    Tween::To(holder, scaled, 1.0f, 0.5f);
    Tween::To(holder, real, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(6);
    // From here the scaled tween moves again and ends during the frames below, while its variable
    // still exists.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 1);

    // A number handed to a callback, linear: the bond gauge's way.
    std::vector<float> values;
    bool done = false;
    Tween::Value(0, 40, 1.0f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    Frames(11);
    ASSERT_EQ(values.size(), 10u);
    EXPECT_NEAR(values[0], 4, 1e-3f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FLOAT_EQ(values.back(), 40);
    EXPECT_TRUE(done);

    int fired = 0;
    Tween::Delay(0.25f, [&] { ++fired; });
    Frames(2);
    EXPECT_EQ(fired, 0);
    Frames(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, TweensStartedInsideACallbackRunFromTheNextFrame) {
    float second = 0;
    Tween::To(holder, holder->value, 1.0f, 0.1f).OnComplete([&] {
        // Must not advance in the frame that starts it: second stays 0 after frame 1, then reaches
        // 1 and 2.
        Tween::To(holder, second, 2.0f, 0.2f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_FLOAT_EQ(holder->value, 1);
    EXPECT_FLOAT_EQ(second, 0);
    Frames(1);
    EXPECT_NEAR(second, 1, 1e-4f);
    Frames(1);
    EXPECT_FLOAT_EQ(second, 2);
}

}  // namespace
