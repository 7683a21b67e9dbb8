// One 750x1334 frame of a screen like the island's: 100 world sprites under the camera and
// three canvases (the heads-up bars behind, an open list window, badges in front) with 40
// text labels. BM_UIFrame_Software is the frame as drawn (in software, a captured headless
// frame; its budget is 8 ms). The two NullBackend benchmarks draw nothing: they measure the
// frame's logic alone (and the draw list it records), not a frame anyone sees. Labels keep
// their text, as most of a real screen does from frame to frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/UI.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int kSprites = 100;
constexpr int kLabels = 40;

engine::GameObject* NewUI(const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name);
    go->ReplaceTransform<engine::RectTransform>();
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

engine::RectTransform* Rect(engine::GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }

void BuildScene() {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<engine::Camera>()->orthographicSize = 6.67f;

    auto tex = engine::Texture::Create(96, 96, engine::Color(0.6f, 0.8f, 0.5f, 1));
    tex->name = "bench";
    auto sprite = engine::Sprite::Create(tex);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.5f, 3.5f), y(-6.5f, 6.5f);
    for (int i = 0; i < kSprites; ++i) {
        auto* go = engine::GameObject::Create(std::string("sprite").append(std::to_string(i)));
        go->transform()->SetPosition({x(rng), y(rng), 0});
        go->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    }

    // A 9-sliced panel picture.
    auto frameTex = engine::Texture::Create(48, 48, engine::Color(1, 0.95f, 0.85f, 1));
    frameTex->name = "frame";
    auto frame = engine::Sprite::Create(frameTex, engine::Rect(0, 0, 48, 48), {0.5f, 0.5f}, 100,
                                        engine::Vector4(16, 16, 16, 16));

    auto panel = [&](engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos) {
        auto* go = NewUI("Panel", parent);
        Rect(go)->SetSizeDelta(size);
        Rect(go)->SetAnchoredPosition(pos);
        auto* img = go->AddComponent<engine::Image>();
        img->sprite = frame;
        img->type = engine::Image::Type::Sliced;
        return go;
    };
    auto label = [&](engine::Transform* parent, const std::string& text, engine::Vector2 size, engine::Vector2 pos,
                     int fontSize) {
        auto* go = NewUI("Text", parent);
        Rect(go)->SetSizeDelta(size);
        Rect(go)->SetAnchoredPosition(pos);
        auto* t = go->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->alignment = engine::TextAnchor::MiddleCenter;
        return t;
    };
    auto canvas = [&](const char* name, int order) {
        auto* go = NewUI(name, nullptr);
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        go->AddComponent<engine::CanvasScaler>();
        go->AddComponent<engine::GraphicRaycaster>();
        return go->transform();
    };
    int labels = 0;
    // Back: the heads-up bars with counters and icons.
    engine::Transform* back = canvas("BackCanvas", 0);
    auto* top = panel(back, {750, 110}, {0, 612});
    auto* bottom = panel(back, {750, 150}, {0, -592});
    for (int i = 0; i < 5; ++i, labels += 2) {
        auto* icon = NewUI("Icon", top->transform());
        Rect(icon)->SetSizeDelta({64, 64});
        Rect(icon)->SetAnchoredPosition({-300.0f + i * 150, 0});
        icon->AddComponent<engine::Image>()->color = engine::Color(0.9f, 0.4f, 0.4f, 1);
        label(top->transform(), std::to_string(1200 + i * 37), {80, 40}, {-230.0f + i * 150, 0}, 26);
        label(bottom->transform(), i % 2 ? "ショップ" : "ともだち", {140, 40}, {-300.0f + i * 150, -40}, 24);
    }
    // Middle: an open window with a list of rows, a name and a value on each.
    engine::Transform* middle = canvas("MiddleCanvas", 10);
    auto* window = panel(middle, {620, 820}, {0, 0});
    label(window->transform(), "プレゼント", {400, 60}, {0, 360}, 36);
    ++labels;
    for (int r = 0; r < 9; ++r, labels += 2) {
        auto* row = NewUI("Row", window->transform());
        Rect(row)->SetSizeDelta({540, 70});
        Rect(row)->SetAnchoredPosition({0, 270.0f - r * 80});
        row->AddComponent<engine::Image>()->color = engine::Color(0.95f, 0.85f, 0.6f, 1);
        row->AddComponent<engine::Button>();
        label(row->transform(), "ハートを送る", {300, 50}, {-90, 0}, 28);
        label(row->transform(), std::to_string(r + 1).append("個"), {120, 50}, {190, 0}, 28);
    }
    // Front: small badges over everything.
    engine::Transform* front = canvas("FrontCanvas", 20);
    for (; labels < kLabels; ++labels) {
        auto* badge = NewUI("Badge", front);
        Rect(badge)->SetSizeDelta({56, 36});
        Rect(badge)->SetAnchoredPosition({-300.0f + (labels % 10) * 66, 540});
        badge->AddComponent<engine::Image>()->color = engine::Color(1, 0.2f, 0.2f, 1);
        label(badge->transform(), "NEW", {56, 36}, {0, 0}, 18);
    }
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

void StartScene() {
    StartBenchEngine();
    BuildScene();
    // Text is laid out and rendered on the first drawn frame.
    engine::VideoSystem::RequestCapture();
    engine::Engine::StepFrames(2);
}

void BM_UIFrame_Software(benchmark::State& state) {
    StartScene();
    for (auto _ : state) {
        engine::VideoSystem::RequestCapture();
        engine::Engine::Step();
    }
    state.counters["draws"] = engine::Graphics::drawCallCount();
    engine::Engine::Shutdown();
}
BENCHMARK(BM_UIFrame_Software)->Unit(benchmark::kMillisecond);

void BM_UILogicNoDraw_NullBackend(benchmark::State& state) {
    StartScene();
    for (auto _ : state) engine::Engine::Step();
    state.SetLabel("null backend: nothing drawn");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_UILogicNoDraw_NullBackend)->Unit(benchmark::kMicrosecond);

void BM_UIDrawListNoDraw_NullBackend(benchmark::State& state) {
    StartScene();
    engine::Graphics::SetRecording(true);
    for (auto _ : state) engine::Engine::Step();
    state.counters["draws"] = engine::Graphics::drawCallCount();
    state.SetLabel("null backend: draw list recorded, nothing drawn");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_UIDrawListNoDraw_NullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
