#pragma once
// The download cache of asset bundles, keyed by bundle name and 128-bit hash.
//
// The hash of a bundle is its content hash: the MD5 digest of the bundle file, written as
// 32 lower-case hexadecimal digits (the bundle tool puts the same value in the manifest).
// Cached files live in "<cache folder>/bundles/" and are named by that hash only
// ("<hash>.bundle"); the names from outside are kept in the folder's index, never used as
// file names. A cached file whose content no longer matches its hash is deleted when it
// is next used. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundle;

class Hash128 {
public:
    Hash128() = default;
    // Exactly 32 hexadecimal digits (either case); anything else gives an invalid hash, and
    // the reason is logged when a context is given.
    static Hash128 Parse(std::string_view text, std::string_view context = {});
    // The content hash of a bundle's bytes.
    static Hash128 Compute(std::string_view bytes);

    bool isValid() const { return valid_; }
    // 32 lower-case hexadecimal digits ("000...0" for an invalid hash).
    std::string ToString() const;
    friend bool operator==(const Hash128& a, const Hash128& b) { return a.valid_ == b.valid_ && a.bytes_ == b.bytes_; }

private:
    std::array<std::uint8_t, 16> bytes_{};
    bool valid_ = false;
};

// A version in the cache: the bundle's name and its hash.
struct CachedAssetBundle {
    std::string name;
    Hash128 hash;
};

class Caching {
public:
    // The cache folder exists (created on first use). False when the engine has no cache or
    // data folder, or it cannot be created; downloads then go uncached.
    static bool ready();
    static std::string cachePath();

    static bool IsVersionCached(const std::string& name, const Hash128& hash);
    static bool IsVersionCached(const CachedAssetBundle& version) { return IsVersionCached(version.name, version.hash); }
    static std::vector<Hash128> GetCachedVersions(const std::string& name);

    // Deletes every cached bundle. False when something could not be removed.
    static bool ClearCache();
    static bool ClearCachedVersion(const std::string& name, const Hash128& hash);
    // Keeps only this version of the name.
    static bool ClearOtherCachedVersions(const std::string& name, const Hash128& hash);

    // Engine side (the web request uses these).
    // Stores downloaded bytes under (name, hash); refused when the bytes do not match the
    // hash or the name is refused. Error text in error.
    static bool Store(const std::string& name, const Hash128& hash, const std::string& bytes,
                      std::string* error = nullptr);
    // Loads the cached version, checking its content first: a file that does not match is
    // deleted and nothing is returned (error says why).
    static std::shared_ptr<AssetBundle> Load(const std::string& name, const Hash128& hash,
                                             std::string* error = nullptr);
    // Drops the in-memory index (tests; the engine's reset does it too).
    static void Reset();
};

}  // namespace engine
