#pragma once
// Asset bundles: zip archives (libzip) of named assets with a small index.
//
// Inside the archive, "index.json" lists the bundle and its assets:
//   {"format": 1, "name": "assets/resources/ui.cat_asset.0",
//    "dependencies": ["assets/resources/images.cat_asset.0"],
//    "assets": [{"name": "assets/resources/ui/textwindow.prefab", "type": "prefab",
//                "file": "assets/resources/ui/textwindow.prefab"}, ...]}
// "name" is the asset's key (lower case, with its extension), "file" the archive entry
// holding its bytes, "type" what it is (prefab, text, texture, atlas, audio, animation,
// binary). Assets are read with the same FromBytes interface as Resources.
//
// A loaded bundle stays loaded (and listed by GetAllLoadedAssetBundles) until Unload,
// even when the caller lets go of it. Main thread only.
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class AssetBundleManifest;

class AssetBundle {
public:
    struct Entry {
        std::string name;  // "assets/resources/ui/textwindow.prefab"
        std::string type;  // "prefab"
        std::string file;  // archive entry
        std::string ext;   // ".prefab" (lower case), "" without one
        std::string fileName;  // "textwindow.prefab"
        std::string stem;      // "textwindow"
    };

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    enum class LoadFailure { None, Unreadable, AlreadyLoaded };

    // Null (with the reason logged, and in why) when the file is not a readable bundle or a
    // bundle of the same name is already loaded.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, LoadFailure* why = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, const std::string& origin = "memory",
                                                       LoadFailure* why = nullptr);
    // Loads bundleName from folder (its file is folder + "/" + bundleName) after every
    // bundle the manifest lists as its dependencies, in the listed order. Bundles that are
    // already loaded are used as they are. Null when any of them cannot be loaded.
    static std::shared_ptr<AssetBundle> LoadFromFolder(const std::string& folder, const std::string& bundleName,
                                                       const AssetBundleManifest& manifest);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static std::shared_ptr<AssetBundle> FindLoaded(const std::string& bundleName);
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& dependencies() const { return dependencies_; }
    const std::vector<Entry>& entries() const { return entries_; }
    bool isLoaded() const { return loaded_; }

    // The asset of type T (by T::Extensions()) whose name matches, case-insensitively: the
    // full name, the full name without extension, the file name, or the file name without
    // extension, in that order of preference. The same object comes back on every call
    // until Unload. Names are keys: "..", absolute paths, backslashes, control characters
    // and NUL are refused with a logged reason.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName);
    // Whether LoadAsset<T>(assetName) would hand out an object this bundle has loaded
    // already, without reading or parsing anything.
    template <class T>
    bool HasLoaded(const std::string& assetName) const;
    // Every asset of type T, in index order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets();
    // The bytes of an asset as stored (any type).
    std::optional<std::string> LoadRawAsset(const std::string& assetName);

    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;

    // Closes the archive and takes the bundle off the loaded list. With
    // unloadAllLoadedObjects the assets loaded from it are dropped from its cache at once;
    // either way objects still held elsewhere stay valid (nothing dangles), and a later
    // LoadAsset returns null.
    void Unload(bool unloadAllLoadedObjects);

    // Checks an asset or bundle name from outside; logs the reason when refused.
    static bool IsSafeName(std::string_view name, std::string_view context);

private:
    struct Archive;
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Archive> archive, const std::string& origin,
                                             LoadFailure* why);
    bool ReadIndex(std::string* error);
    const Entry* Find(const std::string& assetName, const std::vector<std::string>* extensions) const;
    std::optional<std::string> Read(const Entry& e);
    std::shared_ptr<Asset> Cached(std::type_index t, const Entry& e) const;
    void Store(std::type_index t, const Entry& e, std::shared_ptr<Asset> a);
    std::string OriginOf(const Entry& e) const { return name_ + ":" + e.name; }

    std::unique_ptr<Archive> archive_;
    std::string origin_;
    std::string name_;
    std::vector<std::string> dependencies_;
    std::vector<Entry> entries_;
    std::map<std::pair<std::type_index, size_t>, std::shared_ptr<Asset>> assets_;
    bool loaded_ = false;
};

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(const std::string& assetName) {
    if (!loaded_ || !IsSafeName(assetName, "AssetBundle.LoadAsset")) return nullptr;
    const auto exts = T::Extensions();
    const Entry* e = Find(assetName, &exts);
    if (!e) return nullptr;
    const std::type_index type(typeid(T));
    if (auto c = Cached(type, *e)) return std::static_pointer_cast<T>(c);
    auto bytes = Read(*e);
    if (!bytes) return nullptr;
    std::shared_ptr<T> asset = T::FromBytes(e->stem, std::move(*bytes), e->ext, OriginOf(*e));
    if (!asset) return nullptr;
    asset->name = e->stem;
    asset->path = e->name;
    Store(type, *e, asset);
    return asset;
}

template <class T>
bool AssetBundle::HasLoaded(const std::string& assetName) const {
    if (!loaded_ || !IsSafeName(assetName, "AssetBundle.HasLoaded")) return false;
    const auto exts = T::Extensions();
    const Entry* e = Find(assetName, &exts);
    return e && Cached(std::type_index(typeid(T)), *e) != nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<T>> out;
    if (!loaded_) return out;
    const auto exts = T::Extensions();
    for (const auto& e : entries_) {
        bool typeMatches = false;
        for (const auto& x : exts) typeMatches = typeMatches || x == e.ext;
        if (!typeMatches) continue;
        if (auto a = LoadAsset<T>(e.name)) out.push_back(std::move(a));
    }
    return out;
}

}  // namespace engine
