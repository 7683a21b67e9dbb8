// What the player sees of the skill side in software-rendered frames: the partner cat on
// its button beside the board, the skill's cut-in over the board, pick-ups flying to the
// display, and the coin bag of the last bonus. LUMORA_SKILLS_SHOTS names a folder for the
// pictures.
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoSystem.h"
#include "engine/assets/Resources.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/FlyToUIEffect.h"
#include "game/puzzle_view/effects/LastBounsCoinEffectCtrl.h"
#include "game/puzzle_view/skills/SkillGaugeParticle.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace skill_test;

namespace {

class SkillScreensTest : public SkillFixture {
protected:
    // Draws a frame and keeps it (as a picture too when asked for).
    static void Shot(const char* name) {
        engine::VideoSystem::RequestCapture();
        Frames(1);
        if (const char* dir = std::getenv("LUMORA_SKILLS_SHOTS"))
            engine::VideoSystem::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    static engine::Color PixelAt(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return engine::VideoSystem::ReadPixel(static_cast<int>(s.x), engine::Screen::height() - 1 - static_cast<int>(s.y));
    }
    static float Diff(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(SkillScreensTest, TheCatOnItsButtonTheCutInTheFlightsAndTheCoinBag) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}), 3);
    Skill()->nowSkillData.SkillGauge = 20;
    Skill()->Init(Panel());
    Frames(90);  // the jump-in after Ready-Go has played
    Shot("skills_cat_board");
    auto rt = engine::Resources::Load<engine::RenderTexture>("RenderTextures/Live2DTex_puzzle");
    ASSERT_TRUE(rt);
    int drawn = 0;
    for (int y = 0; y < rt->height(); y += 10)
        for (int x = 0; x < rt->width(); x += 10) drawn += rt->ReadPixel(x, y).a > 0.5f;
    EXPECT_GT(drawn, 200) << "the partner cat is drawn into its picture";
    const engine::Vector3 centre(0, 0, 0);
    const engine::Color before = PixelAt(centre);

    // A full gauge lights the button; the tap plays the cut-in over the board.
    Skill()->AddSkillGaugeByPercentage(1);
    Frames(10);
    Shot("skills_gauge_full");
    Skill()->OnClick_UseSkill();
    Frames(12);
    Shot("skills_cutin");
    EXPECT_GT(Diff(PixelAt(centre), before), 0.2f) << "the cut-in band covers the middle of the board";
    Frames(38);
    Shot("skills_action");
    ASSERT_TRUE(FramesUntil([] { return !Skill()->isUsingSkill; }, 300));
    ASSERT_TRUE(Settle());

    // Pick-ups fly from their cells to the display; sparks to the skill button.
    EffectManager* fx = EffectManager::Instance.get();
    const FlyToUIEffect::Type types[] = {FlyToUIEffect::Type::MoveCountItem, FlyToUIEffect::Type::Key,
                                         FlyToUIEffect::Type::SkillItem};
    for (int i = 0; i < 3; ++i)
        if (auto* f = fx->PlayAndGet<FlyToUIEffect>(EffectManager::Name::FlyToUIEffect, Piece(2 + 2 * i, 2)->WorldPos()))
            f->SetTarget(types[i], nullptr);
    for (int x = 0; x < 9; ++x)
        if (auto* s = fx->PlayAndGet<SkillGaugeParticle>(EffectManager::Name::GaugeFx, Piece(x, 5)->WorldPos()))
            s->SetTarget(PuzzleHudPos::GaugePos(), nullptr);
    Frames(10);
    Shot("skills_flight");

    // The coin bag of the last bonus, with coins flying in from the bombs.
    LastBounsCoinEffectCtrl coins;
    Panel()->StartCoroutine(coins.ShowCoinBag());
    Frames(20);
    for (int x = 0; x < 9; x += 2) coins.AddCoin(Piece(x, 8));
    Frames(12);
    Shot("skills_last_bonus");
    EXPECT_TRUE(coins.IsShown());
    Frames(40);
    EXPECT_EQ(coins.coinCount, 10 + 5);
    coins.HideCoinBag();
}

}  // namespace
