/*
 * Puts sprites in a scene, runs frames and checks the result in two ways: from the recorded draw
 * calls, for order, rects and tints, and from captured pixels looked up by world position. The
 * first fixture switches recording on, and the second builds on it with a temporary resource
 * folder that its tests fill with images and JSON before loading them by path. Changes to a
 * renderer are judged only after another frame has run, so expectations follow a call to Frames or
 * CaptureFrame.
 */
#include "RenderFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class SpriteDrawTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Graphics::SetRecording(true);
    }
};

// The sprites are added out of order on purpose. The background comes first despite its order of
// 100, because the layer outranks the order within it. In "Effect", z 3 is drawn before z -1, the
// farther one first, and the two alike in everything keep the order they were added in.
TEST_F(SpriteDrawTest, SortedByLayerThenOrderThenDistance) {
    auto s = SolidSprite(Color::white());
    AddSprite("piece", s, {0, 0, 0}, "Piece", 0);
    AddSprite("default high", s, {0, 0, 0}, "Default", 10);
    AddSprite("default low", s, {0, 0, 0}, "Default", 5);
    AddSprite("background", s, {0, 0, 0}, "Background", 100);
    AddSprite("near", s, {0, 0, -1}, "Effect", 0);
    AddSprite("far", s, {0, 0, 3}, "Effect", 0);
    AddSprite("same place 1", s, {0, 0, 0}, "Top", 0);
    AddSprite("same place 2", s, {0, 0, 0}, "Top", 0);
    Frames(1);
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"background", "default low", "default high", "piece",
                                                       "same place 1", "same place 2", "far", "near"}));
    EXPECT_EQ(Graphics::drawCalls().front().pass, "World");
    EXPECT_FALSE(Graphics::active()) << "a recorded frame without capture draws no pixels";
}

TEST_F(SpriteDrawTest, UnknownLayerCountsAsDefaultAndLogsOnce) {
    // The capture has to exist before the frames run, or the message would be gone by the time it
    // is counted.
    LogCapture log;
    auto s = SolidSprite(Color::white());
    AddSprite("lost", s, {0, 0, 0}, "NoSuchLayer", 1);
    AddSprite("background", s, {0, 0, 0}, "Background", 0);
    AddSprite("default", s, {0, 0, 0}, "Default", 0);
    // Three frames, so a message logged once per frame would be counted three times.
    Frames(3);
    EXPECT_EQ(DrawnLabels(), (std::vector<std::string>{"background", "default", "lost"}));
    EXPECT_EQ(log.Count("NoSuchLayer"), 1);
    // The lookup still reports the name as unknown with -1, distinct from the 0 of "Default"; only
    // the sorting treats the two alike. With order 1 the lost sprite therefore follows the default
    // one.
    EXPECT_EQ(SortingLayer::NameToID("NoSuchLayer"), -1);
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    EXPECT_LT(SortingLayer::GetLayerValueFromName("MapObj"), SortingLayer::GetLayerValueFromName("Effect"));
}

TEST_F(SpriteDrawTest, LayerChangesShowInTheCapturedPixels) {
    // Red is made first but sits on a later layer, so it covers blue where they overlap.
    auto* red = AddSprite("red", SolidSprite(Color::red()), {-0.3f, 0, 0}, "Piece");
    auto* blue = AddSprite("blue", SolidSprite(Color::blue()), {0.3f, 0, 0}, "Default");
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0, 0, 0}), Color::red())) << ColorText(PixelAt({0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt({-0.7f, 0, 0}), Color::red()));
    EXPECT_TRUE(Near(PixelAt({0.7f, 0, 0}), Color::blue()));
    EXPECT_TRUE(Near(PixelAt({0, 1, 0}), Color::black())) << "background outside both";

    // Now both share a layer, and blue's order of 1 beats red's untouched one. The captured frame
    // has to follow these changes on live renderers.
    red->sortingLayerName = "Default";
    blue->sortingOrder = 1;
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({0, 0, 0}), Color::blue())) << ColorText(PixelAt({0, 0, 0}));

    // The same frame through the screenshot path, read back from the PNG.
    std::string png = tempDir() + "/shot.png";
    ASSERT_TRUE(VideoSystem::SaveScreenshot(png));
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = Texture::FromBytes("shot", bytes, ".png", "");
    ASSERT_TRUE(shot);
    Vector2 p = PixelOf({0, 0, 0});
    EXPECT_TRUE(Near(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), Color::blue()));
}

TEST_F(SpriteDrawTest, HiddenRenderersAreNotDrawn) {
    auto s = SolidSprite(Color::white());
    AddSprite("shown", s, {0, 0, 0});
    AddSprite("disabled", s, {0, 0, 0})->SetEnabled(false);
    AddSprite("inactive", s, {0, 0, 0})->gameObject()->SetActive(false);
    // From here the reasons are about the camera: x 50 is outside its view, and z -20 is behind
    // it.
    AddSprite("off screen", s, {50, 0, 0});
    AddSprite("behind", s, {0, 0, -20});
    auto* culled = AddSprite("other layer", s, {0, 0, 0});
    culled->gameObject()->layer = 8;
    // Clears bit 8 and leaves the other layers visible, so just the object moved to layer 8 drops
    // out.
    camera->cullingMask = ~(1 << 8);
    auto* gone = AddSprite("destroyed", s, {0, 0, 0});
    Object::Destroy(gone->gameObject());
    Frames(2);
    EXPECT_EQ(DrawnLabels(), std::vector<std::string>{"shown"});
}

TEST_F(SpriteDrawTest, RecordsScreenRectsOfPivotScaleAndFlip) {
    // 100 x 50 pixels at 100 pixels per unit, pivot at the bottom-left corner.
    auto t = Texture::Create(100, 50, Color::white());
    t->name = "strip";
    auto s = Sprite::Create(t, Rect(0, 0, 100, 50), {0, 0}, 100);
    auto* sr = AddSprite("strip", s, {1, 1, 0});
    sr->gameObject()->transform()->SetLocalScale({2, 1, 1});
    sr->color = Color(1, 1, 1, 0.5f);
    Frames(1);
    ASSERT_EQ(Graphics::drawCalls().size(), 2u);  // camera clear, then the sprite
    const auto& d = Graphics::drawCalls().back();
    EXPECT_EQ(d.texture, "strip");
    // The numbers fit a 750 by 1334 screen with the world origin in its middle and 100 pixels per
    // unit: x 1 gives 375 + 100 = 475. Rects count down from the top, so the bottom edge at 667 +
    // 100 = 767 and the height of 50 give 1334 - 767 - 50 = 517.
    EXPECT_NEAR(d.rect.x, 475, 0.01f);
    EXPECT_NEAR(d.rect.y, 1334 - 767 - 50, 0.01f);
    EXPECT_NEAR(d.rect.width, 200, 0.01f);
    EXPECT_NEAR(d.rect.height, 50, 0.01f);
    EXPECT_EQ(d.tint, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(sr->isVisible());
    Bounds b = sr->bounds();
    // The pivot is the bottom-left corner, so the scale grows the sprite away from its position:
    // 100 pixels are 1 unit, doubled to 2, giving x 1 to 3. The height stays 0.5.
    EXPECT_NEAR(b.min().x, 1, 1e-4f);
    EXPECT_NEAR(b.max().x, 3, 1e-4f);
    EXPECT_NEAR(b.max().y, 1.5f, 1e-4f);
}

TEST_F(SpriteDrawTest, FlipMirrorsThePixels) {
    auto t = Texture::Create(100, 100, Color::red());
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) t->SetPixel(x, y, Color::green());
    t->name = "halves";
    auto* sr = AddSprite("halves", Sprite::Create(t), {0, 0, 0});
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({-0.3f, 0, 0}), Color::red()));
    EXPECT_TRUE(Near(PixelAt({0.3f, 0, 0}), Color::green()));
    // The halves must trade places while the sprite itself stays where it is.
    sr->flipX = true;
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({-0.3f, 0, 0}), Color::green())) << ColorText(PixelAt({-0.3f, 0, 0}));
    EXPECT_TRUE(Near(PixelAt({0.3f, 0, 0}), Color::red()));
}

TEST_F(SpriteDrawTest, SlicedKeepsBordersAndStretchesTheCentre) {
    // 30 x 30 pixels: a 10 pixel red frame around a green centre.
    auto t = Texture::Create(30, 30, Color::red());
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) t->SetPixel(x, y, Color::green());
    t->name = "frame";
    auto s = Sprite::Create(t, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, Vector4(10, 10, 10, 10));
    auto* sr = AddSprite("frame", s, {0, 0, 0});
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = {3, 1};  // 300 x 100 pixels
    CaptureFrame();
    int quads = 0;
    // Adds 1 for a matching label. Counting by label leaves out other records such as the camera's
    // clear; the nine are four corners, four edges and the centre.
    for (auto& d : Graphics::drawCalls()) quads += d.label == "frame";
    EXPECT_EQ(quads, 9);
    // At 100 pixels per unit the left border spans -1.5 to -1.4, so the probes at -1.45 and -1.35
    // lie on either side of its inner edge. Plain stretching would make the whole left third red,
    // down to -0.5, and the second probe would fail.
    EXPECT_TRUE(Near(PixelAt({-1.45f, 0, 0}), Color::red())) << "left border keeps its 10 pixels";
    EXPECT_TRUE(Near(PixelAt({-1.35f, 0, 0}), Color::green())) << ColorText(PixelAt({-1.35f, 0, 0}));
    EXPECT_TRUE(Near(PixelAt({1.35f, 0, 0}), Color::green()));
    EXPECT_TRUE(Near(PixelAt({0, 0.45f, 0}), Color::red()));
    EXPECT_TRUE(Near(PixelAt({0, 0.35f, 0}), Color::green()));
}

class SpriteAssetTest : public SpriteDrawTest {
protected:
    std::string root;
    void SetUp() override {
        // The base goes first because it prepares the fixture that tempDir belongs to, and turns
        // recording on.
        SpriteDrawTest::SetUp();
        root = tempDir() + "/res";
        std::filesystem::create_directories(root + "/Images/Pieces");
        Resources::SetRoots({root});
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a test loads it. It creates no folders: the directory in rel must already exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root + "/" + rel) << text; }
};

TEST_F(SpriteAssetTest, AtlasAndSpriteFilesLoad) {
    auto sheet = Texture::Create(64, 32, Color::red());
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) sheet->SetPixel(x, y, Color::blue());
    ASSERT_TRUE(sheet->SaveToPNG(root + "/Images/Pieces/PiecesAtlas.png"));
    // Two of the four entries are unusable, one with zero width and one without a name, so the
    // count expected below is 2.
    Write("Images/Pieces/PiecesAtlas.atlas.json", R"({"pixelsPerUnit": 32, "sprites": [
        {"name": "Red", "rect": [0, 0, 32, 32]},
        {"name": "Blue", "rect": [32, 0, 32, 32], "pivot": [0, 1], "border": [1, 2, 3, 4]},
        {"name": "Broken", "rect": [0, 0, 0, 5]},
        {"rect": [0, 0, 4, 4]}]})");
    ASSERT_TRUE(sheet->SaveToPNG(root + "/Images/Single.png"));
    Write("Images/Single.sprite.json", R"({"pivot": [0.25, 0], "pixelsPerUnit": 64, "border": [4, 5, 6, 7]})");

    LogCapture log;
    auto atlas = Resources::Load<SpriteAtlas>("Images/Pieces/PiecesAtlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 2);
    EXPECT_TRUE(log.Contains("Broken"));
    auto blue = atlas->GetSprite("Blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->rect, Rect(32, 0, 32, 32));
    EXPECT_EQ(blue->pivot, Vector2(0, 1));
    EXPECT_EQ(blue->border, Vector4(1, 2, 3, 4));
    EXPECT_EQ(blue->pixelsPerUnit, 32);
    // Compares pointers: the path with "#" must lead to the very sprite the atlas holds, not to an
    // equal copy.
    EXPECT_EQ(Sprite::Load("Images/Pieces/PiecesAtlas#Blue"), blue);
    EXPECT_EQ(atlas->GetSprites()[0]->name, "Red");

    auto single = Sprite::Load("Images/Single");
    ASSERT_TRUE(single);
    // The JSON gives no rect, so the sprite takes the whole 64 by 32 image. At 64 pixels per unit
    // that is a size of 1 by 0.5.
    EXPECT_EQ(single->rect, Rect(0, 0, 64, 32));
    EXPECT_EQ(single->pivot, Vector2(0.25f, 0));
    EXPECT_EQ(single->pixelsPerUnit, 64);
    EXPECT_EQ(single->border, Vector4(4, 5, 6, 7));
    EXPECT_EQ(single->size(), Vector2(1, 0.5f));

    // A prefab names both forms; the atlas sprite draws its own part of the sheet.
    Write("Images/Pair.prefab", R"({"name": "Pair", "children": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Images/Pieces/PiecesAtlas#Blue",
                                      "sortingLayerName": "Piece", "sortingOrder": 3}]},
        {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "Images/Single"}]}]})");
    GameObject* pair = Instantiate(Resources::Load<Prefab>("Images/Pair"));
    ASSERT_TRUE(pair);
    auto* a = pair->transform()->Find("A")->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(a->sprite, blue);
    EXPECT_EQ(a->sortingLayerName, "Piece");
    EXPECT_EQ(a->sortingOrder, 3);
    // Hides the second child so that it cannot cover the points probed below.
    pair->transform()->Find("B")->gameObject()->SetActive(false);
    // Blue is 32 pixels at 32 per unit, one unit square, so it covers x -1 to 0 and y -1 to 0. The
    // probe at y 0.5 is above it and must show the background.
    a->transform()->SetPosition({-1, 0, 0});  // pivot top-left at (-1, 0): the sprite hangs down-right
    CaptureFrame();
    EXPECT_TRUE(Near(PixelAt({-0.5f, -0.5f, 0}), Color::blue())) << ColorText(PixelAt({-0.5f, -0.5f, 0}));
    EXPECT_TRUE(Near(PixelAt({-0.5f, 0.5f, 0}), Color::black()));
}

TEST_F(SpriteAssetTest, MissingSpritesLogOnceAndDrawNothing) {
    LogCapture log;
    EXPECT_EQ(Sprite::Load("Images/NoSuchPicture"), nullptr);
    // The repeat has to fail in the same way but stay silent, as the count of 1 shows.
    EXPECT_EQ(Sprite::Load("Images/NoSuchPicture"), nullptr);
    EXPECT_EQ(log.Count("Images/NoSuchPicture"), 1);

    auto sheet = Texture::Create(8, 8, Color::red());
    ASSERT_TRUE(sheet->SaveToPNG(root + "/Images/Tiny.png"));
    Write("Images/Tiny.atlas.json", R"({"sprites": [{"name": "A", "rect": [0, 0, 8, 8]}]})");
    // This time the atlas itself loads and only the name after "#" is unknown, unlike "NoAtlas"
    // below, where there is no atlas to search.
    EXPECT_EQ(Sprite::Load("Images/Tiny#Missing"), nullptr);
    EXPECT_EQ(Sprite::Load("Images/Tiny#Missing"), nullptr);
    EXPECT_EQ(log.Count("Missing"), 1);
    EXPECT_EQ(Sprite::Load("Images/NoAtlas#A"), nullptr);
    EXPECT_EQ(log.Count("Images/NoAtlas"), 1);

    // Renderers with nothing to show are skipped, in the record and in pixels.
    AddSprite("empty", nullptr, {0, 0, 0});
    auto broken = Sprite::Create(nullptr, Rect(0, 0, 10, 10));
    AddSprite("no texture", broken, {0, 0, 0});
    CaptureFrame();
    EXPECT_TRUE(DrawnLabels().empty());
    EXPECT_TRUE(Near(PixelAt({0, 0, 0}), Color::black()));
}

}  // namespace
