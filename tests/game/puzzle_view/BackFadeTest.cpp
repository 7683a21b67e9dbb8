// The display's back fade (flower beds, statues, charts, the skill and the scoop): one even
// veil over the whole screen, the display and all of its buttons included, with the board's
// part in the board's world so that lifted pieces stand over it; afterwards the board's fade
// is whole again.
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace skill_test;

namespace {

struct ScreenRect {
    float x0, y0, x1, y1;
    bool Contains(engine::Vector2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
};

ScreenRect FromCorners(engine::Vector2 a, engine::Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where the board's fade sprite lies on the screen.
ScreenRect WorldFadeOnScreen() {
    engine::GameObject* fade = PuzzleBackFade::Get();
    auto* sr = fade->GetComponent<engine::SpriteRenderer>();
    engine::Camera* cam = engine::Camera::main();
    auto at = [&](engine::Vector2 local) {
        engine::Vector3 s = cam->WorldToScreenPoint(fade->transform()->TransformPoint(engine::Vector3(local, 0)));
        return engine::Vector2(s.x, s.y);
    };
    return FromCorners(at(sr->sprite->boundsMin()), at(sr->sprite->boundsMax()));
}

ScreenRect OnScreen(engine::RectTransform* rt) {
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    engine::Canvas* canvas = rt->gameObject()->GetComponent<engine::Graphic>()->canvas()->rootCanvas();
    return FromCorners(canvas->WorldToScreen(c[0]), canvas->WorldToScreen(c[2]));
}

engine::Vector2 Centre(engine::Transform* t) { return [](ScreenRect r) {
        return engine::Vector2((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    }(OnScreen(dynamic_cast<engine::RectTransform*>(t))); }

class BackFadeTest : public SkillFixture {
protected:
    static PuzzleMainWindow* Main() { return PuzzleMainWindow::Current(); }
    static engine::Transform* Panels() { return Main()->transform()->Find("content/BackFade"); }
    // The veils over a screen point: the board's fade and the display's panels.
    static int Veils(engine::Vector2 p) {
        int n = PuzzleBackFade::Get()->activeInHierarchy() && WorldFadeOnScreen().Contains(p) ? 1 : 0;
        engine::Transform* panels = Panels();
        if (panels && panels->gameObject()->activeInHierarchy())
            for (const char* side : {"Up", "Down", "Left", "Right"})
                if (OnScreen(dynamic_cast<engine::RectTransform*>(panels->Find(side))).Contains(p)) ++n;
        return n;
    }
    // Every point of the screen lies under exactly one veil.
    static void ExpectOneVeilEverywhere() {
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        int bad = 0;
        for (float y = 0.5f; y < h && bad < 5; y += 7)
            for (float x = 0.5f; x < w && bad < 5; x += 7)
                if (int n = Veils({x, y}); n != 1) {
                    ++bad;
                    ADD_FAILURE() << n << " veils at " << x << "," << y;
                }
    }
    // The drawn colour at a screen point (y from the bottom), as one brightness.
    static float Brightness(engine::Vector2 p) {
        const engine::Color c = engine::VideoSystem::ReadPixel(static_cast<int>(p.x),
                                                               engine::Screen::height() - 1 - static_cast<int>(p.y));
        return c.r + c.g + c.b;
    }
};

TEST_F(BackFadeTest, TheFadeCoversTheScreenOnceTheDisplayIncludedAndIsWholeAgainAfterwards) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}));
    ASSERT_TRUE(Skill() && Scoop());
    const ScreenRect whole = WorldFadeOnScreen();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());

    // Held twice, as a statue and a flower bed on the same rest do.
    Main()->ShowBackFade(true);
    Main()->ShowBackFade(true);
    Frames(1);
    ASSERT_TRUE(Panels() && Panels()->gameObject()->activeSelf());
    ExpectOneVeilEverywhere();
    // The display's parts lie under its panels, drawn after all of them.
    engine::Transform* content = Panels()->parent();
    EXPECT_EQ(Panels()->GetSiblingIndex(), content->childCount() - 1);
    for (engine::Transform* part : {Main()->btnPause->transform(), Skill()->transform(), Scoop()->transform(),
                                    Main()->transform()->Find("content/Top/Missions")}) {
        SCOPED_TRACE(part->gameObject()->name);
        EXPECT_FALSE(WorldFadeOnScreen().Contains(Centre(part)));
        EXPECT_EQ(Veils(Centre(part)), 1);
    }
    // Every playing cell is under the board's own fade, which the top layer stands over.
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(Pool()->GetGrid(engine::Vector2(x, y))->WorldPos());
            EXPECT_TRUE(WorldFadeOnScreen().Contains({s.x, s.y})) << x << "," << y;
        }
    auto* fadeRenderer = PuzzleBackFade::Get()->GetComponent<engine::SpriteRenderer>();
    const LayerData& top = PuzzleBaseSetting::Get().TopLayer;
    EXPECT_TRUE(engine::SortingLayer::GetLayerValueFromName(top.SortingLayerName) > fadeRenderer->sortingLayerValue() ||
                (top.SortingLayerName == fadeRenderer->sortingLayerName && top.SortingOrder > fadeRenderer->sortingOrder));

    Main()->ShowBackFade(false);
    EXPECT_FALSE(Panels()->gameObject()->activeSelf());
    EXPECT_FALSE(PuzzleBackFade::Get()->activeSelf());
    // The skill and the scoop show the board's fade alone: it covers the screen again.
    const ScreenRect again = WorldFadeOnScreen();
    EXPECT_FLOAT_EQ(again.x0, whole.x0);
    EXPECT_FLOAT_EQ(again.y1, whole.y1);
    EXPECT_LE(again.x0, 0);
    EXPECT_LE(again.y0, 0);
    EXPECT_GE(again.x1, w);
    EXPECT_GE(again.y1, h);
}

// The skill and the scoop show the main window's back fade: while they wait over the lifted
// pieces, the display and its buttons are as dark as the board around them.
TEST_F(BackFadeTest, TheSkillAndTheScoopDarkenTheDisplayTooAndLeaveTheBoardsFadeWhole) {
    enum class Use { Skill, Scoop };
    for (Use use : {Use::Skill, Use::Scoop}) {
        SCOPED_TRACE(use == Use::Skill ? "skill" : "scoop");
        Play(MakeStage(kStage, 30, {"R_Delete:6:99"}));
        ASSERT_TRUE(Skill() && Scoop());
        const ScreenRect whole = WorldFadeOnScreen();
        engine::Transform* missions = Main()->transform()->Find("content/Top/Missions");
        const engine::Vector2 spots[] = {Centre(Main()->btnPause->transform()), Centre(missions),
                                         Centre(Skill()->transform()), Centre(Scoop()->transform())};
        engine::VideoSystem::RequestCapture();
        Frames(1);
        float before[std::size(spots)];
        for (size_t i = 0; i < std::size(spots); ++i) before[i] = Brightness(spots[i]);

        if (use == Use::Skill) {
            Main()->AddSkillGaugeByPercentage(1);
            Frames(2);
            Skill()->OnClick_UseSkill();
            ASSERT_TRUE(Skill()->isUsingSkill);
        } else {
            Scoop()->OnClick_UseScoop();
            ASSERT_TRUE(Scoop()->isUsing);
        }
        // The skill shows it after its cut-in.
        ASSERT_TRUE(FramesUntil([] { return Panels()->gameObject()->activeSelf(); }, 300)) << "no fade over the display";
        ASSERT_TRUE(PuzzleBackFade::Get()->activeSelf());
        ExpectOneVeilEverywhere();
        engine::VideoSystem::RequestCapture();
        Frames(1);
        for (size_t i = 0; i < std::size(spots); ++i)
            EXPECT_LT(Brightness(spots[i]), before[i] * 0.6f) << "spot " << i << " is not darkened";

        if (use == Use::Scoop) Scoop()->OnTouchPiece(engine::Vector2(4, 5), PuzzleInput::Dir::Up);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Panels()->gameObject()->activeSelf());
        EXPECT_FALSE(PuzzleBackFade::Get()->activeSelf());
        const ScreenRect again = WorldFadeOnScreen();
        EXPECT_FLOAT_EQ(again.x0, whole.x0);
        EXPECT_FLOAT_EQ(again.y0, whole.y0);
        EXPECT_FLOAT_EQ(again.x1, whole.x1);
        EXPECT_FLOAT_EQ(again.y1, whole.y1);
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

}  // namespace
