#pragma once
// Built-in resources, loaded by path without extension ("UI/TextWindow").
#include "engine/core/Object.h"
#include "engine/core/Yieldable.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// A text or binary file from resources or a bundle.
class TextAsset : public Asset {
public:
    std::string text;  // the bytes as they are (UTF-8 for text files)
    const std::string& bytes() const { return text; }
    static std::vector<std::string> Extensions() {
        return {".txt", ".json", ".bytes", ".csv", ".xml", ".manifest", ".html", ""};
    }
    static std::shared_ptr<TextAsset> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                                const std::string& origin);
};

class Resources {
public:
    // Folders searched in order (built-in resources, then generated art and sound).
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();

    // Asset types provide Extensions() and FromBytes(name, bytes, ext, origin).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);
    // Every asset of type T directly in a folder (sorted by name).
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);

    // The file behind a resource path, trying the extensions in order.
    static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);
    // Drops cached assets that nothing else holds; completes on the next frame.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static void ClearCache();
    static size_t cachedCount();

    // Names from outside (manifests, server data, scenarios) are keys, never paths:
    // refuses "..", absolute paths, separators (unless allowSubfolders), control
    // characters and NUL. Logs the reason with the context text.
    static bool IsSafeAssetName(std::string_view name, bool allowSubfolders, std::string_view context);
    // A resource path from code: backslashes become slashes; unsafe paths are refused.
    static std::optional<std::string> NormalizePath(std::string_view path);

    // Main loop side: finish pending unloads.
    static void Tick();

    // The loaded assets of one type by normalized path. Made once per type and kept for the
    // whole run (only emptied), so Load<T> holds on to its own.
    struct TypeCache;

private:
    static TypeCache& CacheOf(std::type_index t);
    static std::shared_ptr<Asset> Cached(TypeCache& c, std::string_view path);
    // The cached asset of a path as code spells it (before normalizing), else null: the
    // lookup a template instance makes for each of its pictures and clips, so it allocates
    // nothing.
    static std::shared_ptr<Asset> CachedAsSpelled(TypeCache& c, std::string_view rawPath);
    static void Store(TypeCache& c, const std::string& path, std::shared_ptr<Asset> a);
    static std::optional<std::string> ReadAll(const std::string& file);
    static void LogMissingOnce(const std::string& path);
};

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& rawPath) {
    static TypeCache& cache = CacheOf(std::type_index(typeid(T)));
    if (auto c = CachedAsSpelled(cache, rawPath)) return std::static_pointer_cast<T>(std::move(c));
    auto path = NormalizePath(rawPath);
    if (!path) return nullptr;
    if (auto c = Cached(cache, *path)) return std::static_pointer_cast<T>(std::move(c));
    auto exts = T::Extensions();
    auto file = FindFile(*path, exts);
    if (!file) {
        LogMissingOnce(*path);
        return nullptr;
    }
    auto bytes = ReadAll(*file);
    if (!bytes) return nullptr;
    std::string ext;
    for (auto& e : exts)
        if (!e.empty() && file->size() >= e.size() && file->compare(file->size() - e.size(), e.size(), e) == 0) {
            ext = e;
            break;
        }
    std::string name = *path;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    std::shared_ptr<T> asset = T::FromBytes(name, std::move(*bytes), ext, *path);
    if (!asset) return nullptr;
    asset->name = name;
    asset->path = *path;
    Store(cache, *path, asset);
    return asset;
}

// Resource paths of the files directly in a folder that end in one of the extensions
// (the extension taken off exactly, so "a.sprite.json" is not listed for ".png").
std::vector<std::string> ListResourceFolder(const std::string& folder, const std::vector<std::string>& extensions);

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : ListResourceFolder(folder, T::Extensions()))
        if (auto a = Load<T>(p)) out.push_back(a);
    return out;
}

}  // namespace engine
