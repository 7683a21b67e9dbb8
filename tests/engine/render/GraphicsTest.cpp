/*
 * Tests of the drawing layer, run without a window and checked in two ways: by pixels read back
 * from a captured frame and by the list of recorded draw calls. Most tests register a drawing
 * function through Pass, set up textures, materials or sprites, run a frame and then compare
 * single pixels within a small tolerance. Recording and capturing are separate switches, and
 * either of them makes passes run. Passes hold references to a test's local variables, so settings
 * changed between two frames show in the next one. The last two tests need no frame and check
 * material parameters and texture encoding directly.
 */
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

class GraphicsTest : public RenderFixture {
protected:
    // A screen-space pass drawing `fn`, removed at the end of the test.
    void Pass(std::function<void()> fn) { passes_.push_back(Graphics::AddPass(500, "Test", std::move(fn))); }
    // Runs after the test body has returned, when the locals that the passes captured by reference
    // are gone, so the passes are removed before the base fixture does its own teardown.
    void TearDown() override {
        for (int id : passes_) Graphics::RemovePass(id);
        RenderFixture::TearDown();
    }
    static Color Pixel(int x, int y) { return VideoSystem::ReadPixel(x, y); }

private:
    // Ids from AddPass, kept so that TearDown can remove the passes even when an ASSERT ends the
    // test early.
    std::vector<int> passes_;
};

TEST_F(GraphicsTest, NullBackendRunsNothingUnlessRecording) {
    int runs = 0;
    Pass([&] { ++runs; Graphics::FillRect(Rect(0, 0, 10, 10), Color::red()); });
    Frames(2);
    EXPECT_EQ(runs, 0) << "no pixels and no record: passes are skipped";
    Graphics::SetRecording(true);
    // One frame with recording on raises the count from 0 to 1, although no pixels are asked for.
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Graphics::active());
    // An ASSERT and not an EXPECT, since calling back() on an empty list in the next lines would
    // be undefined.
    ASSERT_FALSE(Graphics::drawCalls().empty());
    EXPECT_EQ(Graphics::drawCalls().back().pass, "Test");
    EXPECT_EQ(Graphics::drawCalls().back().kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(Graphics::drawCallCount(), static_cast<int>(Graphics::drawCalls().size()));
    Graphics::SetRecording(false);
    // Recording is off again here, so the second run can only come from the capture request.
    CaptureFrame();
    EXPECT_EQ(runs, 2) << "a captured frame draws";
    EXPECT_TRUE(Near(Pixel(5, 5), Color::red()));
}

TEST_F(GraphicsTest, PassesRunInOrderAndClipsIntersect) {
    std::vector<std::string> order;
    // This pass has order 500 and is added before the one with order 200, so the result "a", "b"
    // shows sorting by number and not by time of adding.
    Pass([&] {
        order.push_back("b");
        Graphics::PushClipRect(Rect(10, 10, 100, 100));
        // The intersection takes the larger starts and the smaller ends: x from max(10, 50) to
        // min(110, 150), y from max(10, 0) to min(110, 30), which gives the 60 x 20 rectangle at
        // (50, 10).
        Graphics::PushClipRect(Rect(50, 0, 100, 30));  // inner: only 50..110 x 10..30 remains
        EXPECT_EQ(*Graphics::currentClip(), Rect(50, 10, 60, 20));
        Graphics::FillRect(Rect(0, 0, 300, 300), Color::green());
        Graphics::PopClipRect();
        Graphics::PopClipRect();
        EXPECT_FALSE(Graphics::currentClip());
    });
    // Added without the Pass helper because it needs another order, so TearDown doesn't know its
    // id and the test removes it by hand.
    int early = Graphics::AddPass(200, "Early", [&] { order.push_back("a"); });
    CaptureFrame();
    Graphics::RemovePass(early);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Near(Pixel(60, 20), Color::green()));
    // (40, 20) and (60, 40) lie inside the outer clip and fail only the inner one, while (120, 20)
    // lies inside the inner clip and fails only the outer one. Together they show that both clips
    // stay in force.
    EXPECT_TRUE(Near(Pixel(40, 20), Color::black())) << "outside the inner clip";
    EXPECT_TRUE(Near(Pixel(60, 40), Color::black())) << "outside the inner clip";
    EXPECT_TRUE(Near(Pixel(120, 20), Color::black())) << "outside the outer clip";
}

TEST_F(GraphicsTest, DrawTextureTintsRotatesAndSkipsNull) {
    auto white = Texture::Create(4, 4, Color::white());
    // The name is what a draw record carries in its texture field, and the count at the end of the
    // test relies on it.
    white->name = "w";
    Pass([&] {
        Graphics::DrawTexture(nullptr, Rect(), Rect(0, 0, 50, 50), Color::red());
        Graphics::DrawTexture(white.get(), Rect(), Rect(100, 100, 50, 50), Color(1, 0, 0, 1));
        // A diamond: corners turned 45 degrees around (300, 300).
        Vector2 d[4] = {{300, 250}, {350, 300}, {300, 350}, {250, 300}};
        // The diamond holds the points whose x and y distances from (300, 300) add up to less than
        // 50. (300, 340) gives 40 and is inside; (260, 260) gives 80 and is outside, though still
        // within the bounding box 250..350.
        Graphics::DrawTexture(white.get(), Rect(), d, Color::blue());
        Graphics::DrawTexture(white.get(), Rect(), Rect(400, 400, 50, 50), Color(0, 1, 0, 0.5f));
    });
    Graphics::SetRecording(true);
    CaptureFrame();
    EXPECT_TRUE(Near(Pixel(10, 10), Color::black())) << "a null texture draws nothing";
    EXPECT_TRUE(Near(Pixel(120, 120), Color::red()));
    EXPECT_TRUE(Near(Pixel(300, 300), Color::blue()));
    EXPECT_TRUE(Near(Pixel(300, 340), Color::blue()));
    EXPECT_TRUE(Near(Pixel(260, 260), Color::black())) << "the diamond's corner is cut";
    // Green at half alpha over the opaque black background: 1 x 0.5 + 0 x 0.5 = 0.5, with the
    // result opaque.
    EXPECT_TRUE(Near(Pixel(420, 420), Color(0, 0.5f, 0, 1), 0.02f)) << ColorText(Pixel(420, 420));
    int textured = 0;
    for (auto& r : Graphics::drawCalls()) textured += r.texture == "w";
    // Four draws were asked for, and the one with a null texture can't count as "w".
    EXPECT_EQ(textured, 3);
}

TEST_F(GraphicsTest, CloudAlphaScalesAlpha) {
    auto white = Texture::Create(4, 4, Color::white());
    Material cloud("Custom/CloudAlpha");
    // The key must be spelled exactly as here to have an effect. White at alpha 0.5 over black
    // gives the grey 0.5 checked below.
    cloud.SetFloat("_Aphla", 0.5f);
    Material over("Custom/CloudAlpha");
    over.SetFloat("_Aphla", 3.0f);  // values over 1 show as 1
    // The draw's own tint is white, so the yellow seen at (125, 25) comes from this material
    // colour.
    over.SetColor("_Color", Color(1, 1, 0, 1));
    Pass([&] {
        Graphics::DrawTexture(white.get(), Rect(), Rect(0, 0, 50, 50), Color::white(), &cloud);
        Graphics::DrawTexture(white.get(), Rect(), Rect(100, 0, 50, 50), Color::white(), &over);
    });
    CaptureFrame();
    EXPECT_TRUE(Near(Pixel(25, 25), Color(0.5f, 0.5f, 0.5f, 1), 0.02f)) << ColorText(Pixel(25, 25));
    EXPECT_TRUE(Near(Pixel(125, 25), Color(1, 1, 0, 1))) << ColorText(Pixel(125, 25));
}

TEST_F(GraphicsTest, SpotMaskDarkensAllButTheHole) {
    auto white = Texture::Create(4, 4, Color::white());
    Material spot("Custom/UISpotMask");
    // The quad covers the screen; its centre is the origin, y up. Hole 100 x 50 with its
    // top-left corner at (-50, 25): screen pixels x 325..425, y 642..692.
    spot.SetVector("_MaskArea", Vector4(-50, 25, 100, 50));
    // The material is passed by address and read when the pass runs, so the changes to `spot`
    // further down need no new pass.
    Pass([&] { Graphics::DrawTexture(white.get(), Rect(), Rect(0, 0, 750, 1334), Color(1, 0, 0, 1), &spot); });
    CaptureFrame();
    EXPECT_TRUE(Near(Pixel(375, 667), Color::black())) << "the hole shows what is below";
    // Five pixels right of and three below the hole's top-left corner at (325, 642), which checks
    // where the hole starts and not only its middle.
    EXPECT_TRUE(Near(Pixel(330, 645), Color::black()));
    EXPECT_TRUE(Near(Pixel(375, 600), Color::red()));
    EXPECT_TRUE(Near(Pixel(375, 700), Color::red()));
    EXPECT_TRUE(Near(Pixel(300, 667), Color::red()));
    EXPECT_TRUE(Near(Pixel(450, 667), Color::red()));

    // Mapped through "_MaskSpace": origin at the screen's top-left, two pixels per unit.
    spot.SetVector("_MaskSpace", Vector4(0, 0, 2, 2));
    // Left edge 10 x 2 = 20 and width 20 x 2 = 40 give x 20..60. The y axis still points up, so
    // -10 means 20 pixels below the top edge.
    spot.SetVector("_MaskArea", Vector4(10, -10, 20, 20));  // pixels x 20..60, y 20..60
    CaptureFrame();
    EXPECT_TRUE(Near(Pixel(40, 40), Color::black()));
    EXPECT_TRUE(Near(Pixel(70, 40), Color::red()));
    // The middle of the first hole is covered again, so the new area replaces the old one.
    EXPECT_TRUE(Near(Pixel(375, 667), Color::red()));

    // "_MaskSpace" stays set, so (40, 40), which lay in the hole a frame ago, turns red only
    // because the area has no size.
    spot.SetVector("_MaskArea", Vector4(0, 0, 0, 0));
    CaptureFrame();
    EXPECT_TRUE(Near(Pixel(40, 40), Color::red())) << "no hole: the whole quad";
}

TEST_F(GraphicsTest, BoardMaskShowsPiecesOnlyOverTheMaskMesh) {
    // Two cells of a stencil mesh: squares at x -1..0 and 0..1, y 0..1 (world units).
    auto* maskGo = GameObject::Create("Mask");
    auto* filter = maskGo->AddComponent<MeshFilter>();
    auto mesh = Mesh::Create("cells");
    // Each cell has four vertices of its own, and the corners at x = 0 are stored twice. The cells
    // touch only by position, not by shared indices.
    mesh->vertices = {{-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetTriangles({0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6});
    filter->mesh = mesh;
    auto* mr = maskGo->AddComponent<MeshRenderer>();
    mr->SetSharedMaterial(Material::Create("Custom/StencilWrite"));
    mr->sortingOrder = 100;  // masks apply whatever their order

    auto pieceMat = Material::Create("Custom/BoardMask");
    // 300 pixels are 3 units, so the piece spans x -1.5..1.5 and y -1..2. The points at y 1.3 and
    // x 1.3 checked below are on the sprite but off the mask, so black there is the mask's doing.
    auto* piece = AddSprite("piece", SolidSprite(Color::green(), 300, 300), {0, 0.5f, 0});
    piece->SetSharedMaterial(pieceMat);
    auto* plain = AddSprite("plain", SolidSprite(Color::blue(), 50, 50), {2, 2, 0});
    (void)plain;
    Graphics::SetRecording(true);
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({-0.5f, 0.5f, 0}), Color::green()));
    EXPECT_TRUE(Near(PixelAt({0.5f, 0.5f, 0}), Color::green()));
    EXPECT_TRUE(Near(PixelAt({0.5f, 1.3f, 0}), Color::black())) << "above the board";
    EXPECT_TRUE(Near(PixelAt({1.3f, 0.5f, 0}), Color::black())) << "beside the board";
    EXPECT_TRUE(Near(PixelAt({2, 2, 0}), Color::blue())) << "other sprites are not masked";
    // The two touching cells merge into one rectangle.
    ASSERT_EQ(Graphics::stencilRects(1).size(), 1u);
    // The cells are 2 x 1 units together, and at 100 pixels per unit that makes 200 x 100.
    Rect r = Graphics::stencilRects(1)[0];
    EXPECT_NEAR(r.width, 200, 0.01f);
    EXPECT_NEAR(r.height, 100, 0.01f);

    // Without a mask nothing of the piece shows.
    maskGo->SetActive(false);
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0, 0.5f, 0}), Color::black()));
}

// The camera's clear of the whole screen is left out while the screen still holds that
// colour; whatever was drawn since, by a sprite or by a pass of its own, must be wiped.
TEST_F(GraphicsTest, ARepeatedClearOfAnUntouchedScreenStillWipesWhatWasDrawn) {
    const Color blue(0.1f, 0.2f, 0.6f, 1);
    camera->backgroundColor = blue;
    auto* sr = AddSprite("square", SolidSprite(Color::red()), {0, 0, 0});
    bool passDraws = false;
    // The pass stays registered through all steps and only the flag decides whether it draws, so
    // having a pass is not the same as having drawn something.
    Pass([&] {
        if (passDraws) Graphics::FillRect(Rect(10, 10, 20, 20), Color::green());
    });
    struct Step {
        const char* what;
        bool sprite, passDraws;
        Color background;
        Color centre, corner;  // at the square's centre and at (15, 15)
    };
    // The order of the rows matters, as each one checks what the frame before it left behind. A
    // row that draws is followed by one that must show a clean background, and "nothing changed"
    // puts a frame without any drawing between them.
    const Step steps[] = {
        {"the square on blue", true, false, blue, Color::red(), blue},
        {"the square gone", false, false, blue, blue, blue},
        {"nothing changed", false, false, blue, blue, blue},
        {"a pass fills a corner", false, true, blue, blue, Color::green()},
        {"the corner wiped", false, false, blue, blue, blue},
        {"another colour", false, false, Color::black(), Color::black(), Color::black()},
        {"the square on black", true, false, Color::black(), Color::red(), Color::black()},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        sr->gameObject()->SetActive(st.sprite);
        passDraws = st.passDraws;
        camera->backgroundColor = st.background;
        CaptureFrame();
        EXPECT_TRUE(Near(PixelAt({0, 0, 0}), st.centre)) << ColorText(PixelAt({0, 0, 0}));
        // The square covers 100 x 100 pixels around the screen's centre, so the corner at (15, 15)
        // shows the pass's rectangle 10..30 or the background, never the square.
        EXPECT_TRUE(Near(Pixel(15, 15), st.corner)) << ColorText(Pixel(15, 15));
    }
}

TEST_F(GraphicsTest, MaterialParametersAndUnknownShaders) {
    LogCapture log;
    Material m("Custom/NotAShader");
    Material again("Custom/NotAShader");
    // Two materials with the same unknown shader name give one message, not one each.
    EXPECT_EQ(log.Count("Custom/NotAShader"), 1);
    EXPECT_EQ(m.shaderKind(), ShaderKind::Default);
    // The name is kept as given even though the kind falls back to Default.
    EXPECT_EQ(m.shader(), "Custom/NotAShader");
    EXPECT_FALSE(m.HasProperty("_Aphla"));
    // The second argument is what comes back for a property that was never set.
    EXPECT_EQ(m.GetFloat("_Aphla", 2), 2);
    m.SetFloat("_Aphla", 0.25f);
    m.SetInt("rectCount", 3);
    m.SetVector("_MaskArea", Vector4(1, 2, 3, 4));
    m.SetColor("_Color", Color::red());
    m.SetVectorArray("rectSidePos", {Vector4(1), Vector4(2)});
    EXPECT_TRUE(m.HasProperty("_Aphla"));
    EXPECT_EQ(m.GetFloat("_Aphla"), 0.25f);
    EXPECT_EQ(m.GetInt("rectCount"), 3);
    EXPECT_EQ(m.GetVector("_MaskArea"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.color(), Color::red());
    EXPECT_EQ(m.GetVectorArray("rectSidePos").size(), 2u);
    m.SetShader("Custom/UISpotMask");
    EXPECT_EQ(m.shaderKind(), ShaderKind::UISpotMask);

    // A renderer's material() is its own copy; the shared one stays as it was.
    auto shared = Material::Create("Custom/CloudAlpha");
    auto* a = AddSprite("a", SolidSprite(Color::white()), {0, 0, 0});
    auto* b = AddSprite("b", SolidSprite(Color::white()), {0, 0, 0});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The write goes to a's own copy, so neither the shared material nor b, which still points at
    // it, may change.
    a->material()->SetFloat("_Aphla", 0.1f);
    EXPECT_FALSE(shared->HasProperty("_Aphla"));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->material()->shader(), "Custom/CloudAlpha");
    EXPECT_EQ(a->material(), a->material()) << "one copy, made once";
}

TEST_F(GraphicsTest, TexturePixelsAndPngRoundTrip) {
    auto t = Texture::Create(3, 2, Color::clear());
    t->SetPixel(0, 0, Color(1, 0, 0, 1));
    t->SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    t->SetPixel(9, 9, Color::white());  // ignored
    // Reading outside the 3 x 2 picture gives a clear colour, so the write above can't have landed
    // anywhere visible there.
    EXPECT_EQ(t->GetPixel(9, 9), Color::clear());
    std::string png = t->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with an eight-byte signature whose bytes 1 to 3 are these letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto back = Texture::FromBytes("back", png, ".png", "");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->GetPixelRGBA(0, 0), 0xFF0000FFu);
    // Red is in the highest byte and alpha in the lowest. Alpha 0.5 becomes 127.5 of 255, stored
    // rounded up as 128, or 0x80.
    EXPECT_EQ(back->GetPixelRGBA(2, 1), 0x0000FF80u);
    EXPECT_EQ(back->GetPixelRGBA(1, 0), 0u);
    LogCapture log;
    EXPECT_EQ(Texture::FromBytes("junk", "not a picture", ".png", "Images/junk"), nullptr);
    // The logged text has to hold the path from the last argument; the name "junk" alone would not
    // match.
    EXPECT_TRUE(log.Contains("Images/junk"));
    EXPECT_EQ(Texture::whiteTexture()->GetPixel(0, 0), Color::white());
}

}  // namespace
