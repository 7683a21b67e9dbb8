/*
 * Checks what UI canvases put on the screen in two ways: by reading pixels from a captured frame,
 * and by reading the list of recorded draw calls. SetUp lays a black image over the whole screen
 * on a canvas below the tested one, so a black pixel means that nothing else was drawn there. The
 * tests change a component and then run another frame before they look again, since pixels and
 * draw calls describe a frame already drawn. Recording is switched on before the frame whose draw
 * calls are read.
 */
#include "UIFixture.h"

using namespace engine;

namespace {

// Canvas units are screen pixels here: a 750x1334 screen at scale 1, the canvas centre at
// pixel (375, 667) counted from the top-left.
class DrawTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Order -10 puts this canvas under the tested ones at 0 and 10. Its image is created with
        // no size and gets the screen's size from Stretch.
        back = MakeCanvas("Back", -10);
        auto* bg = MakeImage("Background", back->transform(), {0, 0}, {0, 0}, Color::black());
        Stretch(bg->gameObject());
        canvas = MakeCanvas("Canvas", 0);
    }
    // Keeps the order of drawing, so comparing the result with a list checks the layering too.
    // Draws without a label are left out.
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (auto& d : Graphics::drawCalls())
            if (!d.label.empty()) out.push_back(d.label);
        return out;
    }
    static bool IsRed(Color c) { return Near(c, Color::red(), 0.06f); }
    static bool IsBlack(Color c) { return Near(c, Color::black(), 0.06f); }
    Canvas* back = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(DrawTest, AFilledImageShowsItsShare) {
    // The bar spans x 275..475, so half of it ends at x 375. The probes at 370 and 380 stand just
    // inside and just outside that edge.
    auto* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {200, 100}, Color::red());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    CaptureFrame();
    EXPECT_TRUE(IsRed(Pixel(300, 667))) << ColorText(Pixel(300, 667));
    EXPECT_TRUE(IsRed(Pixel(370, 667)));
    EXPECT_TRUE(IsBlack(Pixel(380, 667))) << ColorText(Pixel(380, 667));
    EXPECT_TRUE(IsBlack(Pixel(450, 667)));

    bar->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
    CaptureFrame();
    EXPECT_TRUE(IsBlack(Pixel(300, 667)));
    EXPECT_TRUE(IsRed(Pixel(450, 667)));

    // A radial timer from the bottom, clockwise: half is the left half, a quarter the
    // lower-left quarter.
    bar->fillMethod = Image::FillMethod::Radial360;
    // Resized to 200x200 the image spans x 275..475 and y 567..767, and the probes stand one in
    // each quarter around (375, 667).
    bar->fillOrigin = static_cast<int>(Image::Origin360::Bottom);
    Rect(bar->gameObject())->SetSizeDelta({200, 200});
    CaptureFrame();
    EXPECT_TRUE(IsRed(Pixel(300, 620)));
    EXPECT_TRUE(IsRed(Pixel(300, 720)));
    EXPECT_TRUE(IsBlack(Pixel(450, 620)));
    EXPECT_TRUE(IsBlack(Pixel(450, 720)));
    bar->fillAmount = 0.25f;
    CaptureFrame();
    EXPECT_TRUE(IsRed(Pixel(300, 740)));
    EXPECT_TRUE(IsBlack(Pixel(300, 590)));
    EXPECT_TRUE(IsBlack(Pixel(450, 740)));
    bar->fillAmount = 0;
    CaptureFrame();
    EXPECT_TRUE(IsBlack(Pixel(375, 667)));
}

TEST_F(DrawTest, ANineSlicedFrameKeepsItsBorderWidth) {
    // 30x30: a 10-pixel blue border around green.
    auto tex = Texture::Create(30, 30, Color::green());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (x < 10 || y < 10 || x >= 20 || y >= 20) tex->SetPixel(x, y, Color::blue());
    tex->Apply();
    // Point filtering keeps blue and green from blending, so probes close to an edge still read a
    // pure colour.
    tex->SetFilterMode(FilterMode::Point);
    auto sprite = Sprite::Create(tex, engine::Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, Vector4(10, 10, 10, 10));
    auto* frame = MakeImage("Frame", canvas->transform(), {0, 0}, {300, 200});
    frame->sprite = sprite;
    frame->type = Image::Type::Sliced;
    CaptureFrame();
    // The frame spans x 225..525 and y 567..767.
    EXPECT_TRUE(Near(Pixel(230, 667), Color::blue())) << ColorText(Pixel(230, 667));
    // The left border covers x 225..235, so 230 is blue and 240 already green. The top border ends
    // at y 577 in the same way, between the probes at 572 and 585.
    EXPECT_TRUE(Near(Pixel(240, 667), Color::green())) << ColorText(Pixel(240, 667));
    EXPECT_TRUE(Near(Pixel(375, 572), Color::blue()));
    EXPECT_TRUE(Near(Pixel(375, 585), Color::green()));
    EXPECT_TRUE(Near(Pixel(375, 667), Color::green()));
    EXPECT_TRUE(Near(Pixel(520, 762), Color::blue()));
    EXPECT_TRUE(Near(Pixel(510, 752), Color::green()));

    frame->fillCenter = false;
    CaptureFrame();
    EXPECT_TRUE(IsBlack(Pixel(375, 667))) << "a frame without its centre";
    // Unsliced, 30 texture pixels spread over 300, ten times as wide: the left border now reaches
    // x 325 and covers the probe at 240.
    frame->type = Image::Type::Simple;
    CaptureFrame();
    EXPECT_TRUE(Near(Pixel(240, 667), Color::blue())) << "stretched, the border would be 100 pixels wide";
}

TEST_F(DrawTest, MasksClipAndFrontCanvasesDrawOver) {
    auto* view = NewUI("Viewport", canvas->transform());
    // The mask leaves x 325..425 and y 617..717 visible. Big reaches from 225 to 525, so the probe
    // at x 450 lies inside the image but outside the mask.
    Rect(view)->SetSizeDelta({100, 100});
    view->AddComponent<RectMask2D>();
    MakeImage("Big", view->transform(), {0, 0}, {300, 300}, Color::red());
    // Centred 500 above the middle, at y 167, this one has no part inside the mask.
    auto* hidden = MakeImage("FarAway", view->transform(), {0, 500}, {50, 50}, Color::red());
    Canvas* front = MakeCanvas("Front", 10);
    MakeImage("Badge", front->transform(), {0, 0}, {20, 20}, Color::green());
    CaptureFrame();
    EXPECT_TRUE(Near(Pixel(375, 667), Color::green())) << "the front canvas is on top";
    EXPECT_TRUE(IsRed(Pixel(340, 667)));
    EXPECT_TRUE(IsBlack(Pixel(450, 667))) << "clipped to the viewport";
    EXPECT_TRUE(IsBlack(Pixel(375, 560)));

    Graphics::SetRecording(true);
    Frames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Background", "Big", "Badge"}))
        << "back to front; the clipped-away image is not drawn";
    (void)hidden;
}

TEST_F(DrawTest, CanvasGroupsFadeAndEffectsDrawCopies) {
    Graphics::SetRecording(true);
    auto* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {200, 200}, Color::red());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Frames(1);
    // Without this flag the loop would pass silently when no draw is labelled Panel.
    bool found = false;
    for (auto& d : Graphics::drawCalls())
        if (d.label == "Panel") {
            found = true;
            EXPECT_NEAR(d.tint.a, 0.5f, 1e-4f);
        }
    EXPECT_TRUE(found);
    // At alpha 0 the panel's draw call is gone altogether, not just transparent.
    group->alpha = 0;
    Frames(1);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Background"});

    if (!Font::Default()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    // A child of the canvas and not of the panel, so the group's alpha of 0 does not hide it.
    auto* title = NewUI("Title", canvas->transform());
    Rect(title)->SetSizeDelta({400, 100});
    auto* t = title->AddComponent<Text>();
    t->text = "ルモラ";
    t->fontSize = 60;
    t->color = Color::white();
    t->alignment = TextAnchor::MiddleCenter;
    title->AddComponent<Outline>()->effectColor = Color::black();
    Frames(1);
    int draws = 0;
    for (auto& l : Labels()) draws += l == "Title";
    EXPECT_EQ(draws, 5) << "four outline copies and the text";

    Graphics::SetRecording(false);
    CaptureFrame();
    int bright = 0;
    // Three glyphs of 60 pixels span about x 285..465. The red panel lies behind this area and its
    // red channel would pass the test as well, so its group must still be at alpha 0 here.
    for (int y = 630; y < 705; y += 2)
        for (int x = 285; x < 465; x += 2)
            if (Pixel(x, y).r > 0.8f) ++bright;
    EXPECT_GT(bright, 40) << "white glyphs drawn around the centre";
}

}  // namespace
