// What the player sees of the skill side in software-rendered frames: the partner cat on
// its button beside the board, the skill's cut-in over the board, pick-ups flying to the
// display, and the coin bag of the last bonus. LUMORA_SKILLS_SHOTS names a folder for the
// pictures.
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoSystem.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/FlyToUIEffect.h"
#include "game/puzzle_view/effects/LastBounsCoinEffectCtrl.h"
#include "game/puzzle_view/skills/SkillGaugeParticle.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "game/puzzle_view/skills/NewSkillGauge.h"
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
    // The screen pixels on a circle around the gauge's centre, `count` angles clockwise from
    // the top, at `radius` in the gauge's own units (the ring's sprite is as wide as the gauge).
    static std::vector<engine::Color> GaugeCircle(float radius, int count) {
        engine::Image* image = Skill()->skillGauge->image.get();
        engine::RectTransform* rt = image->rectTransform();
        engine::Canvas* canvas = image->canvas();
        std::vector<engine::Color> out;
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
            const engine::Vector3 local(radius * std::sin(a), radius * std::cos(a), 0);
            const engine::Vector2 s = canvas->WorldToScreen(rt->TransformPoint(local));
            out.push_back(engine::VideoSystem::ReadPixel(static_cast<int>(s.x),
                                                         engine::Screen::height() - 1 - static_cast<int>(s.y)));
        }
        return out;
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

// The ring on the skill button is the gauge: it grows clockwise from the top with the
// gauge's fill and closes when the gauge is full.
TEST_F(SkillScreensTest, TheGaugeRingShowsTheFillOnTheButton) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}), 3);
    Skill()->nowSkillData.SkillGauge = 20;
    Skill()->Init(Panel());
    Frames(90);
    engine::Image* ring = Skill()->skillGauge->image.get();
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->type, engine::Image::Type::Filled) << "the gauge fills the ring image, not the button's frame";
    // Samples through the middle of the ring's band, away from the top and bottom where the
    // half-full ring begins and ends.
    constexpr int kAngles = 36;
    constexpr float kRadius = 93;
    auto isSide = [](int i) { return i % (kAngles / 2) > 1 && i % (kAngles / 2) < kAngles / 2 - 1; };
    Shot("skills_gauge_empty");
    const auto empty = GaugeCircle(kRadius, kAngles);

    auto ringAt = [&](const std::vector<engine::Color>& now, bool right) {
        int on = 0, all = 0;
        for (int i = 0; i < kAngles; ++i) {
            if (!isSide(i) || (i < kAngles / 2) != right) continue;
            ++all;
            on += Diff(now[static_cast<size_t>(i)], empty[static_cast<size_t>(i)]) > 0.3f;
        }
        return static_cast<float>(on) / static_cast<float>(all);
    };
    Skill()->OnDeleteOnePiece(10);
    ASSERT_TRUE(FramesUntil([&] { return ring->fillAmount == 0.5f; }, 120));
    Shot("skills_gauge_half");
    const auto half = GaugeCircle(kRadius, kAngles);
    EXPECT_GE(ringAt(half, true), 0.9f) << "half full: the ring runs down the right side";
    EXPECT_LE(ringAt(half, false), 0.1f) << "half full: the left side is still empty";

    Skill()->OnDeleteOnePiece(10);
    ASSERT_TRUE(FramesUntil([&] { return ring->fillAmount == 1.0f; }, 120));
    Shot("skills_gauge_ring_full");
    const auto full = GaugeCircle(kRadius, kAngles);
    EXPECT_GE(ringAt(full, true), 0.9f) << "full: the whole ring";
    EXPECT_GE(ringAt(full, false), 0.9f) << "full: the whole ring";
}

}  // namespace
