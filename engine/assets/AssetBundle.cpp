/*
 * Opens zip archives as named asset bundles, indexes them from their index.json and reads entries
 * out by name. Both load paths build an Archive and pass it to Open, which runs ReadIndex, refuses
 * a second bundle of the same name and enters the new one in a process-wide registry. Lookups go
 * through Find, and Read then pulls the bytes from the zip. LoadFromFolder loads the dependencies
 * listed in a manifest before the bundle itself. Unload closes the archive and leaves the
 * registry, while the object lives on for those who still hold it.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <set>

namespace engine {

// Owns the open zip together with the bytes it may read from. The destructor body runs before the
// members are destroyed, so the zip is closed while memory still exists.
struct AssetBundle::Archive {
    zip_t* zip = nullptr;
    std::string memory;  // the bytes behind a bundle loaded from memory
    ~Archive() {
        // Discards instead of closing, as a read-only archive has nothing to write back.
        if (zip) zip_discard(zip);
    }
};

namespace {

// Holds strong references, so a loaded bundle stays alive until it is unloaded, even if the caller
// drops its pointer.
struct BundleRegistry {
    std::vector<std::shared_ptr<AssetBundle>> loaded;
    bool hooked = false;
};

BundleRegistry& Registry() {
    static BundleRegistry r;
    if (!r.hooked) {
        // Set before the hook is added, so coming back into Registry() cannot add a second one.
        r.hooked = true;
        // Bundles belong to one engine run; the next starts with none.
        Engine::AddResetHook([] { AssetBundle::UnloadAllAssetBundles(true); });
    }
    return r;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The characters pass through unsigned char because tolower is undefined for negative values
    // other than EOF, which bytes above 127 can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// 64 MiB, or 67108864 bytes, for a single unpacked entry; exactly that size still passes.
constexpr zip_uint64_t kMaxAssetBytes = 64ull << 20;

std::string ZipError(zip_t* z) {
    const char* text = z ? zip_strerror(z) : nullptr;
    return text ? text : "unknown zip error";
}

// zip_open reports a bare number, so an error object is built just to get its text. The text is
// copied into a string before zip_error_fini releases the object.
std::string ZipOpenError(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    std::string text = zip_error_strerror(&err);
    zip_error_fini(&err);
    return text;
}

}  // namespace

// Defined here because the archive pointer can only be destroyed where Archive is a complete type.
AssetBundle::~AssetBundle() = default;

bool AssetBundle::IsSafeName(std::string_view name, std::string_view context) {
    if (!Resources::IsSafeAssetName(name, true, context)) return false;
    // Adds the backslash to what Resources already refuses. The log line is cut to 200 characters
    // so that a very long name cannot flood it.
    if (name.find('\\') != std::string_view::npos) {
        Log::Warningf("{}: refused asset name '{}': contains a backslash", context, std::string(name.substr(0, 200)));
        return false;
    }
    return true;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, LoadFailure* why) {
    // Set up front so that the early returns report it; Open replaces it with AlreadyLoaded or
    // None.
    if (why) *why = LoadFailure::Unreadable;
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and fail the open
    // if they disagree.
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        Log::Errorf("AssetBundle: cannot open {}: {}", path, ZipOpenError(code));
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    archive->zip = z;
    return Open(std::move(archive), path, why);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, const std::string& origin,
                                                         LoadFailure* why) {
    if (why) *why = LoadFailure::Unreadable;
    auto archive = std::make_unique<Archive>();
    // The bytes must be in their final place before the source is made, since the source only
    // borrows the pointer. Archive sits on the heap, so handing its unique_ptr to Open later does
    // not move them.
    archive->memory = std::move(bytes);
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(archive->memory.data(), archive->memory.size(), 0, &err);
    if (!src) {
        Log::Errorf("AssetBundle: cannot read {}: {}", origin, zip_error_strerror(&err));
        zip_error_fini(&err);
        return nullptr;
    }
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        Log::Errorf("AssetBundle: cannot open {}: {}", origin, zip_error_strerror(&err));
        // libzip takes over the source only when the open succeeds, so on failure it has to be
        // freed here.
        zip_source_free(src);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    archive->zip = z;
    return Open(std::move(archive), origin, why);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Archive> archive, const std::string& origin,
                                               LoadFailure* why) {
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->archive_ = std::move(archive);
    b->origin_ = origin;
    std::string error;
    // On failure b is the only owner, so leaving the function destroys it and closes the archive.
    if (!b->ReadIndex(&error)) {
        Log::Errorf("AssetBundle: {} is not a usable bundle: {}", origin, error);
        return nullptr;
    }
    auto& reg = Registry();
    // The name is known only once the index has been read, so this check cannot come earlier.
    // Names are compared with their case.
    for (auto& other : reg.loaded)
        if (other->name_ == b->name_) {
            Log::Errorf("AssetBundle: cannot load {}: another bundle named '{}' is already loaded", origin, b->name_);
            if (why) *why = LoadFailure::AlreadyLoaded;
            return nullptr;
        }
    // Set last: LoadRawAsset and Contains refuse to work until the bundle is registered.
    b->loaded_ = true;
    reg.loaded.push_back(b);
    if (why) *why = LoadFailure::None;
    return b;
}

// Fills the members while it checks the index, so a false result leaves the bundle half filled,
// and it must be dropped as Open does.
bool AssetBundle::ReadIndex(std::string* error) {
    zip_t* z = archive_->zip;
    zip_int64_t idx = zip_name_locate(z, "index.json", 0);
    if (idx < 0) {
        *error = "no index.json";
        return false;
    }
    Entry indexEntry;
    indexEntry.file = "index.json";
    // The index goes through Read like an asset, so the size limit and the damage checks hold for
    // it too.
    auto text = Read(indexEntry);
    if (!text) {
        *error = "index.json cannot be read";
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the is_object()
    // test then turns away.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        *error = "index.json is not a JSON object";
        return false;
    }
    // The presence and type tests come before get, which would throw on a value of another type.
    if (!j.contains("format") || !j["format"].is_number_integer() || j["format"].get<int>() != 1) {
        *error = "index.json has no format 1";
        return false;
    }
    if (!j.contains("name") || !j["name"].is_string() || !IsSafeName(j["name"].get<std::string>(), origin_)) {
        *error = "the bundle's name is missing or refused";
        return false;
    }
    name_ = j["name"].get<std::string>();
    if (j.contains("dependencies")) {
        if (!j["dependencies"].is_array()) {
            *error = "dependencies is not a list";
            return false;
        }
        for (auto& d : j["dependencies"]) {
            if (!d.is_string() || !IsSafeName(d.get<std::string>(), origin_)) {
                *error = "a dependency name is refused";
                return false;
            }
            dependencies_.push_back(d.get<std::string>());
        }
    }
    if (!j.contains("assets") || !j["assets"].is_array()) {
        *error = "index.json lists no assets";
        return false;
    }
    std::set<std::string> names;
    for (auto& a : j["assets"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("file") ||
            !a["file"].is_string()) {
            *error = "an asset entry has no name or file";
            return false;
        }
        Entry e;
        // Asset names are lowered so that lookups ignore case. The file name keeps its case,
        // because libzip matches it exactly.
        e.name = Lower(a["name"].get<std::string>());
        e.file = a["file"].get<std::string>();
        e.type = a.contains("type") && a["type"].is_string() ? a["type"].get<std::string>() : "binary";
        if (!IsSafeName(e.name, origin_) || !IsSafeName(e.file, origin_)) {
            *error = "an asset name is refused";
            return false;
        }
        // The index may not list itself, and a missing file is found now instead of at the first
        // read.
        if (e.file == "index.json" || zip_name_locate(z, e.file.c_str(), 0) < 0) {
            *error = "the asset '" + e.name + "' has no file in the archive";
            return false;
        }
        // Compared after lowering, so "Icon.png" and "icon.png" count as the same asset.
        if (!names.insert(e.name).second) {
            *error = "the asset '" + e.name + "' is listed twice";
            return false;
        }
        // "ui/icons/star.png" gives the file name "star.png", the extension ".png" and the stem
        // "star".
        size_t slash = e.name.rfind('/');
        e.fileName = slash == std::string::npos ? e.name : e.name.substr(slash + 1);
        size_t dot = e.fileName.rfind('.');
        // A leading dot does not start an extension, so ".cfg" has none; "a.tar.gz" gives ".gz"
        // and the stem "a.tar".
        e.ext = dot == std::string::npos || dot == 0 ? "" : e.fileName.substr(dot);
        e.stem = e.fileName.substr(0, e.fileName.size() - e.ext.size());
        entries_.push_back(std::move(e));
    }
    return true;
}

// Returns the whole entry or nothing, never a part of it. After Unload there is no archive and the
// result is empty.
std::optional<std::string> AssetBundle::Read(const Entry& e) {
    if (!archive_) return std::nullopt;
    zip_t* z = archive_->zip;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, e.file.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        // While the index is being read the name is still empty, so the log falls back to the
        // origin.
        Log::Errorf("AssetBundle {}: cannot find {}: {}", name_.empty() ? origin_ : name_, e.file, ZipError(z));
        return std::nullopt;
    }
    // The size comes from the archive's own header: a damaged or hostile one could ask
    // for any amount of memory. No asset of the game comes near this.
    if (st.size > kMaxAssetBytes) {
        Log::Errorf("AssetBundle {}: {} claims {} bytes, more than an asset may hold", name_.empty() ? origin_ : name_,
                    e.file, static_cast<unsigned long long>(st.size));
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen(z, e.file.c_str(), 0);
    if (!f) {
        Log::Errorf("AssetBundle {}: cannot open {}: {}", name_.empty() ? origin_ : name_, e.file, ZipError(z));
        return std::nullopt;
    }
    std::string out(static_cast<size_t>(st.size), '\0');
    zip_int64_t n = zip_fread(f, out.data(), st.size);
    // A short read or a CRC mismatch shows up here or at close.
    int closed = zip_fclose(f);
    // The sign is tested first, since -1 cast to unsigned would look like a huge count.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size || closed != 0) {
        Log::Errorf("AssetBundle {}: {} is damaged", name_.empty() ? origin_ : name_, e.file);
        return std::nullopt;
    }
    return out;
}

// Returns a pointer into entries_, or null. A given extension list is compared with the stored
// form, so its items need the dot and lower case, such as ".png".
const AssetBundle::Entry* AssetBundle::Find(const std::string& assetName,
                                            const std::vector<std::string>* extensions) const {
    const std::string want = Lower(assetName);
    auto typeMatches = [&](const Entry& e) {
        if (!extensions) return true;
        return std::find(extensions->begin(), extensions->end(), e.ext) != extensions->end();
    };
    auto withoutExt = [](const std::string& s, const std::string& ext) { return s.substr(0, s.size() - ext.size()); };
    // From strict to loose: "ui/star.png" is found as "ui/star.png", "ui/star", "star.png" and
    // "star", in that order of levels. Entries without an extension skip the second and fourth,
    // which would only repeat the first and third.
    const std::vector<std::function<bool(const Entry&)>> levels = {
        [&](const Entry& e) { return e.name == want; },
        [&](const Entry& e) { return !e.ext.empty() && withoutExt(e.name, e.ext) == want; },
        [&](const Entry& e) { return e.fileName == want; },
        [&](const Entry& e) { return !e.ext.empty() && e.stem == want; },
    };
    // The levels form the outer loop, so a full-name match late in the list beats a bare stem
    // match early in it. Within a level the first listed entry wins.
    for (const auto& level : levels)
        for (const auto& e : entries_)
            if (typeMatches(e) && level(e)) return &e;
    return nullptr;
}

std::optional<std::string> AssetBundle::LoadRawAsset(const std::string& assetName) {
    if (!loaded_ || !IsSafeName(assetName, "AssetBundle.LoadRawAsset")) return std::nullopt;
    const Entry* e = Find(assetName, nullptr);
    if (!e) return std::nullopt;
    // Raw bytes are not cached; each call unpacks the entry again.
    return Read(*e);
}

// The names come back in lower case, and still do after Unload, which keeps the entries.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

bool AssetBundle::Contains(const std::string& assetName) const {
    if (!loaded_ || !IsSafeName(assetName, "AssetBundle.Contains")) return false;
    return Find(assetName, nullptr) != nullptr;
}

// The key is the requested type and the entry's index, so one asset can be cached under several
// types. The index comes from the address, so e must be an element of entries_ and not a copy.
std::shared_ptr<Asset> AssetBundle::Cached(std::type_index t, const Entry& e) const {
    auto it = assets_.find({t, static_cast<size_t>(&e - entries_.data())});
    return it == assets_.end() ? nullptr : it->second;
}

void AssetBundle::Store(std::type_index t, const Entry& e, std::shared_ptr<Asset> a) {
    assets_[{t, static_cast<size_t>(&e - entries_.data())}] = std::move(a);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    loaded_ = false;
    // Both ways the bundle lets go of what it loaded: objects are shared, so those still
    // held elsewhere live on with their holders, and the closed archive hands out nothing.
    (void)unloadAllLoadedObjects;
    assets_.clear();
    archive_.reset();
    auto& reg = Registry().loaded;
    // Must stay the last step: the registry may hold the last reference, and then this erase
    // destroys the bundle itself.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [&](const auto& b) { return b.get() == this; }), reg.end());
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Registry().loaded; }

std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(const std::string& bundleName) {
    for (auto& b : Registry().loaded)
        if (b->name_ == bundleName) return b;
    return nullptr;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Walks a copy, because each Unload erases from the registry's own list; the copy also keeps
    // each bundle alive until its Unload has returned.
    auto all = Registry().loaded;
    for (auto& b : all) b->Unload(unloadAllObjects);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFolder(const std::string& folder, const std::string& bundleName,
                                                         const AssetBundleManifest& manifest) {
    const auto* meta = manifest.Find(bundleName);
    if (!meta) {
        Log::Errorf("AssetBundle: '{}' is not in the manifest", bundleName);
        return nullptr;
    }
    auto loadOne = [&](const std::string& name) -> std::shared_ptr<AssetBundle> {
        if (auto b = FindLoaded(name)) return b;
        // The name comes from the manifest: it may hold sub-folders, never a way out.
        if (!IsSafeName(name, "AssetBundle.LoadFromFolder")) return nullptr;
        auto b = LoadFromFile(folder + "/" + name);
        // The file has to hold the bundle it is named after, or later lookups by this name would
        // miss it. Open has already registered it, so it must be unloaded again.
        if (b && b->name() != name) {
            Log::Errorf("AssetBundle: {}/{} holds the bundle '{}'", folder, name, b->name());
            b->Unload(true);
            return nullptr;
        }
        return b;
    };
    // Dependencies go first, so that they are there when the bundle is used. If one fails, those
    // loaded before it stay loaded.
    for (const auto& dep : meta->dependenciesRecursive)
        if (!loadOne(dep)) {
            Log::Errorf("AssetBundle: dependency '{}' of '{}' cannot be loaded", dep, bundleName);
            return nullptr;
        }
    return loadOne(bundleName);
}

}  // namespace engine
