// Protected credential storage: round trip, nothing readable on disk, permissions, and
// a damaged store failing closed.
#include "platform/credentials/CredentialStore.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/storage/Prefs.h"
#include "support/HeadlessTest.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using platform::CredentialStore;
namespace fs = std::filesystem;

namespace {

// Works the store through its public calls, then looks at or damages its files underneath. The
// helpers read and write raw bytes and report permission bits, which the store's own interface
// does not show. In the damage test each row stores a text, breaks a file, reads, and stores
// again, while a log capture tells which check refused the data. State lives in files and in
// process-wide paths, so tests that disturb them clean up or restore them before going on.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// next read. Truncation matters for the cases that make a file shorter.
void Spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// Only the nine permission bits are kept. A path that cannot be examined gives -1, which no real
// mode equals, so a missing file fails the comparison.
int Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// Mixes ASCII with multi-byte characters: the round trip covers both, while the search on disk
// looks for the ASCII part.
const std::string kPassword = "pa55-word-パスワード";

using CredentialStoreTest = HeadlessTest;

TEST_F(CredentialStoreTest, StoresReadsAndDeletesTextsByName) {
    EXPECT_FALSE(CredentialStore::Read("Transfar_Pass"));
    ASSERT_TRUE(CredentialStore::Store("Transfar_Pass", kPassword));
    ASSERT_TRUE(CredentialStore::Store("Other", ""));
    // The "?" is none of the stored texts, so a missing entry cannot pass for an empty one.
    EXPECT_EQ(CredentialStore::Read("Transfar_Pass").value_or("?"), kPassword);
    EXPECT_EQ(CredentialStore::Read("Other").value_or("?"), "") << "an empty text is a value";
    ASSERT_TRUE(CredentialStore::Store("Transfar_Pass", "second"));
    EXPECT_EQ(CredentialStore::Read("Transfar_Pass").value_or("?"), "second");

    EXPECT_TRUE(CredentialStore::Delete("Transfar_Pass"));
    EXPECT_FALSE(CredentialStore::Has("Transfar_Pass"));
    // Deleting one name must leave the others in place.
    EXPECT_TRUE(CredentialStore::Has("Other"));
    EXPECT_TRUE(CredentialStore::Delete("Transfar_Pass")) << "deleting nothing is fine";
    EXPECT_TRUE(CredentialStore::DeleteAll());
    EXPECT_FALSE(CredentialStore::Has("Other"));
    EXPECT_FALSE(CredentialStore::Store("", "x"));
    EXPECT_FALSE(CredentialStore::Store("bad\nname", "x"));
}

TEST_F(CredentialStoreTest, NothingReadableOnDiskAndOnlyTheUserMayRead) {
    engine::LogCapture log;
    ASSERT_TRUE(CredentialStore::Store("Transfar_Pass", kPassword));
    // Preferences are written out first, so that a copy wrongly kept there would be on disk for
    // the search below.
    engine::Prefs::Save();
    // Neither the text, nor its name, nor its Base64 is anywhere in the data folder.
    const std::string b64 = engine::crypto::Base64Encode(kPassword);
    for (auto& f : fs::recursive_directory_iterator(engine::Application::persistentDataPath())) {
        if (!f.is_regular_file()) continue;
        std::string bytes = Slurp(f.path());
        EXPECT_EQ(bytes.find("pa55-word"), std::string::npos) << f.path();
        EXPECT_EQ(bytes.find("Transfar_Pass"), std::string::npos) << f.path();
        EXPECT_EQ(bytes.find(b64), std::string::npos) << f.path();
    }
    EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass"));
    EXPECT_FALSE(log.Contains("pa55-word"));
    // Octal modes: 0600 lets only the owner read and write, and 0700 adds the search right that a
    // folder needs.
    EXPECT_EQ(Mode(CredentialStore::keyPath()), 0600);
    EXPECT_EQ(Mode(CredentialStore::storePath()), 0600);
    EXPECT_EQ(Mode(CredentialStore::folder()), 0700);

    // Two writes of the same text differ (a fresh IV each time).
    std::string before = Slurp(CredentialStore::storePath());
    ASSERT_TRUE(CredentialStore::Store("Transfar_Pass", kPassword));
    EXPECT_NE(Slurp(CredentialStore::storePath()), before);
}

TEST_F(CredentialStoreTest, ADamagedStoreFailsClosedAndIsSetAsideOnTheNextWrite) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* logged;
    };
    // The offset is negative and counts from the end: -1 is the last byte, and minus the file's
    // size is index 0, the first. Flipping one bit keeps the length, so a size check alone would
    // not notice the change.
    auto flip = [](const std::string& path, long offsetFromEnd) {
        std::string b = Slurp(path);
        b[static_cast<size_t>(static_cast<long>(b.size()) + offsetFromEnd)] ^= 0x01;
        Spit(path, b);
    };
    // Declared before the table because its lambdas hold both paths by reference and use them when
    // the loop runs.
    const std::string store = CredentialStore::storePath(), key = CredentialStore::keyPath();
    // Changed cipher text, a changed MAC and a changed key of the right length share one message,
    // since a failed check cannot tell which side is wrong. A missing key and a shortened key file
    // are recognised earlier and have messages of their own.
    const Case cases[] = {
        {"cipher text", [&] { flip(store, -40); }, "damaged or written under another key"},
        {"MAC", [&] { flip(store, -1); }, "damaged or written under another key"},
        {"magic", [&] { flip(store, -static_cast<long>(Slurp(store).size())); }, "not a credential store"},
        {"truncated", [&] { Spit(store, Slurp(store).substr(0, 30)); }, "not a credential store"},
        {"empty", [&] { Spit(store, ""); }, "not a credential store"},
        {"key deleted", [&] { fs::remove(key); }, "its key is missing or damaged"},
        {"key truncated", [&] { Spit(key, Slurp(key).substr(0, 10)); }, "the key file is damaged"},
        {"another key", [&] { flip(key, -1); }, "damaged or written under another key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row begins with a successful write, so the failed read that follows comes from this
        // row's damage.
        ASSERT_TRUE(CredentialStore::Store("Transfar_Pass", kPassword));
        c.damage();
        // Started after the damage, so the log holds the messages of the read and not those of the
        // write above.
        engine::LogCapture log;
        EXPECT_FALSE(CredentialStore::Read("Transfar_Pass"));
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass")) << "no fall-back to the plain store";

        // A later write starts afresh and keeps the unreadable file for inspection.
        ASSERT_TRUE(CredentialStore::Store("Transfar_Pass", "new"));
        EXPECT_EQ(CredentialStore::Read("Transfar_Pass").value_or("?"), "new");
        bool setAside = false;
        for (auto& f : fs::directory_iterator(CredentialStore::folder()))
            setAside = setAside || f.path().filename().string().find(".damaged-") != std::string::npos;
        EXPECT_TRUE(setAside);
        // The set-aside files are removed, so that the next row finds one only if its own write
        // put it there.
        for (auto& f : fs::directory_iterator(CredentialStore::folder()))
            if (f.path().filename().string().find(".damaged-") != std::string::npos) fs::remove(f.path());
    }
}

TEST_F(CredentialStoreTest, WithoutADataFolderNothingIsStored) {
    const std::string data = engine::Application::persistentDataPath();
    const std::string cache = engine::Application::temporaryCachePath();
    // Only the data path is emptied. Both paths were saved above, because Configure takes all the
    // settings at once and they must be put back.
    engine::Application::Configure(true, "", cache, engine::Application::companyName(),
                                   engine::Application::identifier());
    engine::LogCapture log;
    EXPECT_FALSE(CredentialStore::Store("Transfar_Pass", kPassword));
    EXPECT_FALSE(CredentialStore::Read("Transfar_Pass"));
    EXPECT_TRUE(log.Contains("no data folder"));
    EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass"));
    // The checks above are EXPECTs, which carry on after a failure, so this restoring call is
    // still reached and later tests get their folder back.
    engine::Application::Configure(true, data, cache, engine::Application::companyName(),
                                   engine::Application::identifier());
}

}  // namespace
