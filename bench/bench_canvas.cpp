// The island as the game shows it after sign-in (offline data, Local server type), settled
// for five seconds at 60 frames a second, headless:
//  - BM_IslandCanvasUpdate_NothingChanged: the canvases' per-frame update (root canvas
//    sizing and layout) in a frame where nothing on them changed; its budget is 1 µs;
//  - BM_IslandCanvasUpdate_TextChanged: the same with one label's text changed each time,
//    which lays its canvas out again;
//  - BM_IslandFrame_NullBackend: a whole headless frame that draws nothing (the null
//    backend), for scale: not a frame time a player sees.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/framework/boot/GameSetup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kNothingChangedBudgetSeconds = 1e-6;

std::string g_dataDir;

bool StartIsland(benchmark::State& state) {
    engine::Log::SetConsole(false);
    char tmpl[] = "/tmp/lumora-bench-island-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    g_dataDir = tmpl;
    engine::Application::ContentFolders folders;
    std::string error;
    if (!engine::Application::FindContentFolders(folders, &error) ||
        !engine::Settings::Load(folders.config, "", &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    engine::Settings::Set("serverType", "Local");
    engine::Settings::Set("assetMode", "Local_Resources");
    engine::EngineConfig c;
    c.headless = true;
    c.fixedDt = 1.0f / 60.0f;
    c.dataDir = g_dataDir + "/data";
    c.cacheDir = g_dataDir + "/cache";
    if (!engine::Engine::Init(c, &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    lumora::SetupGame();
    engine::SceneManager::LoadSceneAsync("Map");
    engine::Engine::StepFrames(300);
    if (engine::SceneManager::GetActiveScene().name != "Map") {
        state.SkipWithError("the island scene was not reached");
        return false;
    }
    state.counters["canvases"] = static_cast<double>(engine::Canvas::allCanvases().size());
    return true;
}

void StopIsland() {
    engine::Engine::Shutdown();
    engine::Settings::Clear();
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);
}

// Some label on the island's canvases, to change.
engine::Text* AnyLabel() {
    for (engine::Canvas* c : engine::Canvas::allCanvases())
        if (auto* t = c->GetComponentInChildren<engine::Text>()) return t;
    return nullptr;
}

void BM_IslandCanvasUpdate_NothingChanged(benchmark::State& state) {
    if (!StartIsland(state)) return;
    engine::UISystem::UpdateCanvases();  // whatever the last frame left
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine::UISystem::UpdateCanvases();
    const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    StopIsland();
    // The short first runs that size the measurement are all clock overhead.
    if (state.iterations() >= 1000 && each > kNothingChangedBudgetSeconds)
        state.SkipWithError("over the budget of 1 microsecond");
}
BENCHMARK(BM_IslandCanvasUpdate_NothingChanged)->Unit(benchmark::kNanosecond);

void BM_IslandCanvasUpdate_TextChanged(benchmark::State& state) {
    if (!StartIsland(state)) return;
    engine::Text* label = AnyLabel();
    if (!label) {
        state.SkipWithError("no label on the island");
        StopIsland();
        return;
    }
    const std::string original = label->text;
    int n = 0;
    for (auto _ : state) {
        label->text = original + std::to_string(n++ % 2);
        engine::UISystem::UpdateCanvases();
    }
    StopIsland();
}
BENCHMARK(BM_IslandCanvasUpdate_TextChanged)->Unit(benchmark::kMicrosecond);

void BM_IslandFrame_NullBackend(benchmark::State& state) {
    if (!StartIsland(state)) return;
    for (auto _ : state) engine::Engine::Step();
    state.SetLabel("null backend: nothing drawn");
    StopIsland();
}
BENCHMARK(BM_IslandFrame_NullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
