// A whole play as the unattended player plays it, headless: the logic of every frame from
// the board's first rest to the end of the play, with bombs, cascades, shuffles and the
// last bonus as they come. Reports the 99th percentile and the longest frame.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "game/framework/boot/GameSetup.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string_view>
#include <vector>

namespace {

void BM_AutoplayedPlayFrame(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    std::vector<double> frames;
    int plays = 0;
    for (auto _ : state) {
        StartBenchEngine();
        std::atomic<bool> ended{false};
        const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
            if (text.find("puzzle end:") != std::string_view::npos) ended = true;
        });
        engine::Settings::Set("puzzle.autoplay", true);
        engine::Settings::Set("puzzle.testStage", stage);
        engine::Settings::Set("randomSeed", 3);
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("Puzzle");
        for (int i = 0; i < 60000 && !ended; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine::Engine::Step();
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        engine::Log::RemoveSink(sink);
        plays += ended ? 1 : 0;
        engine::Engine::Shutdown();
    }
    // The scene's first frames load it; the play's own frames follow.
    std::vector<double> play(frames.begin() + std::min<size_t>(frames.size(), 30), frames.end());
    std::sort(play.begin(), play.end());
    if (!play.empty()) {
        state.counters["p99_us"] = play[std::min(play.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(play.size())))];
        state.counters["max_us"] = play.back();
    }
    state.counters["frames"] = static_cast<double>(play.size());
    state.counters["ended"] = plays;
}
BENCHMARK(BM_AutoplayedPlayFrame)->Arg(5)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
