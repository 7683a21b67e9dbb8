// One full 750x1334 frame of a sprite scene: 100 overlapping sprites on several sorting
// layers under an orthographic camera. BM_RenderFrame_Software is the frame as drawn (in
// software, a captured headless frame). The NullBackend benchmarks draw nothing (headless
// without capture; also with the draw record on): the scene walk alone, not a frame time.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoSystem.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kSprites = 100;

void BuildSpriteScene() {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.67f;  // 100 pixels per unit

    // Ten pictures of 96 x 96 pixels with soft edges, as pieces and map objects have.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int k = 0; k < 10; ++k) {
        auto t = engine::Texture::Create(96, 96, engine::Color::clear());
        engine::Color c(0.3f + 0.07f * k, 0.8f - 0.05f * k, 0.5f, 1);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                float dx = (x - 47.5f) / 48, dy = (y - 47.5f) / 48;
                float a = std::clamp((1.0f - (dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
                t->SetPixel(x, y, engine::Color(c.r, c.g, c.b, a));
            }
        t->name = "bench" + std::to_string(k);
        sprites.push_back(engine::Sprite::Create(t));
    }
    const char* layers[] = {"Background", "Default", "MapObj", "Piece", "Effect"};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.5f, 3.5f), y(-6.5f, 6.5f), s(0.6f, 1.6f);
    for (int i = 0; i < kSprites; ++i) {
        auto* go = engine::GameObject::Create("sprite" + std::to_string(i));
        go->transform()->SetPosition({x(rng), y(rng), 0});
        float scale = s(rng);
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = sprites[i % sprites.size()];
        sr->sortingLayerName = layers[i % 5];
        sr->sortingOrder = i % 7;
        if (i % 4 == 0) sr->color = engine::Color(1, 1, 1, 0.7f);
    }
}

// The UI's canvases and labels are measured on top of these sprites in bench_ui.
void StartScene() {
    StartBenchEngine();
    BuildSpriteScene();
    engine::Engine::StepFrames(2);
}

void BM_RenderFrame_Software(benchmark::State& state) {
    StartScene();
    for (auto _ : state) {
        engine::VideoSystem::RequestCapture();
        engine::Engine::Step();
    }
    state.counters["sprites"] = kSprites;
    state.counters["draws"] = engine::Graphics::drawCallCount();
    engine::Engine::Shutdown();
}
BENCHMARK(BM_RenderFrame_Software)->Unit(benchmark::kMillisecond);

void BM_SceneWalkNoDraw_NullBackend(benchmark::State& state) {
    StartScene();
    for (auto _ : state) engine::Engine::Step();
    state.counters["sprites"] = kSprites;
    state.SetLabel("null backend: nothing drawn");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_SceneWalkNoDraw_NullBackend)->Unit(benchmark::kMicrosecond);

void BM_DrawListNoDraw_NullBackend(benchmark::State& state) {
    StartScene();
    engine::Graphics::SetRecording(true);
    for (auto _ : state) engine::Engine::Step();
    state.counters["sprites"] = kSprites;
    state.counters["draws"] = engine::Graphics::drawCallCount();
    state.SetLabel("null backend: draw list recorded, nothing drawn");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_DrawListNoDraw_NullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
