/*
 * Puts the key-value store through closing, reopening, a crash and damaged files. Prefs is used
 * through static calls, so one store serves the whole process; the fixture closes it around each
 * test, and persistence is shown by closing, opening the same path and reading again. The
 * parameterized test spoils a file in several ways and expects Open to move it aside and start an
 * empty store in its place. Where the location itself cannot be used, Open fails and the store
 * keeps working in memory.
 */
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Prefs;
using lumora_test::TempFolder;

namespace {

// TearDown runs before the members are destroyed, so the store is closed before TempFolder removes
// its files. SetUp closes it as well, which discards values that code before the test may have
// left in memory.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }

    // The moved-aside copies of `file` in its folder.
    std::vector<std::string> DamagedCopies(const std::string& file) {
        std::vector<std::string> found;
        std::string prefix = fs::path(file).filename().string() + ".damaged-";
        for (auto& e : fs::directory_iterator(fs::path(file).parent_path())) {
            std::string name = e.path().filename().string();
            // A write-ahead log moved along with its store would carry the same prefix; skipping
            // -wal names keeps the result at one entry per damaged store.
            if (name.starts_with(prefix) && !name.ends_with("-wal")) found.push_back(e.path().string());
        }
        return found;
    }

    TempFolder tmp;
    // Declared after tmp because its initial value uses tmp. The data folder does not exist yet,
    // so Open has to create it.
    std::string file = tmp / "data/prefs.sqlite";
};

TEST_F(PrefsTest, ValuesSurviveCloseAndOpen) {
    ASSERT_TRUE(Prefs::Open(file)) << "creates the missing folder";
    EXPECT_EQ(Prefs::path(), file);
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetInt("overwritten", 1);
    Prefs::SetInt("overwritten", 2);
    Prefs::SetFloat("volume", 0.1f);
    // Lies below the smallest normal float, about 1.18e-38, so it survives only if denormal values
    // are stored without rounding to zero.
    Prefs::SetFloat("tiny", 1e-38f);
    Prefs::SetString("name", "ミケ the cat");
    Prefs::SetString("empty", "");
    // The length of 3 is needed: built from a bare literal, the view would end at the nul and hold
    // only "a".
    Prefs::SetString("nul", std::string_view("a\0b", 3));
    Prefs::Close();

    EXPECT_FALSE(Prefs::HasKey("min")) << "closed: back to an empty in-memory store";

    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(Prefs::GetInt("overwritten"), 2);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(Prefs::GetString("name"), "ミケ the cat");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    // The default of "default" tells a stored empty string from a missing key: only a missing key
    // may return it.
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_FALSE(Prefs::HasKey("never"));
    EXPECT_EQ(Prefs::GetInt("never", 42), 42);
}

// A getter of another type must return its default and not convert. The defaults differ from the
// stored values, so a conversion would show: reading "i" as a float has to give -1, not 7.
TEST_F(PrefsTest, ValuesKeepTheirType) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("i", 7);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetFloat("nan", NAN);
    Prefs::SetString("s", "12");

    EXPECT_EQ(Prefs::GetInt("i", -1), 7);
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");

    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    // NaN is not equal to itself, so EXPECT_EQ could not pass here. The default of 1 would show
    // that the value had been lost.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));

    EXPECT_EQ(Prefs::GetInt("s", -1), -1) << "a string of digits is still a string";
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("s", "d"), "12");

    // Setting a key with another type replaces both value and type.
    Prefs::SetString("i", "now text");
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, DeletesArePersisted) {
    ASSERT_TRUE(Prefs::Open(file));
    for (const char* k : {"a", "b", "c"}) Prefs::SetInt(k, 1);
    Prefs::DeleteKey("b");
    // Deleting a key that was never set must do no harm to the others.
    Prefs::DeleteKey("missing");
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(file));
    for (const char* k : {"a", "b", "c"}) EXPECT_FALSE(Prefs::HasKey(k)) << k;
}

TEST_F(PrefsTest, WorksInMemoryBeforeOpenAndDropsThoseValues) {
    EXPECT_EQ(Prefs::path(), "");
    Prefs::SetInt("early", 5);
    EXPECT_EQ(Prefs::GetInt("early"), 5);
    Prefs::Save();  // nothing to checkpoint, must not fail

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(file));
    // Values set before Open are not carried into the file, and the log has to say so.
    EXPECT_TRUE(log.Contains("dropped")) << log.Text();
    EXPECT_FALSE(Prefs::HasKey("early"));
}

TEST_F(PrefsTest, EverySetIsCommittedBeforeACrash) {
    // The fixture has closed the store, so no open file database is carried into the child. SQLite
    // connections must not be used across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so the child neither closes the store nor deletes the temp folder
    // that the parent still needs.
    if (child == 0) {
        // Dies without closing or saving, as a crash would.
        bool ok = Prefs::Open(file);
        Prefs::SetInt("stage", 12);
        Prefs::SetString("last", "Puzzle");
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waiting first means the child is gone, along with its locks, before the parent opens the
    // same file. A non-zero exit would mean that the child never opened its store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("stage"), 12);
    EXPECT_EQ(Prefs::GetString("last"), "Puzzle");
}

TEST_F(PrefsTest, SaveFoldsTheLogIntoTheMainFile) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("coins", 300);
    Prefs::Save();
    // The main file alone, without its -wal, must hold the value now.
    const std::string copy = tmp / "copy.sqlite";
    // The copy is taken while the store is still open. Closing the last connection makes SQLite
    // fold the log in by itself, which would hide a Save that did nothing.
    fs::copy_file(file, copy);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(copy));
    EXPECT_EQ(Prefs::GetInt("coins"), 300);
}

// Each writes a file that is not a usable store.
struct Damage {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const std::string& file)> make;
};

class DamagedStore : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

// The damage is written first and its bytes are read before Open, since afterwards the path
// belongs to the new store. The folder has to be made here because sqlite3_open creates a file but
// not its parents.
TEST_P(DamagedStore, IsMovedAsideLoggedAndReplaced) {
    ASSERT_TRUE(engine::EnsureDirectory(fs::path(file).parent_path().string()));
    GetParam().make(file);
    const auto damagedBytes = engine::ReadFile(file);
    ASSERT_TRUE(damagedBytes);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(log.Contains("Prefs: damaged store moved to " + file + ".damaged-")) << log.Text();
    auto copies = DamagedCopies(file);
    ASSERT_EQ(copies.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
    EXPECT_TRUE(engine::ReadFile(copies[0]) == damagedBytes) << "kept as it was for inspection";

    // The fresh store is empty and works across runs.
    EXPECT_FALSE(Prefs::HasKey("old"));
    Prefs::SetInt("new", 1);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("new"), 1);
    // Still one copy after another Open: the replacement must count as healthy and not be moved
    // aside in its turn.
    EXPECT_EQ(DamagedCopies(file).size(), 1u);
}

void WriteBytes(const std::string& file, const std::string& bytes) { ASSERT_TRUE(engine::WriteFileAtomic(file, bytes)); }

// The values alone take 400 times 200, or 80000 bytes, enough to spread over many pages. Close is
// needed so that the content reaches the main file and the test's own Open starts from that file.
void MakeStoreWithManyKeys(const std::string& file) {
    ASSERT_TRUE(Prefs::Open(file));
    for (int i = 0; i < 400; ++i) Prefs::SetString("old" + std::to_string(i), std::string(200, 'v'));
    Prefs::Close();
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedStore,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const std::string& f) {
                   std::string bytes;
                   // A fixed sequence, so that each run sees the same bytes: 0, 138, 25 and so on.
                   for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
                   WriteBytes(f, bytes);
               }},
        Damage{"TextFile", [](const std::string& f) { WriteBytes(f, "volume=0.5\n"); }},
        Damage{"TornPages",
               [](const std::string& f) {
                   // A real store whose middle pages were overwritten, as by a bad sector.
                   MakeStoreWithManyKeys(f);
                   std::string bytes = *engine::ReadFile(f);
                   ASSERT_GT(bytes.size(), 5u * 4096);
                   // Overwrites offsets 4096 to 16383 and leaves the first 4096 bytes alone, so
                   // the file still begins with a valid SQLite header. The size check above makes
                   // sure that untouched data follows the torn stretch.
                   for (size_t i = 4096; i < 4u * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
                   WriteBytes(f, bytes);
               }},
        Damage{"ForeignDatabase",
               [](const std::string& f) {
                   sqlite3* db = nullptr;
                   ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
                   // A healthy database whose prefs table has other columns than the store
                   // expects. SQLite opens it without complaint, so only a look at the table can
                   // tell that it is not ours.
                   ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
                             SQLITE_OK);
                   sqlite3_close(db);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, UnusableLocationFallsBackToMemoryAndKeepsTheFile) {
    // Not damage: nothing may be moved aside.
    ASSERT_TRUE(engine::WriteFileAtomic(tmp / "blocker", "a file where a folder should be"));
    LogCapture log;
    // The parent is a regular file, so neither the folder nor the store can be created. Prefs must
    // then answer from memory, with an empty path.
    EXPECT_FALSE(Prefs::Open(tmp / "blocker/prefs.sqlite"));
    EXPECT_TRUE(log.Contains("Prefs: cannot open")) << log.Text();
    EXPECT_EQ(Prefs::path(), "");
    Prefs::SetInt("still", 3);
    EXPECT_EQ(Prefs::GetInt("still"), 3);

    // A folder where the file should be is not damage either.
    ASSERT_TRUE(engine::EnsureDirectory(tmp / "dir.sqlite"));
    EXPECT_FALSE(Prefs::Open(tmp / "dir.sqlite"));
    EXPECT_TRUE(fs::is_directory(tmp / "dir.sqlite"));
    EXPECT_TRUE(DamagedCopies(tmp / "dir.sqlite").empty());
}

}  // namespace
