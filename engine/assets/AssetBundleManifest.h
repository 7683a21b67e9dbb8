#pragma once
// The download manifest "original_dl.manifest" that the bundle tool writes beside the
// bundles: {"fileName": "original_dl.manifest", "metas": [{"bundleName", "hash" (32
// hexadecimal digits, the content hash), "byteSize" (32-bit), "dependenciesRecursive"}]}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetBundleMeta {
    std::string bundleName;
    std::string hash;
    std::int32_t byteSize = 0;
    std::vector<std::string> dependenciesRecursive;
};

class AssetBundleManifest {
public:
    static constexpr const char* kFileName = "original_dl.manifest";

    std::string fileName = kFileName;
    std::vector<AssetBundleMeta> metas;

    // Nothing (with the reason in error) unless the text has the shape above.
    static std::optional<AssetBundleManifest> Parse(std::string_view json, std::string* error = nullptr);
    std::string ToJson() const;
    // The first entry of that exact name.
    const AssetBundleMeta* Find(const std::string& bundleName) const;
};

}  // namespace engine
