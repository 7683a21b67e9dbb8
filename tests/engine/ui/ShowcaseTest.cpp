// One scene with most of what the engine draws, rendered headless to a PNG; the checks
// read pixels where each thing must be.
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/ui/UIFixture.h"

#include <filesystem>

using namespace engine;

namespace {

class ShowcaseTest : public UIFixture {
protected:
    static SpriteRenderer* Square(const std::string& name, Vector3 pos, Color c, const char* layer, int layerBit = 0) {
        auto* go = GameObject::Create(name);
        go->layer = layerBit;
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(Texture::Create(100, 100, Color::white()));
        sr->color = c;
        sr->sortingLayerName = layer;
        return sr;
    }
};

TEST_F(ShowcaseTest, TheWholeToolkitRendersHeadlessWhereItShould) {
    VideoSystem::SetClearColor(Color::black());
    // World camera: 100 pixels per unit on the 750x1334 screen.
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6.67f;
    cam->backgroundColor = Color::black();
    cam->cullingMask = ~(1 << 8);

    // Sorting layers decide, not creation order: the red square is on a later layer.
    Square("red", {-2.5f, 5, 0}, Color::red(), "Piece");
    Square("blue", {-2.0f, 5, 0}, Color::blue(), "Board");

    // A particle burst.
    auto* fx = GameObject::Create("burst");
    fx->transform()->SetPosition({2.5f, 5, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->startColor = Color::yellow();
    ps->startSpeed = 0.5f;
    ps->startSize = 0.6f;
    ps->startLifetime = 5;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, 40, 1, 0.01f}};
    ps->Play();

    // A second camera draws layer 8 into a render texture shown by the UI.
    auto rt = RenderTexture::Create(128, 128, "Preview");
    auto* rtCamGo = GameObject::Create("Preview Camera");
    rtCamGo->transform()->SetPosition({50, 0, -10});
    auto* rtCam = rtCamGo->AddComponent<Camera>();
    rtCam->orthographicSize = 1;
    rtCam->backgroundColor = Color(0.2f, 0.2f, 0.2f, 1);
    rtCam->cullingMask = 1 << 8;
    rtCam->targetTexture = rt;
    Square("green", {50, 0, 0}, Color::green(), "Default", 8);

    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas", 10);
    Transform* root = canvas->transform();
    // A 9-sliced window frame from the generated art.
    Image* frame = MakeImage("Frame", root, {0, 150}, {500, 260});
    frame->sprite = Sprite::Load("UI/Common/WindowFrame");
    frame->type = Image::Type::Sliced;
    // Japanese text wrapped in a narrow box: one character per line.
    auto* textGo = NewUI("Title", root);
    Rect(textGo)->SetSizeDelta({70, 260});
    Rect(textGo)->SetAnchoredPosition({-300, -120});
    auto* text = textGo->AddComponent<Text>();
    text->text = "ルモラ";
    text->fontSize = 60;
    text->color = Color::white();
    // A filled bar at one half.
    Image* bar = MakeImage("Bar", root, {0, -120}, {300, 40});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    // A button that turns green when tapped.
    Image* buttonImage = MakeImage("Button", root, {0, -250}, {200, 80}, Color::gray());
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([buttonImage] { buttonImage->color = Color::green(); });
    // The render texture.
    auto* rawGo = NewUI("Preview", root);
    Rect(rawGo)->SetSizeDelta({128, 128});
    Rect(rawGo)->SetAnchoredPosition({250, -120});
    rawGo->AddComponent<RawImage>()->texture = rt;
    // A scroll view with a tall content.
    Image* view = MakeImage("Scroll", root, {0, -480}, {300, 200}, Color(0.1f, 0.1f, 0.3f, 1));
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    Image* content = MakeImage("Content", view->transform(), {0, 0}, {300, 800}, Color(0.9f, 0.5f, 0.1f, 1));
    scroll->content = Rect(content->gameObject());
    scroll->horizontal = false;
    float contentStart = Rect(content->gameObject())->anchoredPosition().y;

    Frames(2);
    Play("tap 375 917");  // the button (canvas centre y 667 + 250)
    Frames(3);
    Play("drag 375 1147 375 1047 0.2");  // the scroll view, upwards
    Frames(12);

    std::string png = std::string(LUMORA_GENERATED_DIR) + "/../showcase.png";
    VideoSystem::RequestCapture();
    Frames(1);
    ASSERT_TRUE(VideoSystem::SaveScreenshot(png));

    auto at = [](int x, int y) { return VideoSystem::ReadPixel(x, y); };
    // Overlap of the squares (world x -2.25): red wins by its layer.
    EXPECT_TRUE(Near(at(150, 167), Color::red())) << ColorText(at(150, 167));
    EXPECT_TRUE(Near(at(200, 167), Color::blue())) << ColorText(at(200, 167));
    // Burst particles around world (2.5, 5) = pixel (625, 167).
    int yellow = 0;
    for (int dy = -100; dy <= 100; dy += 4)
        for (int dx = -100; dx <= 100; dx += 4) {
            Color c = at(625 + dx, 167 + dy);
            if (c.r > 0.6f && c.g > 0.6f && c.b < 0.3f) ++yellow;
        }
    EXPECT_GT(yellow, 5);
    // The frame's centre is drawn; the filled bar is white on its left half only.
    EXPECT_GT(at(375, 517).a, 0.5f);
    EXPECT_TRUE(Near(at(260, 787), Color::white())) << ColorText(at(260, 787));
    EXPECT_FALSE(Near(at(490, 787), Color::white()));
    // The tapped button changed.
    EXPECT_EQ(buttonImage->color, Color::green());
    // The render texture shows the green square from the second camera.
    EXPECT_TRUE(Near(at(625, 787), Color::green())) << ColorText(at(625, 787));
    // The scroll content moved up with the drag.
    EXPECT_GT(Rect(content->gameObject())->anchoredPosition().y, contentStart + 40);
    // The text is drawn in a column from the top of its box: a glyph in the first and the third line.
    auto lightIn = [&](int y0, int y1) {
        for (int y = y0; y < y1; y += 2)
            for (int x = 45; x < 105; x += 2)
                if (at(x, y).r > 0.7f) return true;
        return false;
    };
    EXPECT_TRUE(lightIn(657, 717));
    EXPECT_TRUE(lightIn(777, 837));
}

}  // namespace
