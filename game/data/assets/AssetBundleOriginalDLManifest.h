#pragma once
// The download manifest "original_dl.manifest" of a bundle folder, as the game reads it:
// {"fileName", "metas": [{"bundleName", "hash", "byteSize", "dependenciesRecursive"}]}.
//
// Names in it come from the asset server and are used as keys and as parts of addresses,
// so an entry whose bundle name (or a dependency's) is no safe key, or whose hash is not
// 32 hexadecimal digits, is dropped with a logged reason when the text is read.
#include "engine/assets/BundleCache.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class AssetBundleOriginalDLManifest {
public:
    struct Meta {
        std::string bundleName;
        std::string hash;  // 32 hexadecimal digits
        std::int32_t byteSize = 0;
        std::vector<std::string> dependenciesRecursive;
        engine::Hash128 GenerateHash() const { return engine::Hash128::Parse(hash); }
    };

    std::string fileName;
    std::vector<Meta> metas;

    AssetBundleOriginalDLManifest() = default;
    explicit AssetBundleOriginalDLManifest(std::vector<Meta> entries) : metas(std::move(entries)) {}

    // Nothing (the reason in error) when the text is not a manifest.
    static std::optional<AssetBundleOriginalDLManifest> FromJson(std::string_view text, std::string* error = nullptr);

    const std::vector<Meta>& GetAllAssetBundles() const { return metas; }
    // The first entry of exactly that name; null (with an error log) for none.
    const Meta* FindMeta(const std::string& bundleName) const;
    // A bundle name from outside that may serve as a key and a path below the bundle
    // folder: no "..", no absolute path, no backslash, no control character.
    static bool IsSafeBundleName(std::string_view name);
};

}  // namespace Quarn
