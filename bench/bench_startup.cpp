// Start-up: wall time from starting the game process to its first drawn title frame.
//
// Measured from outside, as a player waits for it: the built `lumora` (next to this
// program's folder, or $LUMORA_BIN) is spawned headless with the default settings (Local
// server type, built-in resources), a fresh data and cache folder, and a screenshot of
// frame 1, the first frame of the title scene. Its log goes to a pipe (the game flushes
// every log line), and the clock stops at the line that reports the screenshot written.
// So the time holds process start and linking, engine and settings, the title scene's
// load, one frame drawn in software and its PNG; the rest of the run and the exit are not
// counted. The budget is 0.5 s on average; over it, the benchmark reports an error.
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kBudgetSeconds = 0.5;
constexpr double kGiveUpSeconds = 20;

struct Run {
    double seconds = 0;
    std::string error;
};

// One start of the game in its own folder; the time to the first drawn title frame.
Run StartOnce(const std::string& binary) {
    Run run;
    BenchGame game("startup");
    if (!game.error().empty()) {
        run.error = game.error();
        return run;
    }
    const std::string fifo = game.root() + "/log";
    const std::string shot = game.root() + "/first.png";
    if (mkfifo(fifo.c_str(), 0600) != 0) {
        run.error = "no log pipe";
        return run;
    }
    // Opened before the game starts, so the game's open for writing does not wait.
    int logFd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);

    const auto start = std::chrono::steady_clock::now();
    if (!game.Start(binary, {"--frames", "2", "--log", fifo, "--screenshot", "1:" + shot})) {
        run.error = game.error();
        close(logFd);
        return run;
    }

    std::string text;
    bool titleLoaded = false, drawn = false;
    const std::string shotLine = "screenshot: " + shot;
    bool ended = false;
    while (!drawn) {
        pollfd p{logFd, POLLIN, 0};
        poll(&p, 1, 5);
        char buf[4096];
        ssize_t n = read(logFd, buf, sizeof buf);
        if (n > 0) text.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = text.find('\n')) != std::string::npos; text.erase(0, nl + 1)) {
            const std::string line = text.substr(0, nl);
            if (line.find("scene loaded: Title") != std::string::npos) titleLoaded = true;
            if (line.find(shotLine) != std::string::npos) drawn = true;
        }
        if (!drawn && game.Ended()) {
            run.error = "the game ended before drawing its first frame";
            ended = true;
            break;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kGiveUpSeconds) {
            run.error = "no first frame within 20 s";
            break;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (drawn && !titleLoaded) run.error = "the first drawn frame was not the title's";

    // The rest of the run is not timed; keep reading so the game never waits on the pipe.
    if (!ended) {
        if (!run.error.empty()) game.Kill();
        while (!game.Ended()) {
            char buf[4096];
            if (read(logFd, buf, sizeof buf) <= 0) usleep(1000);
        }
    }
    close(logFd);
    return run;
}

void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    const std::string binary = GameBinary();
    double total = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        Run r = StartOnce(binary);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.seconds);
        total += r.seconds;
        worst = std::max(worst, r.seconds);
        ++runs;
    }
    if (runs == 0) return;
    const double mean = total / runs;
    state.counters["worst_ms"] = worst * 1000;
    state.counters["budget_ms"] = kBudgetSeconds * 1000;
    if (mean > kBudgetSeconds) {
        static std::string why;
        why = "start-up takes " + std::to_string(mean) + " s on average, over the 0.5 s budget";
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_StartupToFirstTitleFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
