// Replays every file of every fuzz target's corpus (tests/fuzz/corpus/<target>/) through
// that target's entry function, in the normal sanitizer build: what the fuzzer once found
// stays fixed. Files whose name starts with "refuse-" are hostile inputs the game must
// turn away: each has to leave at least one warning or error in the log.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzRegistry.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    std::string name;
    FuzzEntry entry;
    FuzzInit init;
};

std::vector<Target> Targets() {
    std::vector<Target> out;
    for (const FuzzTarget* t = kFuzzTargets; t->name; ++t) out.push_back({t->name, t->entry, t->init});
    return out;
}

// Test names and failure messages show the target's name, not its bytes.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, Replays) {
    const Target& t = GetParam();
    const fs::path dir = fs::path(LUMORA_FUZZ_CORPUS_DIR) / t.name.substr(std::string("fuzz_").size());
    ASSERT_TRUE(fs::is_directory(dir)) << "no corpus folder " << dir;
    if (t.init) {
        int argc = 0;
        char** argv = nullptr;
        t.init(&argc, &argv);
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "empty corpus " << dir;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int complaints = 0;
        const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
            if (level >= engine::LogLevel::Warning) ++complaints;
        });
        const int rc = t.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(rc, 0) << file.filename();
        if (file.filename().string().rfind("refuse-", 0) == 0) {
            EXPECT_GT(complaints, 0) << file.filename() << " was taken without a word";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, FuzzCorpus, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& info) { return info.param.name.substr(5); });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // Targets that started an engine leave it running, as the fuzzer does.
    engine::Engine::Shutdown();
    return rc;
}
