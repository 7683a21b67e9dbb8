/*
 * Builds the game's manifest from the one the engine parses, moving over the entries whose names
 * and hash pass the checks. A refused entry does not cost the others. FindMeta then searches the
 * kept list by name.
 */
#include "game/data/assets/AssetBundleOriginalDLManifest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace Quarn {

bool AssetBundleOriginalDLManifest::IsSafeBundleName(std::string_view name) {
    return engine::AssetBundle::IsSafeName(name, "AssetBundleOriginalDLManifest");
}

std::optional<AssetBundleOriginalDLManifest> AssetBundleOriginalDLManifest::FromJson(std::string_view text,
                                                                                     std::string* error) {
    auto parsed = engine::AssetBundleManifest::Parse(text, error);
    if (!parsed) return std::nullopt;
    AssetBundleOriginalDLManifest m;
    m.fileName = parsed->fileName;
    for (auto& e : parsed->metas) {
        bool ok = IsSafeBundleName(e.bundleName);
        // After the first refused name the && skips the remaining checks for this entry.
        for (const auto& d : e.dependenciesRecursive) ok = ok && IsSafeBundleName(d);
        // Entries read here therefore carry a hash that GenerateHash can parse; those given to the
        // constructor do not pass this test.
        if (ok && !engine::Hash128::Parse(e.hash).isValid()) {
            engine::Log::Warning("AssetBundleOriginalDLManifest: refused hash of '" + e.bundleName + "'");
            ok = false;
        }
        if (!ok) {
            // The cut keeps a very long name from flooding the log.
            engine::Log::Error("AssetBundleOriginalDLManifest: entry dropped: '" + e.bundleName.substr(0, 200) + "'");
            continue;
        }
        // The strings are moved out of the parsed entry, so this must follow the checks and logs
        // that read them.
        m.metas.push_back(Meta{std::move(e.bundleName), std::move(e.hash), e.byteSize,
                               std::move(e.dependenciesRecursive)});
    }
    return m;
}

const AssetBundleOriginalDLManifest::Meta* AssetBundleOriginalDLManifest::FindMeta(const std::string& bundleName) const {
    // The result points into metas, so adding or removing entries can invalidate it.
    for (const auto& m : metas)
        if (m.bundleName == bundleName) return &m;
    engine::Log::Error(engine::text::Format(
        "AssetBundleOriginalDLManifest:no hit bundleName '{0}'\nmanifestに存在しないbundleを調べるのはおかしい", bundleName));
    return nullptr;
}

}  // namespace Quarn
