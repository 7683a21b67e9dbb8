// One headless frame of a busy scene: 10,000 behaviours updating and 1,000 routines waiting.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

// Times single engine steps over a crowd of trivial behaviours, a tenth of which also hold a
// sleeping routine, so the result is mostly the engine's own cost per object.
class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// At 1/60 second a frame, one wait spans about 60,000 frames; the loop then waits again, so the
// routine never finishes.
engine::Routine Sleeper() {
    while (true) co_await engine::WaitForSeconds(1000.0f);
}

void BM_HeadlessFrame(benchmark::State& state) {
    StartBenchEngine();
    for (int i = 0; i < 10000; ++i) {
        auto* s = engine::GameObject::Create("spinner")->AddComponent<Spinner>();
        if (i < 1000) s->StartCoroutine(Sleeper());
    }
    engine::Engine::StepFrames(2);  // Start has run for everyone
    for (auto _ : state) engine::Engine::Step();
    state.counters["behaviours"] = 10000;
    state.counters["routines"] = 1000;
    engine::Engine::Shutdown();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
