// What a kill during an atomic write leaves behind is cleared at the next start: only our
// own temp names, only old ones, only in our folders.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using lumora_test::TempFolder;

namespace {

void Make(const fs::path& p, bool old) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "half";
    if (old) fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(5));
}

TEST(StaleTempFilesTest, TempNamesAreOursOnly) {
    struct Case {
        const char* name;
        bool ours;
    } cases[] = {
        {".prefs.sqlite.tmp-a1B2c3", true}, {".x.tmp-ZZZZZZ", true},  {".reciept.bytes.tmp-000000", true},
        {"prefs.sqlite.tmp-a1B2c3", false}, {".tmp-a1B2c3", false},   {".x.tmp-a1B2c", false},
        {".x.tmp-a1B2c3d", false},          {".x.tmp-a1B2_3", false}, {".x.temp-a1B2c3", false},
        {"reciept.bytes", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::IsAtomicWriteTempName(c.name), c.ours) << c.name;
}

TEST(StaleTempFilesTest, OpeningTheStoreClearsOldLeftoversOfOurWrites) {
    TempFolder dir;
    const fs::path data = dir.path() + "/data";
    Make(data / ".reciept.bytes.tmp-Ab12Cd", true);
    Make(data / "img_down_loader" / ".icon.png.tmp-xY34zZ", true);
    Make(data / ".fresh.tmp-Ab12Cd", false);             // another process may be writing it
    Make(data / "notes.tmp-Ab12Cd", true);                // not our name
    Make(data / "reciept.bytes", true);
    fs::create_directories(dir.path() + "/elsewhere");
    Make(dir.path() + "/elsewhere/.x.tmp-Ab12Cd", true);  // outside the data folder
    fs::create_directory_symlink(dir.path() + "/elsewhere", data / "link");

    engine::LogCapture log;
    ASSERT_TRUE(engine::Prefs::Open((data / "prefs.sqlite").string()));
    engine::Prefs::Close();
    EXPECT_FALSE(fs::exists(data / ".reciept.bytes.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(data / "img_down_loader" / ".icon.png.tmp-xY34zZ"));
    EXPECT_TRUE(fs::exists(data / ".fresh.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(data / "notes.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(data / "reciept.bytes"));
    EXPECT_TRUE(fs::exists(dir.path() + "/elsewhere/.x.tmp-Ab12Cd"));
    EXPECT_EQ(log.Count("left by an interrupted write"), 2) << log.Text();
}

// The engine's start clears both folders it writes into: the data folder and the cache
// (the bundle cache's files and index live there, with no store opened to clear them).
TEST(StaleTempFilesTest, TheEnginesStartClearsTheDataAndCacheFolders) {
    TempFolder dir;
    const fs::path data = dir.path() + "/data", cache = dir.path() + "/cache";
    Make(data / ".reciept.bytes.tmp-Ab12Cd", true);
    Make(cache / "bundles" / ".index.json.tmp-Qw12Er", true);
    Make(cache / "bundles" / ".fresh.bin.tmp-Qw12Er", false);
    engine::EngineConfig c;
    c.headless = true;
    c.dataDir = data.string();
    c.cacheDir = cache.string();
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(engine::Engine::Init(c, &error)) << error;
    engine::Engine::Shutdown();
    EXPECT_FALSE(fs::exists(data / ".reciept.bytes.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(cache / "bundles" / ".index.json.tmp-Qw12Er"));
    EXPECT_TRUE(fs::exists(cache / "bundles" / ".fresh.bin.tmp-Qw12Er"));
    EXPECT_EQ(log.Count("left by an interrupted write"), 2) << log.Text();
}

// A write killed half-way (the file size limit ends the process mid-write, as a kill
// would): the old file is intact, the temp file is left, and the next start clears it.
TEST(StaleTempFilesTest, AKilledWriteLeavesTheOldFileAndTheNextStartClearsItsTempFile) {
    TempFolder dir;
    const std::string target = dir / "reciept.bytes";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        engine::WriteFileAtomic(target, std::string(100000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut short";
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (engine::IsAtomicWriteTempName(e.path().filename().string())) left.push_back(e.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(*engine::ReadFile(target), "old");

    EXPECT_EQ(engine::RemoveStaleTempFiles(dir.path()), 0) << "too fresh: it might still be written";
    fs::last_write_time(left[0], fs::file_time_type::clock::now() - std::chrono::minutes(2));
    EXPECT_EQ(engine::RemoveStaleTempFiles(dir.path()), 1);
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_EQ(*engine::ReadFile(target), "old");
}

}  // namespace
