// Buttons of the puzzle screens click when tapped: one click sound per tap, through the
// real pointer path; the skill button sounds its cut-in instead of a click.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PuzzlePauseWindow.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

using namespace skill_test;

namespace {

class PuzzleClickSoundTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        // The script runs in the input phase of each frame, stamped with the current frame number,
        // so a tap loaded between frames is picked up by the next one. The callback captures the
        // fixture, so TearDown has to remove it.
        input_ = engine::Engine::AddSystem(
            engine::FramePhase::Input, [this] { script_.Apply(engine::Time::frameCount(), engine::Time::unscaledDeltaTime()); },
            -100);
    }
    void TearDown() override {
        engine::Engine::RemoveSystem(input_);
        SkillFixture::TearDown();
    }
    // A tap on the middle of a button as the player sees it.
    void Tap(engine::Button* b) {
        ASSERT_TRUE(b);
        auto* rt = dynamic_cast<engine::RectTransform*>(b->transform());
        ASSERT_TRUE(rt);
        // The middle of the rect goes from local space to world space and then through the
        // button's own canvas to the screen, so anchors and scaling are taken into account.
        const engine::Vector2 s = b->GetComponent<engine::Graphic>()->canvas()->WorldToScreen(rt->TransformPoint(
            engine::Vector3(rt->rect().center(), 0)));
        std::string error;
        // The script counts y from the top and the canvas from the bottom, hence the flip: a
        // screen y of 1300 becomes 34.
        ASSERT_TRUE(script_.LoadText("frame " + std::to_string(engine::Time::frameCount()) + " tap " +
                                         std::to_string(s.x) + " " + std::to_string(1334 - s.y),
                                     &error))
            << error;
        Frames(3);
    }
    // Returns the first match, or null, which the first assertion in Tap reports.
    static engine::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    engine::ScriptedInput script_;
    int input_ = 0;
};

TEST_F(PuzzleClickSoundTest, AButtonClicksOnceAndTheSkillButtonPlaysItsCutIn) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}), 3);
    Skill()->nowSkillData.SkillGauge = 20;
    Skill()->Init(Panel());
    // Sounds are counted through the log, so the manager has to write its PlaySE lines.
    SoundManager::Instance()->IsLog = true;
    Frames(90);

    // Capture starts after the warm-up frames, so sounds of the opening are not counted.
    engine::LogCapture log;
    Tap(ButtonNamed(PuzzleMainWindow::Current()->gameObject(), "btnPause"));
    PuzzlePauseWindow* pause = PuzzleUIManager::Instance()->GetWindow<PuzzlePauseWindow>();
    ASSERT_TRUE(pause) << "the tap reached the pause button";
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 1);
    // The next tap waits for the open animation to end.
    ASSERT_TRUE(FramesUntil([&] { return !pause->isInAni(); }, 120));
    Tap(ButtonNamed(pause->gameObject(), "Continue"));
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 2) << "the window's own button clicks too";
    ASSERT_TRUE(FramesUntil([&] { return !pause->IsOpen() && !pause->isInAni(); }, 120));
    // The board must take input again before the skill can be tried.
    ASSERT_TRUE(FramesUntil(Waiting, 300));

    Skill()->AddSkillGaugeByPercentage(1);
    Frames(2);
    Tap(ButtonNamed(PuzzleMainWindow::Current()->gameObject(), "skillButton"));
    EXPECT_TRUE(Skill()->isUsingSkill) << "the tap reached the skill button";
    EXPECT_EQ(log.Count("PlaySE() : SkillCutin"), 1);
    // The count runs over the whole test, so 2 means that the skill tap added no click.
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 2) << "no click over the cut-in's sound";
}

}  // namespace
