// The sound generator itself: the same table gives the same bytes, and a bad entry
// stops it with the entry's number and path.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(LUMORA_GENERATED_DIR) + "/../tools/soundgen/soundgen";
const std::string kTable = std::string(LUMORA_TEST_SOURCE_DIR) + "/../tools/soundgen/sounds.json";

// A status of -1 means there is no exit code: the pipe did not open, or the tool ended other than
// by exiting.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Paths come from the build and the test's own temporary folder only.
ToolRun RunTool(const std::string& args) {
    ToolRun r;
    // Standard error is folded into standard output, because popen reads only one stream and the
    // tests search the tool's messages.
    std::FILE* pipe = ::popen((kTool + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
    // pclose waits for the tool to end and gives a wait status, which has to be unpacked before it
    // can be compared with an exit code.
    const int wait = ::pclose(pipe);
    r.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return r;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a missing build file shows up as a difference from any non-empty one.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class SoundgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kTool)) GTEST_SKIP() << "soundgen is not built";
        // The process id keeps test programs running side by side out of each other's folder;
        // leftovers under the same id are deleted first.
        dir_ = fs::path(::testing::TempDir()) / ("soundgen-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form reports a failed delete through ec instead of throwing out of the
        // teardown.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(SoundgenTest, TheSameTableMakesTheSameBytesAsTheBuild) {
    ToolRun r = RunTool("--table " + kTable + " --out " + dir_.string() + " --only _02");
    ASSERT_EQ(r.status, 0) << r.output;
    int compared = 0;
    for (auto& e : fs::recursive_directory_iterator(dir_)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), dir_);
        EXPECT_EQ(ReadAll(e.path()), ReadAll(fs::path(LUMORA_GENERATED_DIR) / rel)) << rel;
        ++compared;
    }
    // Without this count a run that wrote nothing would pass, since the loop above would have
    // nothing to compare.
    EXPECT_GE(compared, 10) << "se_020..se_029, bgm_002 and their mirrors";
}

TEST_F(SoundgenTest, ABadEntryStopsTheToolWithItsNumberAndPath) {
    // The entries text is put between the brackets of the "sounds" list, so one row may hold
    // several. Entries count from 0, which is why the duplicate in the third row is reported as
    // entry 1.
    struct Case {
        const char* entries;
        const char* message;
    } cases[] = {
        {R"({"se": 1, "recipe": "kazoo"})", "entry 0 (Sound/SE/se_001): unknown recipe 'kazoo'"},
        {R"({"se": 1, "recipe": "blip", "freq": true})", "entry 0 (Sound/SE/se_001): freq must be Hz or a note name"},
        {R"({"se": 1, "recipe": "blip"}, {"path": "Sound/SE/se_001", "recipe": "pop"})", "entry 1 (Sound/SE/se_001): made twice"},
        {R"({"path": "../outside", "recipe": "pop"})", "entry 0: bad path '../outside'"},
        {R"({"recipe": "pop"})", "an entry needs"},
    };
    for (auto& c : cases) {
        const fs::path table = dir_ / "table.json";
        // The temporary stream closes at the end of this statement, so the table is completely
        // written before the tool reads it.
        std::ofstream(table) << R"({"sounds": [)" << c.entries << "]}";
        ToolRun r = RunTool("--table " + table.string() + " --out " + (dir_ / "out").string());
        EXPECT_EQ(r.status, 3) << c.entries << " (3: the tool's own refusal)";
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.entries << "\n" << r.output;
    }
    // Output goes to dir_/out, so "../outside" would have landed in dir_ itself. The refusal must
    // come before anything is written there.
    EXPECT_FALSE(fs::exists(dir_ / "outside.wav"));
}

}  // namespace
