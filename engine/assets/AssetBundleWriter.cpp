/*
 * Collects named assets in memory and writes them, with an index, as one zip archive. AddAsset and
 * AddDependency only fill lists; Write checks the names, builds index.json from those lists, adds
 * it as the first entry and then the assets in the order they were added. Fixed entry times and a
 * fixed key order keep the bytes repeatable, so adding the same assets in another order does
 * change the archive.
 */
#include "engine/assets/AssetBundleWriter.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Only the part after the last slash counts, and a leading dot starts no extension: "a/B.PNG"
// gives ".png", while "a.b/file" and "a/.png" give "".
std::string ExtOf(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? "" : Lower(file.substr(dot));
}

// Already compressed: deflating them again costs time and saves nothing.
bool StoreUncompressed(const std::string& ext) {
    static const char* kStored[] = {".png", ".jpg", ".jpeg", ".ogg", ".mp3", ".wav", ".zip"};
    for (const char* e : kStored)
        if (ext == e) return true;
    return false;
}

// A fixed entry time (1 Jan 2019, 00:00), so the bytes do not depend on when or where
// the bundle was built.
constexpr zip_uint16_t kDosDate = ((2019 - 1980) << 9) | (1 << 5) | 1;
// Zero is midnight in the packed DOS format. The date above packs to (39 << 9) + (1 << 5) + 1 =
// 20001.
constexpr zip_uint16_t kDosTime = 0;

}  // namespace

AssetBundleWriter::AssetBundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}

void AssetBundleWriter::AddDependency(const std::string& bundleName) {
    if (std::find(dependencies_.begin(), dependencies_.end(), bundleName) == dependencies_.end())
        dependencies_.push_back(bundleName);
}

std::string AssetBundleWriter::TypeForName(const std::string& assetName) {
    const std::string ext = ExtOf(assetName);
    if (ext == ".prefab") return "prefab";
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return "texture";
    if (ext == ".atlas") return "atlas";
    if (ext == ".ogg" || ext == ".wav" || ext == ".mp3") return "audio";
    if (ext == ".anim" || ext == ".controller") return "animation";
    if (ext == ".txt" || ext == ".json" || ext == ".bytes" || ext == ".csv" || ext == ".xml" || ext == ".manifest")
        return "text";
    return "binary";
}

bool AssetBundleWriter::AddAsset(const std::string& assetName, std::string bytes, std::string type) {
    if (!AssetBundle::IsSafeName(assetName, "AssetBundleWriter")) return false;
    // Lowered before the checks below, so "UI/A.png" and "ui/a.png" count as the same asset and
    // "Index.JSON" is reserved too.
    std::string key = Lower(assetName);
    if (key == "index.json") {
        Log::Errorf("AssetBundleWriter {}: 'index.json' is reserved", name_);
        return false;
    }
    for (const auto& a : assets_)
        if (a.name == key) {
            Log::Errorf("AssetBundleWriter {}: '{}' added twice", name_, key);
            return false;
        }
    // Must come before the push_back, which moves key away.
    if (type.empty()) type = TypeForName(key);
    assets_.push_back({std::move(key), std::move(type), std::move(bytes)});
    return true;
}

bool AssetBundleWriter::Write(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Log::Errorf("AssetBundleWriter {}: {}", name_, why);
        return false;
    };
    // The constructor and AddDependency take names unchecked, so they are checked here, before
    // anything touches the disk.
    if (!AssetBundle::IsSafeName(name_, "AssetBundleWriter")) return fail("the bundle name is refused");
    for (const auto& d : dependencies_)
        if (!AssetBundle::IsSafeName(d, "AssetBundleWriter")) return fail("a dependency name is refused");

    nlohmann::ordered_json index;
    index["format"] = 1;
    index["name"] = name_;
    index["dependencies"] = dependencies_;
    index["assets"] = nlohmann::ordered_json::array();
    for (const auto& a : assets_) index["assets"].push_back({{"name", a.name}, {"type", a.type}, {"file", a.name}});
    const std::string indexText = index.dump(1) + "\n";

    std::filesystem::path target(path);
    if (target.has_parent_path() && !EnsureDirectory(target.parent_path().string()))
        return fail("cannot create the folder of " + path);
    // The process id keeps two processes writing the same bundle from sharing a temporary file.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::remove(temp.c_str());
    int code = 0;
    zip_t* z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return fail("cannot create " + temp);

    auto add = [&](const std::string& entry, const std::string& bytes) {
        // The 0 means libzip neither copies nor frees the buffer. It reads the bytes only in
        // zip_close, so indexText and assets_ must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        if (!src) return false;
        zip_int64_t idx = zip_file_add(z, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            zip_source_free(src);
            return false;
        }
        auto i = static_cast<zip_uint64_t>(idx);
        if (StoreUncompressed(ExtOf(entry))) zip_set_file_compression(z, i, ZIP_CM_STORE, 0);
        else zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 9);
        return zip_file_set_dostime(z, i, kDosTime, kDosDate, 0) == 0;
    };
    bool ok = add("index.json", indexText);
    // Once ok is false no further add runs, so zip_strerror below still describes the entry that
    // failed.
    for (const auto& a : assets_) ok = ok && add(a.name, a.bytes);
    if (!ok) {
        // Copied to a string first, since the text belongs to z and goes away with zip_discard.
        std::string why = zip_strerror(z);
        zip_discard(z);
        std::remove(temp.c_str());
        return fail("cannot add an entry: " + why);
    }
    // The compressing and writing happen here. A failed zip_close leaves z open, so it still has
    // to be discarded.
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        zip_discard(z);
        std::remove(temp.c_str());
        return fail("cannot write " + path + ": " + why);
    }
    // The temporary file lies in the target's own folder, so the rename replaces an existing
    // bundle in one step and readers never see half an archive.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return fail("cannot rename the archive to " + path);
    }
    return true;
}

}  // namespace engine
