// A frame of the puzzle scene during a board-wide blast: every cell's deletion plays its
// burst with the piece's picture, its gauge spark and its combo sound, and the frame steps
// all of them. The effects come from the pool; the counter "allocs" is what a blast frame
// still allocates after warm-up, "playAllocs" the part of it made while playing them.
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/boot/GameSetup.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle_view/effects/PieceDeleteEffect.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "game/puzzle_view/skills/SkillGaugeParticle.h"

#include "bench/BenchSupport.h"
#include "bench/PuzzleBenchSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocs{0};
}  // namespace

// Kept out of line, so that the compiler pairs them with each other and not with its own.
__attribute__((noinline)) void* operator new(std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t n) {
    ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using bench_puzzle::Panel;
using bench_puzzle::Pool;
constexpr int kStage = 7201;

bool StartPlay() {
    StartBenchEngine();
    return bench_puzzle::StartScene(kStage, bench_puzzle::FullStage(kStage, 30, {"R_Delete:6:9"}), 3, 600) != nullptr;
}

// What the board does for each deleted piece, for every cell at once.
void Blast(EffectManager& fx, int& points) {
    for (BasePiece2* p : Pool()->Pieces()) {
        // Each deleted piece asks where the skill button is.
        const engine::Vector3 gauge = PuzzleHudPos::GaugePos();
        const engine::Vector3 at = p->WorldPos();
        if (EffectBase* e = fx.PlayAndGet(EffectManager::Name::NormalPieceDelete, at)) {
            engine::SpriteRenderer* sr = p->MainSpriteRenderer();
            PieceDeleteEffect::SetSprite(e, sr ? sr->sprite : nullptr);
        }
        if (auto* spark = fx.PlayAndGet<SkillGaugeParticle>(EffectManager::Name::GaugeFx, at))
            spark->SetTarget(gauge, [&points] { ++points; });
        Panel()->CSEPlayer.OnPieceDelete();
    }
}

// The scene started and two blasts played out (the first fills the pool); null when the
// scene did not start.
EffectManager* StartWarmedUp(benchmark::State& state, int& points) {
    if (!StartPlay()) {
        state.SkipWithError("the puzzle scene did not start");
        return nullptr;
    }
    EffectManager& fx = *EffectManager::Instance;
    for (int round = 0; round < 2; ++round) {
        Blast(fx, points);
        engine::Engine::StepFrames(60);
    }
    return &fx;
}

void BM_PuzzleEffects_BlastFrame(benchmark::State& state) {
    int points = 0;
    EffectManager* pool = StartWarmedUp(state, points);
    if (!pool) return;
    EffectManager& fx = *pool;
    long allocs = 0, blastAllocs = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = g_allocs.load();
        Blast(fx, points);
        blastAllocs += g_allocs.load() - before;
        engine::Engine::StepFrames(1);
        allocs += g_allocs.load() - before;
        ++frames;
        state.PauseTiming();
        engine::Engine::StepFrames(59);  // the blast plays out
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
    // Of these, the ones made while the effects were played (the rest: the frame's step).
    state.counters["playAllocs"] = benchmark::Counter(static_cast<double>(blastAllocs) / static_cast<double>(frames));
    state.counters["effects"] = static_cast<double>(Pool()->Pieces().size() * 2);
    state.counters["points"] = points;
    engine::Engine::Shutdown();
}
BENCHMARK(BM_PuzzleEffects_BlastFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the effects already in flight (the frames after the blast).
void BM_PuzzleEffects_FrameInFlight(benchmark::State& state) {
    int points = 0;
    EffectManager* pool = StartWarmedUp(state, points);
    if (!pool) return;
    EffectManager& fx = *pool;
    for (auto _ : state) {
        state.PauseTiming();
        Blast(fx, points);
        engine::Engine::StepFrames(2);
        state.ResumeTiming();
        engine::Engine::StepFrames(1);
        state.PauseTiming();
        engine::Engine::StepFrames(57);
        state.ResumeTiming();
    }
    engine::Engine::Shutdown();
}
BENCHMARK(BM_PuzzleEffects_FrameInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
