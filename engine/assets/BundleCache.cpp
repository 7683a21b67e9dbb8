/*
 * Keeps downloaded bundles on disk in files named by their content hash, with a JSON index that
 * ties each bundle name and hash to a file size. Store checks the hash, writes the file and then
 * the index; Load goes through IsVersionCached, hashes the file again and opens it from memory.
 * The index lives in one shared CacheState that Index() fills on first use and again when the
 * cache folder changes, so code here reaches the entries through Index() rather than C().
 */
#include "engine/assets/BundleCache.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Hash.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kIndexFile = "cache-index.json";

struct CacheEntry {
    std::string name;
    std::string hash;  // 32 lower-case hex digits
    std::uint64_t size = 0;
};

struct CacheState {
    std::string root;  // folder the entries below belong to
    bool loaded = false;
    std::vector<CacheEntry> entries;
    bool hooked = false;
};

// hooked is set before the hook is added and Reset leaves it set, so the hook is registered once
// although Reset itself comes through here.
CacheState& C() {
    static CacheState s;
    if (!s.hooked) {
        s.hooked = true;
        Engine::AddResetHook([] { Caching::Reset(); });
    }
    return s;
}

// Empty while neither path is set; Index() then returns null and the cache counts as not ready.
std::string RootFolder() {
    const std::string& cache = Application::temporaryCachePath();
    if (!cache.empty()) return cache + "/bundles";
    const std::string& data = Application::persistentDataPath();
    if (!data.empty()) return data + "/bundle-cache";
    return {};
}

// The bundle name is not part of the path, so names with the same content share one file. DropHash
// spells this path out itself; change both together.
std::string FileFor(const std::string& root, const Hash128& hash) { return root + "/" + hash.ToString() + ".bundle"; }

// Rewrites the whole index from memory, so s.entries must be complete and s.root set when this is
// called.
bool SaveIndex(const CacheState& s) {
    nlohmann::json j;
    j["format"] = 1;
    j["entries"] = nlohmann::json::array();
    for (const auto& e : s.entries) j["entries"].push_back({{"name", e.name}, {"hash", e.hash}, {"size", e.size}});
    return WriteFileAtomic(s.root + "/" + kIndexFile, j.dump(1));
}

// The index of the current cache folder, read once per folder.
CacheState* Index() {
    auto& s = C();
    std::string root = RootFolder();
    if (root.empty()) return nullptr;
    if (s.loaded && s.root == root) return &s;
    if (!EnsureDirectory(root)) return nullptr;
    s.root = root;
    // Set before reading, so a missing or damaged index counts as loaded and empty and is not read
    // again on every call.
    s.loaded = true;
    s.entries.clear();
    auto text = ReadFile(root + "/" + kIndexFile);
    if (!text) return &s;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) {
        // The files are still named by their hashes; without the index they are simply
        // fetched again.
        Log::Warningf("Caching: the cache index in {} is damaged; starting empty", root);
        return &s;
    }
    for (const auto& e : j["entries"]) {
        // One bad entry is skipped without losing the rest. A negative or fractional size is not
        // an unsigned number and fails here.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("hash") ||
            !e["hash"].is_string() || !e.contains("size") || !e["size"].is_number_unsigned())
            continue;
        Hash128 h = Hash128::Parse(e["hash"].get<std::string>());
        if (!h.isValid()) continue;
        // Stored through ToString rather than as read, so a hash written in upper case still
        // equals the strings that the lookups compare with.
        s.entries.push_back({e["name"].get<std::string>(), h.ToString(), e["size"].get<std::uint64_t>()});
    }
    return &s;
}

// The name goes into the log cut to 200 characters, as it has not been checked at that point.
bool CheckKey(const std::string& name, const Hash128& hash, std::string_view context) {
    if (!hash.isValid()) {
        Log::Warningf("{}: refused bundle hash for '{}': not 32 hexadecimal digits", context, name.substr(0, 200));
        return false;
    }
    return AssetBundle::IsSafeName(name, context);
}

// Removes the file of a hash and every index entry that points at it.
void DropHash(CacheState& s, const std::string& hex) {
    std::error_code ec;
    fs::remove(s.root + "/" + hex + ".bundle", ec);
    s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(), [&](const auto& e) { return e.hash == hex; }),
                    s.entries.end());
    SaveIndex(s);
}

}  // namespace

// Each pair of digits makes one byte: "a3" gives 10 * 16 + 3 = 163. Upper and lower case give the
// same hash. Without a context a refusal is silent, which Index() relies on when it skips bad
// entries.
Hash128 Hash128::Parse(std::string_view text, std::string_view context) {
    Hash128 h;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // The length is settled first, so the loop cannot read past the end of text.
    bool ok = text.size() == 32;
    for (size_t i = 0; ok && i < 16; ++i) {
        int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        else h.bytes_[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    if (!ok) {
        if (!context.empty())
            Log::Warningf("{}: refused hash '{}': not 32 hexadecimal digits", context,
                          std::string(text.substr(0, 64)));
        // A fresh object, since h may already hold some of the bytes.
        return Hash128();
    }
    h.valid_ = true;
    return h;
}

// The hash is the MD5 of the bytes, and it is valid for empty input too.
Hash128 Hash128::Compute(std::string_view bytes) {
    Hash128 h;
    auto digest = crypto::Md5(crypto::AsBytes(bytes));
    std::copy(digest.begin(), digest.end(), h.bytes_.begin());
    h.valid_ = true;
    return h;
}

std::string Hash128::ToString() const { return crypto::ToHex(bytes_); }

bool Caching::ready() { return Index() != nullptr; }

std::string Caching::cachePath() { return RootFolder(); }

// Compares only the file's size with the index, which is cheap enough to ask often; altered
// content of the same length is noticed by Load. A missing file sets ec and gives false.
bool Caching::IsVersionCached(const std::string& name, const Hash128& hash) {
    if (!CheckKey(name, hash, "Caching.IsVersionCached")) return false;
    auto* s = Index();
    if (!s) return false;
    const std::string hex = hash.ToString();
    for (const auto& e : s->entries)
        if (e.name == name && e.hash == hex) {
            std::error_code ec;
            auto size = fs::file_size(FileFor(s->root, hash), ec);
            return !ec && size == e.size;
        }
    return false;
}

// Answers from the index alone, without looking for the files. The result is a copy, so callers
// may clear versions while going through it.
std::vector<Hash128> Caching::GetCachedVersions(const std::string& name) {
    std::vector<Hash128> out;
    auto* s = Index();
    if (!s || !AssetBundle::IsSafeName(name, "Caching.GetCachedVersions")) return out;
    for (const auto& e : s->entries)
        if (e.name == name) out.push_back(Hash128::Parse(e.hash));
    return out;
}

bool Caching::ClearCache() {
    auto* s = Index();
    if (!s) return false;
    bool ok = true;
    std::error_code ec;
    // Empties the folder but keeps the folder itself. The index file goes too, so there is nothing
    // to save afterwards, and a file that cannot be removed does not stop the others.
    for (auto& f : fs::directory_iterator(s->root, ec)) {
        std::error_code rec;
        fs::remove_all(f.path(), rec);
        if (rec) {
            Log::Errorf("Caching: cannot remove {}: {}", f.path().string(), rec.message());
            ok = false;
        }
    }
    s->entries.clear();
    return ok && !ec;
}

bool Caching::ClearCachedVersion(const std::string& name, const Hash128& hash) {
    if (!CheckKey(name, hash, "Caching.ClearCachedVersion")) return false;
    auto* s = Index();
    if (!s) return false;
    const std::string hex = hash.ToString();
    bool found = false;
    bool shared = false;
    // Goes through the whole list even after a match, because shared is known only once every
    // other entry has been seen. With "a" and "b" both on hash H, clearing "a" keeps the file and
    // clearing "b" afterwards removes it.
    for (auto it = s->entries.begin(); it != s->entries.end();) {
        if (it->name == name && it->hash == hex) {
            it = s->entries.erase(it);
            found = true;
        } else {
            shared = shared || it->hash == hex;
            ++it;
        }
    }
    if (!found) return false;
    // Two names with the same content share one file.
    if (!shared) {
        std::error_code ec;
        fs::remove(FileFor(s->root, hash), ec);
    }
    return SaveIndex(*s);
}

bool Caching::ClearOtherCachedVersions(const std::string& name, const Hash128& hash) {
    if (!CheckKey(name, hash, "Caching.ClearOtherCachedVersions")) return false;
    bool ok = true;
    // The clearing call stands left of && so that it still runs after an earlier one failed. The
    // hash to keep need not be cached itself.
    for (const auto& h : GetCachedVersions(name))
        if (!(h == hash)) ok = ClearCachedVersion(name, h) && ok;
    return ok;
}

bool Caching::Store(const std::string& name, const Hash128& hash, const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!CheckKey(name, hash, "Caching.Store")) return fail("refused bundle name or hash");
    if (!(Hash128::Compute(bytes) == hash)) return fail("the content does not match its hash");
    auto* s = Index();
    if (!s) return fail("the cache is not ready");
    // The file is written before the index, so a failure here leaves no new entry without its
    // file.
    if (!WriteFileAtomic(FileFor(s->root, hash), bytes)) return fail("cannot write the cache file");
    const std::string hex = hash.ToString();
    bool present = false;
    // Storing the same name and hash again refreshes the entry instead of adding a second one.
    for (auto& e : s->entries)
        if (e.name == name && e.hash == hex) {
            e.size = bytes.size();
            present = true;
        }
    if (!present) s->entries.push_back({name, hex, bytes.size()});
    if (!SaveIndex(*s)) return fail("cannot write the cache index");
    return true;
}

std::shared_ptr<AssetBundle> Caching::Load(const std::string& name, const Hash128& hash, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        if (error) *error = why;
        return nullptr;
    };
    if (!IsVersionCached(name, hash)) return fail("not cached");
    // Not null here, because IsVersionCached has just succeeded through the same Index().
    auto* s = Index();
    const std::string file = FileFor(s->root, hash);
    auto bytes = ReadFile(file);
    if (!bytes) return fail("cannot read the cache file");
    if (!(Hash128::Compute(*bytes) == hash)) {
        Log::Warningf("Caching: the cached '{}' ({}) does not match its hash; deleted", name, hash.ToString());
        DropHash(*s, hash.ToString());
        return fail("the cached file does not match its hash");
    }
    AssetBundle::LoadFailure why = AssetBundle::LoadFailure::None;
    // Opened from the bytes just hashed rather than from the file, so a change on disk in between
    // cannot slip in. The file path serves only as the origin.
    auto bundle = AssetBundle::LoadFromMemory(std::move(*bytes), file, &why);
    if (!bundle) {
        // Says nothing against the content, so the cached file stays for a later try.
        if (why == AssetBundle::LoadFailure::AlreadyLoaded) return fail("a bundle of that name is already loaded");
        // Matching bytes that are no bundle will not get better by keeping them.
        DropHash(*s, hash.ToString());
        return fail("the cached file is not a usable bundle");
    }
    return bundle;
}

// Forgets only what is in memory. The files stay, and the next Index() reads the index from disk
// again.
void Caching::Reset() {
    auto& s = C();
    s.loaded = false;
    s.root.clear();
    s.entries.clear();
}

}  // namespace engine
