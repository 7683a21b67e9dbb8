/*
 * Turns the download manifest's text into an AssetBundleManifest and back, and finds entries by
 * bundle name. Parse checks the JSON field by field and stops at the first wrong one, so a caller
 * gets a complete manifest or nothing. ToJson writes the same keys that Parse reads.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine {

std::optional<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AssetBundleManifest> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // is not an object and so fails on the next line.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    AssetBundleManifest m;
    if (j.contains("fileName")) {
        if (!j["fileName"].is_string()) return fail("fileName is not a text");
        m.fileName = j["fileName"].get<std::string>();
    }
    if (!j.contains("metas") || !j["metas"].is_array()) return fail("metas is not a list");
    for (const auto& e : j["metas"]) {
        if (!e.is_object()) return fail("an entry of metas is not an object");
        AssetBundleMeta meta;
        if (!e.contains("bundleName") || !e["bundleName"].is_string()) return fail("an entry has no bundleName");
        meta.bundleName = e["bundleName"].get<std::string>();
        if (!e.contains("hash") || !e["hash"].is_string()) return fail("'" + meta.bundleName + "' has no hash");
        meta.hash = e["hash"].get<std::string>();
        if (!e.contains("byteSize") || !e["byteSize"].is_number_integer())
            return fail("'" + meta.bundleName + "' has no byteSize");
        // Read as 64 bits and checked before narrowing: 2147483647 passes, 2147483648 is refused.
        // An unsigned number too large for a signed 64-bit integer turns negative here and is
        // refused as well.
        auto size = e["byteSize"].get<std::int64_t>();
        if (size < 0 || size > std::numeric_limits<std::int32_t>::max())
            return fail("'" + meta.bundleName + "' has a byteSize out of range");
        meta.byteSize = static_cast<std::int32_t>(size);
        // This key may be left out; the entry then has an empty dependency list.
        if (e.contains("dependenciesRecursive")) {
            if (!e["dependenciesRecursive"].is_array()) return fail("'" + meta.bundleName + "' has bad dependencies");
            for (const auto& d : e["dependenciesRecursive"]) {
                if (!d.is_string()) return fail("'" + meta.bundleName + "' has bad dependencies");
                meta.dependenciesRecursive.push_back(d.get<std::string>());
            }
        }
        m.metas.push_back(std::move(meta));
    }
    return m;
}

// ordered_json keeps the keys in the order they are set below, where plain json would sort them.
std::string AssetBundleManifest::ToJson() const {
    nlohmann::ordered_json j;
    j["fileName"] = fileName;
    j["metas"] = nlohmann::ordered_json::array();
    for (const auto& m : metas) {
        nlohmann::ordered_json e;
        e["bundleName"] = m.bundleName;
        e["hash"] = m.hash;
        e["byteSize"] = m.byteSize;
        e["dependenciesRecursive"] = m.dependenciesRecursive;
        j["metas"].push_back(std::move(e));
    }
    return j.dump(2) + "\n";
}

// A linear search. The result points into metas, so it is good only until that vector changes or
// the manifest goes away.
const AssetBundleMeta* AssetBundleManifest::Find(const std::string& bundleName) const {
    for (const auto& m : metas)
        if (m.bundleName == bundleName) return &m;
    return nullptr;
}

}  // namespace engine
