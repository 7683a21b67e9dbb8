// Four dressed cat models, each drawn by its own character camera into its own render
// texture, in one software-rendered frame (what the puzzle, a window and two cut-ins could
// ask for at once). The models update every frame here, the worst case: the display
// itself updates them one frame in four. The baseline frame has the cameras and render
// textures but no models, so the difference is what the characters cost.
#include "engine/assets/Resources.h"
#include "engine/chara2d/CharaLayer.h"
#include "engine/chara2d/CharaModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoSystem.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kModels = 4;

void BuildScene(bool withModels) {
    auto* mainGo = engine::GameObject::Create("Main Camera");
    mainGo->tag = "MainCamera";
    mainGo->transform()->SetPosition({0, 0, -10});
    auto* main = mainGo->AddComponent<engine::Camera>();
    main->cullingMask = ~engine::chara2d::kMask;
    const int cats[kModels] = {1, 6, 10, 18};
    for (int i = 0; i < kModels; ++i) {
        auto* holder = engine::GameObject::Create("display" + std::to_string(i));
        holder->layer = engine::chara2d::kLayer;
        holder->transform()->SetPosition({5000.0f + 100.0f * i, 0, 0});
        auto* camGo = engine::GameObject::Create("Live2D Camera");
        camGo->transform()->SetParent(holder->transform(), false);
        camGo->transform()->SetLocalPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->orthographicSize = 2;
        cam->cullingMask = engine::chara2d::kMask;
        cam->backgroundColor = engine::Color::clear();
        cam->depth = -50;
        cam->targetTexture = engine::RenderTexture::Create(400, 400, "Live2DTex_bench" + std::to_string(i));
        if (!withModels) continue;
        char path[64];
        std::snprintf(path, sizeof path, "Chara2D/Models/cat_%03d", cats[i]);
        auto* m = engine::chara2d::CharaModel::Create(engine::Resources::Load<engine::chara2d::CharaModelData>(path),
                                                      holder->transform(), "cat");
        m->transform()->SetLocalPosition({0, 0, 2});
        for (auto& p : m->parameters()) p.value = 1.0f;  // every dress item worn
        engine::chara2d::SetLayerRecursively(m->gameObject(), engine::chara2d::kLayer);
    }
}

void Run(benchmark::State& state, bool withModels) {
    StartBenchEngine();
    BuildScene(withModels);
    engine::Engine::StepFrames(2);
    for (auto _ : state) {
        engine::VideoSystem::RequestCapture();
        engine::Engine::Step();
    }
    state.counters["draws"] = engine::Graphics::drawCallCount();
    engine::Engine::Shutdown();
}

void BM_Chara2D_FourDressedModels(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_Chara2D_FourDressedModels)->Unit(benchmark::kMillisecond);

void BM_Chara2D_Baseline(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Chara2D_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
