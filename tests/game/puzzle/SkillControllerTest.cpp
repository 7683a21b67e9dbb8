// The skill gauge and the skill button in a real play: points from deleted pieces and
// items, the full state with its one sound and glow, the tap that pauses the board and
// hands it back, points lost during a skill, the last bonus, and skills without a logic.
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/fx/EffectBase.h"
#include "game/data/requests/Connections.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle_view/skills/NewSkillGauge.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

using namespace skill_test;

namespace {

std::vector<bool> g_pauses;
void OnPause(const OnGamePauseEventArgs& e) { g_pauses.push_back(e.IsPause); }

class SkillControllerTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        g_pauses.clear();
    }
    void TearDown() override {
        EventManager::Instance()->RemoveListener(&OnPause);
        SkillFixture::TearDown();
    }
    void Start(int gauge = 20, SkillType type = SkillType::StripeDelete, int cat = 1) {
        Play(MakeStage(kStage, 30, {"R_Delete:6:99"}), cat);
        Skill()->nowSkillData.SkillGauge = gauge;
        Skill()->nowSkillData.Type = type;
        Skill()->nowSkillData.Param1 = 1;
        Skill()->Init(Panel());
        SoundManager::Instance()->IsLog = true;
        EventManager::Instance()->AddListener(&OnPause);
    }
    static bool Enabled() { return Skill()->IsButtonEnabled(); }
};

TEST_F(SkillControllerTest, DeletedPiecesFillTheGaugeAndTheLastPointLightsTheButton) {
    Start(20);
    engine::LogCapture log;
    for (int i = 0; i < 19; ++i) {
        Skill()->OnDeleteOnePiece(1);
        Frames(1);
    }
    EXPECT_FALSE(Skill()->IsSkillGaugeMax());
    EXPECT_FALSE(Enabled());
    EXPECT_EQ(Skill()->skillGauge->nowValue, 19);
    Skill()->OnDeleteOnePiece(1);
    EXPECT_TRUE(Skill()->IsSkillGaugeMax());
    EXPECT_TRUE(Enabled());
    EXPECT_TRUE(SkillController::IsCanUseSkill);
    ASSERT_TRUE(Skill()->skillMaxEffect);
    EXPECT_TRUE(Skill()->skillMaxEffect->IsLive()) << "the glow";
    // More points change nothing: one full sound, one glow.
    Skill()->OnDeleteOnePiece(1);
    Skill()->AddSkillGaugeByPercentage(1);
    EXPECT_EQ(log.Count("PlaySE() : SkillGaugeMax"), 1);
    EXPECT_EQ(Skill()->skillGauge->nowValue, 20);
    Frames(40);
    EXPECT_NEAR(Skill()->skillGauge->image->fillAmount, 1.0f, 1e-3) << "the image follows the value";
}

TEST_F(SkillControllerTest, ItemsAddAShareOfTheGaugeDroppingTheFraction) {
    struct Case {
        int gauge;
        float share;
        int points;
    };
    const Case cases[] = {{20, 1.0f, 20}, {20, 0.04f, 0}, {20, 0.5f, 10}, {30, 0.33f, 9}, {500, 5.0f, 500}};
    Start(20);
    for (const Case& c : cases) {
        Skill()->nowSkillData.SkillGauge = c.gauge;
        Skill()->Init(Panel());
        Skill()->AddSkillGaugeByPercentage(c.share);
        EXPECT_EQ(Skill()->skillGauge->nowValue, c.points) << c.gauge << " x " << c.share;
    }
}

TEST_F(SkillControllerTest, ATapOnTheFullButtonRunsTheSkillAndHandsTheBoardBack) {
    std::vector<std::string> events;
    Connections::LogAnalyticsEvent = [&](const std::string& e) { events.push_back(e); };
    Start(20);
    Skill()->AddSkillGaugeByPercentage(1);
    ASSERT_TRUE(Enabled());
    Skill()->OnClick_UseSkill();
    EXPECT_EQ(Panel()->NowState(), PuzzlePanel::State::Pause);
    EXPECT_FALSE(Enabled());
    Skill()->OnClick_UseSkill();  // a second tap while the skill runs is refused
    // Points that arrive during the skill are lost.
    Skill()->OnDeleteOnePiece(1);
    EXPECT_EQ(Skill()->skillGauge->nowValue, 0);
    ASSERT_TRUE(FramesUntil([] { return !Skill()->isUsingSkill; }, 300));
    EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"inGame_use_skill", "inGame_use_skill_StripeDelete"}));
    EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Skill()->skillGauge->image->fillAmount, 0.0f) << "emptied at once when the skill ends";
    EXPECT_FALSE(Skill()->skillMaxEffect);
    ASSERT_TRUE(Settle()) << "the board fell, refilled and waits again";
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) EXPECT_TRUE(Piece(x, y)) << "a hole at " << x << "," << y;
    // Points after the skill count toward the next firing.
    Skill()->OnDeleteOnePiece(1);
    EXPECT_EQ(Skill()->skillGauge->nowValue, 1);
    Connections::LogAnalyticsEvent = nullptr;
}

TEST_F(SkillControllerTest, ATapWhileTheBoardIsBusyDoesNothing) {
    Start(20);
    Skill()->AddSkillGaugeByPercentage(1);
    Panel()->ForceChangeState(PuzzlePanel::State::PieceFalling, nullptr);
    Skill()->OnClick_UseSkill();
    EXPECT_FALSE(Skill()->isUsingSkill);
    EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 0);
}

TEST_F(SkillControllerTest, InTheLastBonusPointsOnlyDisableTheButtonAndAFullGaugeFiresOnce) {
    Start(20);
    Skill()->AddSkillGaugeByPercentage(1);
    ASSERT_TRUE(Enabled());
    PuzzlePanel::IsInLastBonus = true;
    Skill()->OnDeleteOnePiece(1);
    EXPECT_FALSE(Enabled());
    EXPECT_TRUE(Skill()->IsSkillGaugeMax());
    auto first = Panel()->StartCoroutine(Skill()->UseSkillByLastBouns());
    auto second = Panel()->StartCoroutine(Skill()->UseSkillByLastBouns());
    EXPECT_TRUE(second->IsFinished()) << "a skill already runs";
    ASSERT_TRUE(FramesUntil([&] { return first->IsFinished(); }, 300));
    EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 1);
    auto third = Panel()->StartCoroutine(Skill()->UseSkillByLastBouns());
    EXPECT_TRUE(third->IsFinished()) << "the gauge is empty now";
    PuzzlePanel::IsInLastBonus = false;
}

TEST_F(SkillControllerTest, WithoutACatOrWithoutASkillLogicTheButtonNeverLights) {
    // No partner cat: the gauge never moves.
    Start(20, SkillType::StripeDelete, -1);
    Skill()->AddSkillGaugeByPercentage(1);
    EXPECT_EQ(Skill()->skillGauge->nowValue, 0);
    EXPECT_FALSE(Skill()->IsSkillGaugeMax());
    EXPECT_FALSE(Enabled());
    EventManager::Instance()->RemoveListener(&OnPause);
    StopEngine();
    StartEngine(1.0f / 30);
    g_pauses.clear();

    // A skill type without a logic: the gauge fills, the button stays off, and a forced
    // firing ends at once with the board handed back.
    Start(20, static_cast<SkillType>(7));
    Skill()->AddSkillGaugeByPercentage(1);
    EXPECT_TRUE(Skill()->IsSkillGaugeMax());
    EXPECT_FALSE(Enabled());
    Skill()->OnClick_UseSkill();
    ASSERT_TRUE(FramesUntil([] { return !Skill()->isUsingSkill; }, 30));
    EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Settle()) << "the board is not left paused";
}

}  // namespace

namespace {

// The start of a play: the partner cat jumps in with one sound; without a partner, silence.
TEST_F(SkillControllerTest, APlayStartsWithOneJumpInSoundOnlyWithAPartnerCat) {
    for (int cat : {3, -1}) {
        SoundManager::Instance()->IsLog = true;
        engine::LogCapture log;
        Start(20, SkillType::StripeDelete, cat);
        Frames(60);  // past Ready-Go and the jump-in
        EXPECT_EQ(log.Count("PlaySE() : CatJumpIn"), cat == -1 ? 0 : 1) << "cat " << cat;
        EventManager::Instance()->RemoveListener(&OnPause);
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(SkillControllerTest, TheCatOnTheButtonTakesTheButtonsPose) {
    Start(20, SkillType::StripeDelete, 3);
    Live2DCharaManager* display = Live2DCharaManager::Instance();
    ASSERT_TRUE(display) << "the puzzle scene has the character display";
    ASSERT_TRUE(Skill()->live2DCat) << "the cat's picture is on the button";
    Frames(60);  // Ready-Go and the jump-in
    EXPECT_FALSE(display->IsHide());
    EXPECT_EQ(display->PlayingAniName(), "idle");
    Skill()->AddSkillGaugeByPercentage(1);
    EXPECT_EQ(display->PlayingAniName(), "skill_idle") << "asked through the board's hook";
    EXPECT_EQ(PuzzleCatAni::Current(), "skill_idle");
    // While the cat is surprised, the button changes no pose.
    Skill()->OnClick_UseSkill();
    ASSERT_TRUE(FramesUntil([] { return !Skill()->isUsingSkill; }, 300));
    display->SetPlayingAniName("surpriseOnce");
    Skill()->nowSkillData.SkillGauge = 20;
    Skill()->AddSkillGaugeByPercentage(1);
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(display->PlayingAniName(), "surpriseOnce");
}

}  // namespace
