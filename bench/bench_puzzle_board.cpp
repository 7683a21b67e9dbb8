// The puzzle board as the player feels it, headless: loading a stage file and building its
// 9 x 11 board, a frame of the idle board, the logic of the frames of a board-wide cascade
// with refill (p99), finding every match on a full board and the best possible move.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/framework/boot/GameSetup.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/NewPuzzleStageDatas.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"
#include "game/puzzle/turn/HitFinder.h"
#include "game/puzzle/turn/MatchingFinder.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"

#include "bench/BenchSupport.h"
#include "bench/PuzzleBenchSupport.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace {

constexpr int kBenchStage = 9101;

std::shared_ptr<PuzzleStageData> FullStage(const std::map<std::pair<int, int>, std::string>& cells = {}) {
    return bench_puzzle::FullStage(kBenchStage, 99, {"R_Delete:1:999"}, cells);
}

PuzzlePanel* BuildBoard(std::shared_ptr<PuzzleStageData> stage) {
    engine::GameObject* go = engine::GameObject::Create("PuzzleManager");
    go->AddComponent<PuzzleDataManager>()->Init();
    for (const char* child : {"BGPanel", "PiecePanel"})
        engine::GameObject::Create(child)->transform()->SetParent(go->transform(), false);
    auto* panel = go->AddComponent<PuzzlePanel>();
    panel->Init(nullptr, std::move(stage), false);
    panel->ForceChangeState(PuzzlePanel::State::Pause);
    return panel;
}

PuzzlePanel* StartScene(std::shared_ptr<PuzzleStageData> stage) {
    return bench_puzzle::StartScene(kBenchStage, std::move(stage), 7);
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Builds a board from the stage that `stage` gives each round (and takes it down again
// untimed): the stage load is measured with it when `stage` loads the file.
template <class StageFn>
void MeasureBoardBuilds(benchmark::State& state, StageFn&& stage) {
    for (auto _ : state) {
        PuzzlePanel* panel = BuildBoard(stage());
        benchmark::DoNotOptimize(panel->Pool()->ActivePieceCount());
        state.PauseTiming();
        engine::Object::DestroyImmediate(panel->gameObject());
        state.ResumeTiming();
    }
}

void BM_StageLoadAndBoardBuild(benchmark::State& state) {
    StartBenchEngine();
    Helper::SetRandomSeed(1);
    MeasureBoardBuilds(state, [] { return StageFileLoader::LoadFromFile(40); });
    engine::Engine::Shutdown();
}
BENCHMARK(BM_StageLoadAndBoardBuild)->Unit(benchmark::kMicrosecond);

// The two halves on their own: the file read and parsed, the board built from it.
void BM_StageLoad(benchmark::State& state) {
    StartBenchEngine();
    Helper::SetRandomSeed(1);
    for (auto _ : state) benchmark::DoNotOptimize(StageFileLoader::LoadFromFile(40));
    engine::Engine::Shutdown();
}
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMicrosecond);

void BM_BoardBuild(benchmark::State& state) {
    StartBenchEngine();
    Helper::SetRandomSeed(1);
    auto data = StageFileLoader::LoadFromFile(40);
    MeasureBoardBuilds(state, [&data] { return data; });
    engine::Engine::Shutdown();
}
BENCHMARK(BM_BoardBuild)->Unit(benchmark::kMicrosecond);

// The engine started and the puzzle scene on a full board with one move (three of colour 6
// in an L), run until it takes input; null (the benchmark skipped) when it never does.
PuzzlePanel* StartFullBoard(benchmark::State& state) {
    StartBenchEngine();
    PuzzlePanel* panel = StartScene(FullStage({{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
    if (!panel) {
        state.SkipWithError("the board never took input");
        engine::Engine::Shutdown();
    }
    return panel;
}

void BM_IdleBoardFrame(benchmark::State& state) {
    PuzzlePanel* panel = StartFullBoard(state);
    if (!panel) return;
    for (auto _ : state) engine::Engine::Step();
    state.counters["cells"] = static_cast<double>(panel->Pool()->Grids_Array().size());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_CascadeFrame(benchmark::State& state) {
    PuzzlePanel* panel = StartFullBoard(state);
    if (!panel) return;
    std::vector<double> frames;
    for (auto _ : state) {
        // Every piece of the board goes at once: the whole board falls and refills, and
        // the new pieces cascade until it settles.
        state.PauseTiming();
        auto* m = engine::FindObjectOfType<PuzzleManager>();
        panel = m ? m->puzzlePanel.get() : nullptr;
        if (!panel) break;
        for (Grid* g : panel->Pool()->Grids_Array())
            if (g->GetPiece()) panel->Pool()->DeletePiece(g->Index, DamgeSource::Skill);
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine::Engine::Step();
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            if (panel->IsCanInput()) break;
        }
    }
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["frames"] = static_cast<double>(frames.size());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GetAllMatching(benchmark::State& state) {
    StartBenchEngine();
    // Rows of one colour two apart: many matches to find and merge.
    std::map<std::pair<int, int>, std::string> cells;
    for (int x = 0; x < 9; ++x)
        for (int y : {1, 3, 5, 7, 9}) cells[{x, y}] = std::to_string(1 + y / 2);
    PuzzlePanel* panel = BuildBoard(FullStage(cells));
    size_t found = 0;
    for (auto _ : state) {
        auto m = MatchingFinder::GetAllMatching(*panel->Pool());
        found = m.size();
        benchmark::DoNotOptimize(m);
    }
    state.counters["matches"] = static_cast<double>(found);
    engine::Engine::Shutdown();
}
BENCHMARK(BM_GetAllMatching)->Unit(benchmark::kMicrosecond);

void BM_FindMaxMatchHit(benchmark::State& state) {
    StartBenchEngine();
    // No move anywhere: every search runs over the whole board.
    PuzzlePanel* panel = BuildBoard(FullStage());
    for (auto _ : state) {
        auto h = HitFinder(*panel->Pool()).FindMaxMatchHit();
        benchmark::DoNotOptimize(h);
    }
    engine::Engine::Shutdown();
}
BENCHMARK(BM_FindMaxMatchHit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
