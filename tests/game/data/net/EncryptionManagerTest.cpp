/*
 * Checks how EncryptionManager writes an enciphered text to a file and reads it back. A file holds
 * a little-endian length, the IV, a second length and the Base64 cipher text; Python scripts read
 * and write the same layout independently. Damaged files must be moved beside their path, not
 * lost, and replaced by an enciphered empty text. The key and the IV alphabet come from the
 * settings, so the fixture loads them before it fetches the shared instance.
 */
#include "game/data/net/EncryptionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/storage/Files.h"
#include "RunPython.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads four bytes as a little-endian signed number: 10 00 00 00 in hex gives 16, and ff ff ff ff
// gives -1. The caller has to make sure that pos + 3 lies inside the text.
std::int32_t Int32At(const std::string& bytes, size_t pos) {
    std::uint32_t u = 0;
    // The step through unsigned char stops a byte such as 0xff from being sign-extended and
    // filling the higher bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Every file beside path whose name starts with path's name and ".damaged-".
std::vector<fs::path> SetAside(const fs::path& path) {
    std::vector<fs::path> out;
    // rfind with start position 0 can match only at the beginning, so it works as a starts-with
    // test. The parent directory has to exist, or the iterator throws.
    for (const auto& e : fs::directory_iterator(path.parent_path()))
        if (e.path().filename().string().rfind(path.filename().string() + ".damaged-", 0) == 0) out.push_back(e.path());
    return out;
}

class EncryptionManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Settings::Load(LUMORA_CONFIG_DIR, "", &error)) << error;
        store = EncryptionManager::GetInstance();
        ASSERT_NE(store, nullptr);
        dir = fs::path(tempDir()) / "files";
        fs::create_directories(dir);
    }
    // Borrowed from GetInstance, not owned. It is dead once its game object has been destroyed.
    EncryptionManager* store = nullptr;
    fs::path dir;
};

TEST_F(EncryptionManagerTest, EmptyTextGivesTheFixedLayout) {
    const std::string path = (dir / "reciept.bytes").string();
    ASSERT_TRUE(store->savaData("", path));
    auto bytes = engine::ReadFile(path);
    ASSERT_TRUE(bytes);
    // Empty text still takes one 16-byte block of padding, which is 24 characters in Base64. With
    // the two lengths and the IV that makes 48 bytes, the size later tests use to recognise the
    // enciphered empty text.
    ASSERT_EQ(bytes->size(), 4u + 16u + 4u + 24u);
    EXPECT_EQ(Int32At(*bytes, 0), 16);
    // The second length sits at offset 20, after the 4-byte length and the 16 IV bytes, and counts
    // Base64 characters, not cipher bytes.
    EXPECT_EQ(Int32At(*bytes, 20), 24);
    const std::string iv = bytes->substr(4, 16);
    const std::string chars = engine::Settings::GetString("passwordChars");
    // The IV is made of characters from the passwordChars setting, not of arbitrary bytes.
    for (char c : iv) EXPECT_NE(chars.find(c), std::string::npos) << c;
    EXPECT_EQ(store->getData(path), "");
}

TEST_F(EncryptionManagerTest, TwoWritesOfOneTextDifferAndBothReadBack) {
    const std::string text = R"([{"receipt":"r-1","signature":"s","note":"受け取り"}])";
    const std::string a = (dir / "a.bytes").string(), b = (dir / "b.bytes").string();
    ASSERT_TRUE(store->savaData(text, a));
    ASSERT_TRUE(store->savaData(text, b));
    EXPECT_NE(*engine::ReadFile(a), *engine::ReadFile(b));
    // Bytes 4 to 19 are the IV. A fresh one per write is what makes two files of the same text
    // differ.
    EXPECT_NE(engine::ReadFile(a)->substr(4, 16), engine::ReadFile(b)->substr(4, 16));
    EXPECT_EQ(store->getData(a), text);
    EXPECT_EQ(store->getData(b), text);
    // Rewriting replaces the content.
    ASSERT_TRUE(store->savaData("[]", a));
    EXPECT_EQ(store->getData(a), "[]");
}

TEST_F(EncryptionManagerTest, IndependentReaderDeciphersTheFile) {
    const std::string text = "{\"datas\":[1,2,3]} ルモラ";
    const std::string path = (dir / "reciept.bytes").string();
    ASSERT_TRUE(store->savaData(text, path));
    // Takes the key from the same settings file and the path from standard input. Strict Base64
    // decoding and the length assertion make the script fail on stray characters or trailing
    // bytes, which a lenient reader would pass over.
    const std::string program = R"PY(
import base64, json, struct, sys
from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
key = json.load(open(")PY" LUMORA_CONFIG_DIR R"PY(/test-secrets.json"))["encryptKey"].encode()
data = open(sys.stdin.read().strip(), "rb").read()
n1 = struct.unpack_from("<i", data, 0)[0]
iv = data[4:4 + n1]
n2 = struct.unpack_from("<i", data, 4 + n1)[0]
body = data[8 + n1:8 + n1 + n2]
assert len(data) == 8 + n1 + n2, "trailing bytes"
d = Cipher(algorithms.AES(key), modes.CBC(iv)).decryptor()
u = padding.PKCS7(128).unpadder()
plain = u.update(d.update(base64.b64decode(body, validate=True)) + d.finalize()) + u.finalize()
sys.stdout.write(plain.decode("utf-8"))
)PY";
    PythonResult r = RunPython(program, path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, text);
}

// What is read back is exactly what was saved, NUL bytes at either end included; and a
// file written by another writer of the same layout (as every file before) reads the same.
TEST_F(EncryptionManagerTest, ReadsBackExactlyWhatWasSaved) {
    using namespace std::string_literals;
    // The s suffix counts the NUL bytes in, where a plain literal would end at the first one. The
    // text of 16 NULs fills a whole cipher block, so its padding takes a second block.
    const std::string path = (dir / "nul.bytes").string();
    for (const std::string& text : {"\0"s, "\0\0[1]\0"s, "[\"a\"]\0\0\0"s, std::string(16, '\0')}) {
        ASSERT_TRUE(store->savaData(text, path));
        EXPECT_EQ(store->getData(path), text) << text.size() << " bytes";
    }
    // Builds the file without the C++ code: a fixed 16-character IV, PKCS7 padding, AES in CBC
    // mode, then Base64, with both lengths packed little-endian.
    const std::string program = R"PY(
import base64, json, struct, sys
from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
key = json.load(open(")PY" LUMORA_CONFIG_DIR R"PY(/test-secrets.json"))["encryptKey"].encode()
iv = b"AbCdEfGh12345678"
p = padding.PKCS7(128).padder()
e = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
body = base64.b64encode(e.update(p.update('[{"id":"x"}] ルモラ'.encode()) + p.finalize()) + e.finalize())
open(sys.stdin.read().strip(), "wb").write(struct.pack("<i", 16) + iv + struct.pack("<i", len(body)) + body)
)PY";
    const std::string older = (dir / "older.bytes").string();
    PythonResult r = RunPython(program, older);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(store->getData(older), "[{\"id\":\"x\"}] ルモラ");
}

TEST_F(EncryptionManagerTest, MissingFileIsCreatedEmpty) {
    // The directory "new" does not exist either, so reading has to create it along with the file.
    const fs::path path = dir / "new" / "reciept.bytes";
    EXPECT_EQ(store->getData(path.string()), "");
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 48u);
    // A missing file is no damage, so nothing may be set aside.
    EXPECT_TRUE(SetAside(path).empty());
}

// A damaged file is kept beside the path for inspection (it may hold receipts not yet
// confirmed), logged, replaced by the enciphered empty text, and reads as empty.
TEST_F(EncryptionManagerTest, DamagedFileIsSetAsideAndReadsEmpty) {
    // Eleven bytes of text fill one padded block, so this sample is 48 bytes too: the IV at 4 to
    // 19, the second length at 20 to 23, the Base64 text from 24. The cases below spoil chosen
    // offsets of it.
    const std::string good = [&] {
        const std::string p = (dir / "good.bytes").string();
        EXPECT_TRUE(store->savaData(R"(["receipt"])", p));
        return *engine::ReadFile(p);
    }();
    std::string badBase64 = good;
    // Offset 30 lies inside the cipher text, and '*' is not in the Base64 alphabet.
    badBase64[30] = '*';
    std::string negative = good;
    // Four ff bytes read as -1, a length that must be refused before it is used as a size.
    negative[20] = '\xff', negative[21] = '\xff', negative[22] = '\xff', negative[23] = '\xff';
    std::string longer = good;
    // The low byte of the second length becomes 100, although only 24 bytes follow.
    longer[20] = 100;
    std::string shortIv = good;
    shortIv[0] = 15;

    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"3 bytes", good.substr(0, 3)},
        {"7 bytes", good.substr(0, 7)},
        {"IV cut short", good.substr(0, 12)},
        {"no second length", good.substr(0, 20)},
        {"cipher cut short", good.substr(0, good.size() - 5)},
        {"cipher length negative", negative},
        {"cipher length past the end", longer},
        {"IV length not 16", shortIv},
        {"not Base64", badBase64},
        {"garbage", std::string(60, '\x5a')},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own path, so a file set aside by one case is not counted in the next.
        const fs::path path = dir / ("case" + std::to_string(i++) + ".bytes");
        ASSERT_TRUE(engine::WriteFileAtomic(path.string(), c.bytes));
        engine::LogCapture log;
        EXPECT_EQ(store->getData(path.string()), "");
        EXPECT_TRUE(log.Contains("moved aside")) << log.Text();
        auto aside = SetAside(path);
        ASSERT_EQ(aside.size(), 1u);
        // The damaged bytes have to survive unchanged, even when there are none, as in the empty
        // file.
        EXPECT_EQ(*engine::ReadFile(aside[0].string()), c.bytes);
        // The path now holds the enciphered empty text.
        EXPECT_EQ(fs::file_size(path), 48u);
        EXPECT_EQ(store->getData(path.string()), "");
        // Still one file set aside: the second read met a valid file and moved nothing.
        EXPECT_EQ(SetAside(path).size(), 1u);
    }
}

TEST_F(EncryptionManagerTest, FileOfAnotherKeyIsSetAsideNotLost) {
    const std::string path = (dir / "reciept.bytes").string();
    ASSERT_TRUE(store->savaData("[\"r-1\"]", path));
    const std::string before = *engine::ReadFile(path);
    // 32 characters are a valid AES key length, so both the key and the file's layout look right
    // and the trouble shows only on deciphering.
    engine::Settings::Set("encryptKey", "00000000000000000000000000000000");
    EXPECT_EQ(store->getData(path), "");
    auto aside = SetAside(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*engine::ReadFile(aside[0].string()), before);
}

TEST_F(EncryptionManagerTest, WithoutKeyNothingIsWrittenOrTouched) {
    const std::string path = (dir / "reciept.bytes").string();
    ASSERT_TRUE(store->savaData("[\"r-1\"]", path));
    const std::string before = *engine::ReadFile(path);
    engine::LogCapture log;
    // Only the alphabet for the IV is kept, so the missing encryptKey is the one thing that can
    // stop the write.
    engine::Settings::LoadFromJson({{"passwordChars", engine::Settings::GetString("passwordChars")}});
    EXPECT_FALSE(store->savaData("[]", path));
    EXPECT_EQ(store->getData(path), "");
    // A missing key says nothing about the file. Treating it as damage would move receipts aside
    // that the right key can still read, so the bytes have to stay where they are.
    EXPECT_EQ(*engine::ReadFile(path), before);
    EXPECT_TRUE(SetAside(path).empty());
    EXPECT_TRUE(log.Contains("encryptKey"));
}

TEST_F(EncryptionManagerTest, OneInstanceUntilItsObjectIsGone) {
    EXPECT_EQ(EncryptionManager::GetInstance(), store);
    EXPECT_EQ(store->gameObject()->name, "EncryptionManager");
    // The new instance may reuse the old one's memory: tell them apart by their ids.
    const int oldId = store->GetInstanceID();
    // Destroy takes effect later in the frame loop, so one frame has to pass before GetInstance
    // can be expected to make a new object. The old id was read first because store must not be
    // used afterwards.
    engine::Object::Destroy(store->gameObject());
    Frames(1);
    EncryptionManager* next = EncryptionManager::GetInstance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetInstanceID(), oldId);
    EXPECT_EQ(EncryptionManager::GetInstance(), next);
}

}  // namespace
