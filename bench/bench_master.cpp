// Binding master rows: 10,000 generated MasterStage rows from their JSON text, as the
// master-data load does (target: at least 50 MB/s, the "MB" counter), the same rows
// from a parsed document, as answers are bound, and the 18 sample tables.
#include "engine/core/Log.h"
#include "game/data/master/MasterStage.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/DataTableUtil.h"
#include "game/data/store/MasterDataHelper.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each field is computed from the row number, so two calls with the same count give the same text.
// Row 70, for example, gets category 2, difficulty 1, "continue_2", story 20, 170 coins and top
// background 3.
std::string StageRows(int count) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        // Each inner pair starts with a string, so nlohmann builds an object from the list, not an
        // array.
        rows.push_back({{"category", i % 10 == 0 ? 2 : 1},
                        {"event_id", 0},
                        {"stage_id", i},
                        {"quest_name", "ステージ" + std::to_string(i) + " 海辺のおさんぽ"},
                        {"difficulty", i % 7 == 0 ? 1 : 0},
                        {"continue_id", "continue_" + std::to_string(i % 3 + 1)},
                        {"story_id", i % 50},
                        {"first_reward_free_credit", 10},
                        {"reward_coin", 100 + i % 400},
                        {"top_background_id", 1 + i % 4},
                        {"middle_background_id", 1},
                        {"bottom_background_id", 1}});
    }
    return rows.dump();
}

// `bytes` is the text size of one iteration. SetBytesProcessed wants the total, hence the product;
// the invariant-rate counter multiplies by the iterations itself and divides by the time.
// 2,000,000 bytes bound in 10 ms show as 200 in "MB".
void SetRate(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BindMasterStageFromText(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string json = StageRows(10000);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = DataTableUtil::ParseListFromText<MasterStage>(json);
        // A null list counts as 0 rows, so a failed parse also trips the check after the loop.
        rows = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    // Checked outside the timed loop, on the last iteration's count; a short bind would otherwise
    // pass for a fast one.
    if (rows != 10000) state.SkipWithError("rows did not bind");
    SetRate(state, json.size());
}
BENCHMARK(BM_BindMasterStageFromText)->Unit(benchmark::kMillisecond);

void BM_BindMasterStageFromDocument(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string json = StageRows(10000);
    // Parsed once before the loop, so only the binding is timed. The rate still uses the text's
    // size, which keeps it comparable with the benchmark above.
    const auto doc = nlohmann::ordered_json::parse(json);
    for (auto _ : state) {
        auto list = DataTableUtil::ParseListFromObject<MasterStage>(doc);
        benchmark::DoNotOptimize(list);
    }
    SetRate(state, json.size());
}
BENCHMARK(BM_BindMasterStageFromDocument)->Unit(benchmark::kMillisecond);

void BM_BindSampleMasterTables(benchmark::State& state) {
    engine::Log::SetConsole(false);
    std::vector<std::pair<std::string, std::string>> tables;
    std::size_t bytes = 0;
    // The files are read into memory first, which keeps disk access out of the timing.
    for (const auto& t : DataManager::GetMasterDataList()) {
        std::ifstream in(std::filesystem::path(LUMORA_RESOURCE_DIR) / "GameMasterData_ja" / (std::string(t.name) + ".json"));
        std::stringstream ss;
        ss << in.rdbuf();
        tables.emplace_back(std::string(t.name), ss.str());
        bytes += tables.back().second.size();
    }
    for (auto _ : state) {
        for (const auto& [name, text] : tables) {
            auto rows = MasterDataHelper::LoadMasterRecords(text, name);
            if (!rows) state.SkipWithError(("table did not bind: " + name).c_str());
            benchmark::DoNotOptimize(rows);
        }
    }
    // One iteration goes through all the tables, so the rate takes their summed size.
    SetRate(state, bytes);
}
BENCHMARK(BM_BindSampleMasterTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
