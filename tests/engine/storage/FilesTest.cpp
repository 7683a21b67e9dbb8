/*
 * Runs the engine's file helpers against real folders: atomic writes, whole-file reads, folder
 * creation, moving damaged files aside and the choice of data and cache folders. Files are set up
 * through Put, which uses the same atomic write that is under test, and Listing shows what a
 * folder holds before and after. The failed-write tests share a fixture that compares these
 * listings. Environment variables, the file-size limit and a signal handler belong to the whole
 * process, so the tests that change them put them back for the tests that follow.
 */
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;
using engine::LogCapture;
using lumora_test::TempFolder;

namespace {

// Walks subfolders too and gives paths relative to dir, so a leftover temp file at any depth shows
// up. A set makes the comparison independent of the order in which the disk lists its entries.
std::set<std::string> Listing(const std::string& dir) {
    std::set<std::string> names;
    for (auto& e : fs::recursive_directory_iterator(dir)) names.insert(fs::relative(e.path(), dir).string());
    return names;
}

// A failed ASSERT here ends only Put: the calling test is marked as failed but runs on.
void Put(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(engine::WriteFileAtomic(path, bytes)) << path;
}

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // The old value is copied because setenv may invalidate the pointer that getenv returned. The
    // name is kept as a bare pointer, so it must outlive the object; string literals do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Holds nothing when the variable did not exist. That differs from an empty value, which the
    // destructor sets again as empty.
    std::optional<std::string> old_;
};

}  // namespace

TEST(Files, WriteCreatesFoldersReplacesContentAndReadsBackBytes) {
    TempFolder tmp;
    const std::string path = tmp / "a/b/c/save.bin";
    // The explicit length keeps the bytes after the nul: 6 for "binary", 1 nul, 4 for "with", 1
    // for 0xff and 3 for "nul" make 15.
    const std::string first("binary\0with\xffnul", 15);
    Put(path, first);
    EXPECT_EQ(engine::ReadFile(path), first);

    Put(path, "second");
    EXPECT_EQ(engine::ReadFile(path), "second");
    Put(path, "");
    // An empty file must read as an empty string, not as nullopt, which is the answer for a
    // missing file.
    EXPECT_EQ(engine::ReadFile(path), "");

    // Only the file itself: no temp files left behind.
    EXPECT_EQ(Listing(tmp.path()), (std::set<std::string>{"a", "a/b", "a/b/c", "a/b/c/save.bin"}));
}

TEST(Files, ReplacingKeepsTheModeOfTheOldFile) {
    TempFolder tmp;
    const std::string path = tmp / "secret.json";
    Put(path, "{}");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    Put(path, "{\"a\":1}");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file-type bits that st_mode also carries, leaving the permissions alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

class FailedWrite : public ::testing::Test {
protected:
    // A failed write returns false, says why, and leaves the folder exactly as it was.
    void ExpectFailureLeavesFolderAsItWas(const std::string& path, const std::string& payload) {
        // Listings compare names, not bytes, so each test reads its old file again after calling
        // this.
        auto before = Listing(tmp.path());
        LogCapture log;
        EXPECT_FALSE(engine::WriteFileAtomic(path, payload));
        EXPECT_TRUE(log.Contains("WriteFileAtomic: ")) << log.Text();
        EXPECT_TRUE(log.Contains(path)) << log.Text();
        EXPECT_EQ(Listing(tmp.path()), before);
    }
    TempFolder tmp;
};

TEST_F(FailedWrite, ParentIsARegularFile) {
    Put(tmp / "blocker", "old");
    ExpectFailureLeavesFolderAsItWas(tmp / "blocker/save.json", "new");
    EXPECT_EQ(engine::ReadFile(tmp / "blocker"), "old");
}

TEST_F(FailedWrite, TargetIsAFolder) {
    Put(tmp / "save.json/inside", "old");
    ExpectFailureLeavesFolderAsItWas(tmp / "save.json", "new");
    EXPECT_EQ(engine::ReadFile(tmp / "save.json/inside"), "old");
}

TEST_F(FailedWrite, DiskFullHalfWayKeepsTheOldContent) {
    const std::string path = tmp / "save.json";
    Put(path, "old content");
    // A file-size limit makes write() fail part-way, like a full disk (and works as root).
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ would kill the test process when the limit is passed. Ignored, it lets
    // write() return an error that WriteFileAtomic can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit goes down. The hard limit stays, so even a process without privileges
    // can raise the soft one back to its saved value. The payload of 100000 bytes is well past
    // 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectFailureLeavesFolderAsItWas(path, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(engine::ReadFile(path), "old content");
}

TEST(Files, ReadFileOfMissingFileOrFolderGivesNothing) {
    TempFolder tmp;
    LogCapture log;
    EXPECT_EQ(engine::ReadFile(tmp / "missing"), std::nullopt);
    EXPECT_EQ(log.Text(), "") << "a missing file is normal and not logged";
    // A folder also gives nothing, but the silence checked above is asked for a missing file only.
    EXPECT_EQ(engine::ReadFile(tmp.path()), std::nullopt);
}

TEST(Files, EnsureDirectory) {
    TempFolder tmp;
    EXPECT_TRUE(engine::EnsureDirectory(tmp / "x/y"));
    EXPECT_TRUE(engine::EnsureDirectory(tmp / "x/y")) << "existing folder is fine";
    EXPECT_TRUE(fs::is_directory(tmp / "x/y"));
    Put(tmp / "file", "f");
    LogCapture log;
    // The same regular file stands in the way twice: first as the folder asked for, then as a
    // parent of it.
    EXPECT_FALSE(engine::EnsureDirectory(tmp / "file"));
    EXPECT_FALSE(engine::EnsureDirectory(tmp / "file/sub"));
    EXPECT_TRUE(log.Contains("EnsureDirectory"));
}

TEST(Files, MoveAsideKeepsEveryDamagedCopy) {
    TempFolder tmp;
    const std::string path = tmp / "prefs.sqlite";
    // Group 1 must come out as the original path. The optional number at the end is what tells
    // copies apart when the stamp is already taken.
    const std::regex pattern(R"((.*)\.damaged-\d{8}T\d{6}(-\d+)?)");

    // Copies named for this second and the next already exist: they must not be overwritten.
    std::set<std::string> decoys;
    // The stamp is in UTC, such as 20240305T070809. Taking two neighbouring seconds keeps the
    // clash in place even if the clock ticks over before the first move.
    for (std::time_t t : {std::time(nullptr), std::time(nullptr) + 1}) {
        std::tm utc {};
        ::gmtime_r(&t, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
        decoys.insert(path + ".damaged-" + stamp);
    }
    for (auto& d : decoys) Put(d, "decoy");

    std::set<std::string> moved;
    // The second round moves the same path again, probably within the same second, so it has to
    // avoid the decoys and the first copy alike. Two entries in the set prove that the names
    // differ.
    for (std::string content : {"first", "second"}) {
        Put(path, content);
        std::string newPath;
        ASSERT_TRUE(engine::MoveAside(path, &newPath));
        std::smatch m;
        ASSERT_TRUE(std::regex_match(newPath, m, pattern)) << newPath;
        EXPECT_EQ(m[1].str(), path);
        EXPECT_EQ(engine::ReadFile(newPath), content);
        EXPECT_FALSE(fs::exists(path));
        moved.insert(newPath);
    }
    EXPECT_EQ(moved.size(), 2u);
    for (auto& d : decoys) EXPECT_EQ(engine::ReadFile(d), "decoy") << d;

    LogCapture log;
    EXPECT_FALSE(engine::MoveAside(path, nullptr)) << "nothing left to move";
    EXPECT_TRUE(log.Contains("MoveAside"));
}

TEST(Files, DataFoldersFollowTheEnvironment) {
    struct Case {
        std::optional<std::string> lumora, xdgData, xdgCache, home;
        std::string data, cache;
    };
    // Each row gives four settings, then the two expected folders. In the second row
    // LUMORA_DATA_DIR is unset, so /xdg/data wins over HOME and gets /lumora added; in the first
    // row LUMORA_DATA_DIR is used as it stands and leaves the cache folder alone.
    const Case cases[] = {
        {"/games/lumora-data", "/xdg/data", "/xdg/cache", "/home/p", "/games/lumora-data", "/xdg/cache/lumora"},
        {std::nullopt, "/xdg/data", "/xdg/cache", "/home/p", "/xdg/data/lumora", "/xdg/cache/lumora"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/lumora", "/home/p/.cache/lumora"},
        // Empty counts as unset; relative XDG folders are ignored.
        {"", "", "", "/home/p", "/home/p/.local/share/lumora", "/home/p/.cache/lumora"},
        {std::nullopt, "rel/data", "rel/cache", "/home/p", "/home/p/.local/share/lumora", "/home/p/.cache/lumora"},
    };
    for (const Case& c : cases) {
        // The guards live for one row, so the next starts from the real environment. nullopt
        // removes a variable while "" sets it to empty, and the rows cover both.
        ScopedEnv a("LUMORA_DATA_DIR", c.lumora), b("XDG_DATA_HOME", c.xdgData), d("XDG_CACHE_HOME", c.xdgCache),
            e("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDir(), c.data);
        EXPECT_EQ(engine::DefaultCacheDir(), c.cache);
        EXPECT_EQ(engine::DataFolders::DefaultDataDir(), c.data);
    }
    // Without HOME the password database still names a home folder.
    ScopedEnv a("LUMORA_DATA_DIR", std::nullopt), b("XDG_DATA_HOME", std::nullopt), e("HOME", std::nullopt);
    // The home folder depends on the account running the test, so only the end of the path can be
    // checked.
    std::string dir = engine::DefaultDataDir();
    EXPECT_FALSE(dir.empty());
    EXPECT_TRUE(dir.ends_with("/.local/share/lumora")) << dir;
}
