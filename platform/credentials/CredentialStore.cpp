/*
 * Keeps named secrets in one encrypted and authenticated file, with its random key in a second
 * file beside it. Nothing is cached: each Read, Store or Delete that gets past its first checks
 * reads the files anew. Store and Delete go through LoadForChange, which also makes the key, then
 * rewrite the whole file with WriteEntries, so changes must come one after another. Read moves no
 * file aside and makes no key.
 */
#include "platform/credentials/CredentialStore.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Random.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace platform {
namespace c = engine::crypto;
namespace {

// File layout: magic "LMCS", version 1, IV (16), cipher text, HMAC-SHA-256 (32) of all
// that comes before it.
constexpr char kMagic[4] = {'L', 'M', 'C', 'S'};
// Compared exactly: a file with another number counts as Failed, and the next change sets it
// aside. A new layout therefore needs its own reading path for old files.
constexpr std::uint8_t kVersion = 1;
// 4 + 1 + 16 = 21 bytes, with the IV starting at offset 5.
constexpr size_t kHeader = sizeof kMagic + 1 + 16;
constexpr size_t kMacSize = 32;
constexpr size_t kKeySize = 64;  // 32 for AES-256, 32 for the HMAC

using Entries = std::map<std::string, std::string>;

// Wipes key material when it goes out of scope.
struct Key {
    c::Bytes bytes;
    ~Key() {
        if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
    }
    // Both views need the full 64 bytes, which ReadKey checks and MakeKey requests.
    c::ByteView aes() const { return c::ByteView(bytes).subspan(0, 32); }
    c::ByteView mac() const { return c::ByteView(bytes).subspan(32, 32); }
};

// Missing means no content came back, so a change starts fresh; Failed means something unusable is
// there and must be moved aside first.
enum class Load { Ok, Missing, Failed };

bool HasDataFolder() {
    if (engine::Application::persistentDataPath().empty()) {
        engine::Log::Error("CredentialStore: no data folder; nothing is stored");
        return false;
    }
    return true;
}

bool EnsurePrivateFolder(const std::string& dir) {
    if (!engine::EnsureDirectory(dir)) return false;
    // Set explicitly because the folder may already exist with a wider mode.
    if (::chmod(dir.c_str(), 0700) != 0) {
        engine::Log::Errorf("CredentialStore: cannot restrict {}: {}", dir, std::strerror(errno));
        return false;
    }
    return true;
}

// A file only the user can read, written in place atomically. A new file is first
// made with mode 0600, so the atomic replace keeps that mode from the start.
bool WritePrivate(const std::string& path, std::string_view bytes) {
    // O_EXCL makes this fail on an existing file, which is expected and leaves its content alone.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    struct stat st {};
    // 077 picks the group and other bits: mode 0644 gives 044, so the file is restricted before
    // the replace takes over its mode.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
    return engine::WriteFileAtomic(path, bytes);
}

std::optional<std::string> ReadPrivate(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        engine::Log::Warningf("CredentialStore: {} was readable by others; restricted to the user", path);
        ::chmod(path.c_str(), 0600);
    }
    return engine::ReadFile(path);
}

// If HMAC fails, len stays 0 and the result is empty, which the size test in ReadEntries rejects.
c::Bytes Mac(const Key& key, c::ByteView data) {
    c::Bytes out(kMacSize);
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.mac().data(), static_cast<int>(key.mac().size()), data.data(), data.size(), out.data(),
         &len);
    out.resize(len);
    return out;
}

Load ReadKey(Key& key) {
    auto bytes = ReadPrivate(CredentialStore::keyPath());
    if (!bytes) return Load::Missing;
    if (bytes->size() != kKeySize) {
        engine::Log::Error("CredentialStore: the key file is damaged");
        OPENSSL_cleanse(bytes->data(), bytes->size());
        return Load::Failed;
    }
    key.bytes.assign(bytes->begin(), bytes->end());
    OPENSSL_cleanse(bytes->data(), bytes->size());
    return Load::Ok;
}

// Succeeds only once the key is on disk, so no store is written under a key that would be lost
// with the process. It replaces an existing key file, so a store under the old key has to be moved
// away before.
bool MakeKey(Key& key) {
    key.bytes = c::RandomBytes(kKeySize);
    std::string text(key.bytes.begin(), key.bytes.end());
    bool ok = WritePrivate(CredentialStore::keyPath(), text);
    OPENSSL_cleanse(text.data(), text.size());
    if (!ok) engine::Log::Error("CredentialStore: cannot write the key file");
    return ok;
}

// Fails closed: anything that does not check out is "Failed", never a guess.
Load ReadEntries(const Key* key, Entries& out) {
    auto file = ReadPrivate(CredentialStore::storePath());
    if (!file) return Load::Missing;
    auto fail = [](const char* why) {
        engine::Log::Errorf("CredentialStore: the store cannot be read: {}", why);
        return Load::Failed;
    };
    // Tested after the file: with neither file present the answer is Missing, an ordinary first
    // use, and not Failed.
    if (!key) return fail("its key is missing or damaged");
    const c::ByteView all = c::AsBytes(*file);
    // The least size is 21 + 16 + 32 = 69 bytes, as padded CBC yields at least one block even for
    // empty text. It also keeps the offsets below within the file.
    if (all.size() < kHeader + 16 + kMacSize || std::memcmp(all.data(), kMagic, sizeof kMagic) != 0 ||
        all[sizeof kMagic] != kVersion)
        return fail("not a credential store");
    const c::ByteView body = all.first(all.size() - kMacSize);
    // The MAC covers header, IV and cipher text and is checked before anything is deciphered.
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    const c::Bytes mac = Mac(*key, body);
    if (mac.size() != kMacSize || CRYPTO_memcmp(mac.data(), all.data() + body.size(), kMacSize) != 0)
        return fail("damaged or written under another key");
    const c::ByteView iv = all.subspan(sizeof kMagic + 1, 16);
    auto plain = c::AesCbcDecrypt(key->aes(), iv, body.subspan(kHeader));
    if (!plain) return fail("it does not decipher");
    // With exceptions off, broken JSON gives a discarded value, which is no object and so fails
    // the test below.
    nlohmann::json j = nlohmann::json::parse(plain->begin(), plain->end(), nullptr, false);
    OPENSSL_cleanse(plain->data(), plain->size());
    if (!j.is_object()) return fail("its content is not readable");
    for (auto& [k, v] : j.items()) {
        if (!v.is_string()) return fail("its content is not readable");
        out[k] = v.get<std::string>();
    }
    return Load::Ok;
}

bool WriteEntries(const Key& key, const Entries& entries) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : entries) j[k] = v;
    // dump throws on text that is not valid UTF-8, so names and values must be UTF-8.
    std::string plain = j.dump();
    // A fresh IV for each write keeps equal entries from giving equal cipher text.
    const c::Bytes iv = c::RandomBytes(16);
    auto cipher = c::AesCbcEncrypt(key.aes(), iv, c::AsBytes(plain));
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!cipher) return false;
    std::string file(kMagic, sizeof kMagic);
    file.push_back(static_cast<char>(kVersion));
    file.append(iv.begin(), iv.end());
    file.append(cipher->begin(), cipher->end());
    // Taken over all bytes appended so far, so it has to come last.
    const c::Bytes mac = Mac(key, c::AsBytes(file));
    file.append(mac.begin(), mac.end());
    if (!WritePrivate(CredentialStore::storePath(), file)) {
        engine::Log::Error("CredentialStore: cannot write the store");
        return false;
    }
    return true;
}

// Loads what is there for a change. A damaged store (or one whose key is gone) is set
// aside for inspection and replaced by an empty one under a working key.
bool LoadForChange(Key& key, Entries& entries) {
    if (!HasDataFolder() || !EnsurePrivateFolder(CredentialStore::folder())) return false;
    Load k = ReadKey(key);
    // Without a usable key an existing store reads as Failed. With the key file deleted, k is
    // Missing and s is Failed: the store is moved aside first, then a new key is made.
    Load s = ReadEntries(k == Load::Ok ? &key : nullptr, entries);
    if (s == Load::Failed) {
        std::string aside;
        // Gives up if the move fails, since the following write would replace the old store.
        if (!engine::MoveAside(CredentialStore::storePath(), &aside)) return false;
        engine::Log::Warningf("CredentialStore: the unreadable store was moved to {}; starting empty", aside);
        // ReadEntries may have filled in some entries before it met a value that is no string.
        entries.clear();
    }
    if (k != Load::Ok) {
        if (k == Load::Failed) engine::MoveAside(CredentialStore::keyPath());
        if (!MakeKey(key)) return false;
    }
    return true;
}

// Bytes from 0x80 up pass, so UTF-8 names are accepted. As signed chars they would be negative and
// fail the 0x20 test.
bool UsableName(const std::string& name) {
    bool ok = !name.empty();
    for (unsigned char ch : name) ok = ok && ch >= 0x20 && ch != 0x7f;
    if (!ok) engine::Log::Warning("CredentialStore: refused a credential name (empty or control characters)");
    return ok;
}

}  // namespace

std::string CredentialStore::folder() { return engine::Application::persistentDataPath() + "/credentials"; }
std::string CredentialStore::storePath() { return folder() + "/store.bin"; }
std::string CredentialStore::keyPath() { return folder() + "/store.key"; }

bool CredentialStore::Store(const std::string& name, const std::string& value) {
    if (!UsableName(name)) return false;
    Key key;
    Entries entries;
    if (!LoadForChange(key, entries)) return false;
    entries[name] = value;
    return WriteEntries(key, entries);
}

// An unknown name, a missing store and a damaged one all give nullopt; only the log tells them
// apart.
std::optional<std::string> CredentialStore::Read(const std::string& name) {
    if (!UsableName(name) || engine::Application::persistentDataPath().empty()) return std::nullopt;
    Key key;
    Load k = ReadKey(key);
    Entries entries;
    if (ReadEntries(k == Load::Ok ? &key : nullptr, entries) != Load::Ok) return std::nullopt;
    auto it = entries.find(name);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Delete(const std::string& name) {
    if (!UsableName(name)) return false;
    // Without a data folder nothing can be stored, so the name already counts as gone.
    if (engine::Application::persistentDataPath().empty()) return true;
    Key key;
    Entries entries;
    if (!LoadForChange(key, entries)) return false;
    // An unknown name is a success and saves the rewrite.
    if (!entries.erase(name)) return true;
    return WriteEntries(key, entries);
}

// Needs no key, so it also removes a store that cannot be read. The key file stays and serves the
// next Store. A store that is already absent (ENOENT) counts as removed.
bool CredentialStore::DeleteAll() {
    if (engine::Application::persistentDataPath().empty()) return true;
    if (::unlink(storePath().c_str()) != 0 && errno != ENOENT) {
        engine::Log::Errorf("CredentialStore: cannot remove the store: {}", std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform
