/*
 * Checks how a root canvas gets its scale and its size in canvas units from the screen, and how a
 * canvas inside another relates to its root. The scaler's fields are set directly and take effect
 * when a frame runs, so the first test runs one before reading each result. A canvas's size times
 * its scale gives the screen's size in pixels.
 */
#include "UIFixture.h"

using namespace engine;

namespace {

class CanvasTest : public UIFixture {};

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOfTheReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        float scale;
        Vector2 canvasSize;
    };
    // With match 0 the width decides: 1125 / 750 = 1.5, and the height becomes 2436 / 1.5 = 1624.
    // With match 1 the height decides. At 0.5 the scale is the geometric mean of both ratios,
    // hence the square root.
    const Case cases[] = {
        {750, 1334, 0, 1, {750, 1334}},
        {750, 1334, 1, 1, {750, 1334}},
        {1125, 2436, 0, 1.5f, {750, 1624}},
        {1125, 2436, 1, 2436.0f / 1334.0f, {616.0591f, 1334}},
        {1125, 2436, 0.5f, std::sqrt(1.5f * 2436.0f / 1334.0f), {1125 / std::sqrt(1.5f * 2436.0f / 1334.0f), 2436 / std::sqrt(1.5f * 2436.0f / 1334.0f)}},
        {1536, 2048, 0, 2.048f, {750, 1000}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    auto* corner = Rect(NewUI("corner", canvas->transform()));
    // Anchors and pivot at the top right pin this square to that corner of the canvas, so its
    // world corners reveal where the canvas ends.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        Screen::SetSize(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        Frames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
        engine::Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(r.height, c.canvasSize.y, 0.05f);
        // The canvas's world space is the screen in pixels, origin bottom-left.
        auto w = corner->worldCorners();
        EXPECT_NEAR(w[2].x, static_cast<float>(c.w), 0.05f);
        EXPECT_NEAR(w[2].y, static_cast<float>(c.h), 0.05f);
        // Corner 0 is the bottom left and corner 2 the top right. At scale 1.5 the square covers
        // 150 pixels, so its left edge is at 1125 - 150 = 975.
        EXPECT_NEAR(w[0].x, c.w - 100 * c.scale, 0.05f);
        EXPECT_NEAR(w[0].y, c.h - 100 * c.scale, 0.05f);
    }
}

TEST_F(CanvasTest, ConstantPixelSizeAndNestedCanvases) {
    Screen::SetSize(1000, 2000);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(500, 1000));

    auto* inner = NewUI("Inner", canvas->transform());
    auto* nested = inner->AddComponent<Canvas>();
    // No frame has run since the component was added, so the nested canvas must know its root at
    // once.
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    nested->sortingOrder = 5;
    EXPECT_EQ(nested->renderOrder(), canvas->sortingOrder) << "without overrideSorting it draws with its root";
    nested->overrideSorting = true;
    EXPECT_EQ(nested->renderOrder(), 5);
}

}  // namespace
