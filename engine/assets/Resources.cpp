/*
 * Finds resource files under a list of root folders, loads them once per type and path, and
 * releases them when nothing else holds them. Load<T> asks the type's cache first, then normalizes
 * the path, searches the roots, reads the file and stores the result. The roots, caches, logged
 * misses and pending unloads share one ResState. UnloadUnusedAssets only queues a request; the
 * release happens in the next Tick, so the main loop must call it.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace fs = std::filesystem;

struct Resources::TypeCache {
    using Map = std::map<std::string, std::shared_ptr<Asset>, std::less<>>;
    std::type_index type;
    Map assets;  // in path order, which the unload pass follows
    // The same entries hashed by path (views of the map's own keys): every instance of a
    // template looks up each of its pictures and clips here.
    std::unordered_map<std::string_view, Map::iterator> byPath;

    // The index entry goes first: its key is a view into the map's string, which dies with the map
    // entry. Map nodes do not move, so the other views and iterators stay valid.
    Map::iterator Erase(Map::iterator it) {
        byPath.erase(std::string_view(it->first));
        return assets.erase(it);
    }
    void Clear() {
        byPath.clear();
        assets.clear();
    }
};

namespace {

struct ResState {
    std::vector<std::string> roots;
    // Held by pointer so that a cache keeps its address when this vector grows.
    std::vector<std::unique_ptr<Resources::TypeCache>> caches;  // never removed: Load<T> keeps its own
    std::set<std::string> missingLogged;
    std::vector<std::shared_ptr<AsyncOperation>> pendingUnloads;
};

// Constructed on the first call, so it can be used during static initialization too.
ResState& R() {
    static ResState s;
    return s;
}

// The initializer runs for its side effect, registering how a field that names a Prefab or
// TextAsset loads it by path.
const bool kFieldLoaders = [] {
    RegisterAssetFieldLoader(typeid(Prefab), [](const std::string& p) { return Resources::Load<Prefab>(p); });
    RegisterAssetFieldLoader(typeid(TextAsset), [](const std::string& p) { return Resources::Load<TextAsset>(p); });
    return true;
}();

}  // namespace

std::shared_ptr<TextAsset> TextAsset::FromBytes(const std::string&, std::string bytes, const std::string&,
                                                const std::string&) {
    auto t = std::make_shared<TextAsset>();
    t->text = std::move(bytes);
    return t;
}

void Resources::SetRoots(std::vector<std::string> roots) { R().roots = std::move(roots); }

const std::vector<std::string>& Resources::roots() { return R().roots; }

// Checks a name without touching the disk and logs the first reason for refusal, quoting at most
// 200 bytes of the name.
bool Resources::IsSafeAssetName(std::string_view name, bool allowSubfolders, std::string_view context) {
    auto refuse = [&](std::string_view why) {
        Log::Warningf("{}: refused asset name '{}': {}", context, std::string(name.substr(0, 200)), why);
        return false;
    };
    if (name.empty()) return refuse("empty");
    for (char ch : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        unsigned char u = static_cast<unsigned char>(ch);
        if (u == 0) return refuse("contains NUL");
        if (u < 0x20 || u == 0x7f) return refuse("contains a control character");
    }
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        return refuse("absolute path");
    if (!allowSubfolders && (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos))
        return refuse("contains a path separator");
    // Any ".." component.
    size_t start = 0;
    // Compares whole components, so "a/.." is refused (its parts are "a" and "..") while "a..b"
    // passes. Both kinds of slash separate, whatever the platform.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return refuse("contains '..'");
        start = end + 1;
    }
    return true;
}

// Turns "UI\Window\" into "UI/Window" before the check. A path of slashes alone becomes empty and
// is refused.
std::optional<std::string> Resources::NormalizePath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    while (!p.empty() && p.back() == '/') p.pop_back();
    if (!IsSafeAssetName(p, true, "Resources")) return std::nullopt;
    return p;
}

// Roots count before extensions: with the extensions .txt and .json, "x.json" in the first root
// wins over "x.txt" in the second. The error code keeps an unreadable path from throwing.
std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    for (auto& root : R().roots) {
        for (auto& ext : extensions) {
            fs::path f = fs::path(root) / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(f, ec)) return f.string();
        }
    }
    return std::nullopt;
}

// The set sorts the paths and merges equal ones, whether they come from several roots or from
// files differing only in extension. Subfolders are not entered, and an empty folder name gives an
// empty list because NormalizePath refuses it.
std::vector<std::string> ListResourceFolder(const std::string& folder, const std::vector<std::string>& extensions) {
    std::set<std::string> names;
    auto norm = Resources::NormalizePath(folder);
    if (!norm) return {};
    for (auto& root : Resources::roots()) {
        std::error_code ec;
        fs::path dir = fs::path(root) / *norm;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (!e.is_regular_file()) continue;
            std::string file = e.path().filename().string();
            for (auto& ext : extensions) {
                // An empty extension would match every file, so files that only it would fit are
                // not listed, though FindFile can find them. A file named just ".json" is passed
                // over too, as no name would remain.
                if (ext.empty() || file.size() <= ext.size()) continue;
                if (file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
                names.insert(*norm + "/" + file.substr(0, file.size() - ext.size()));
                break;
            }
        }
    }
    return {names.begin(), names.end()};
}

// Binary mode keeps the bytes unchanged. An empty file gives an empty string; nullopt means it
// could not be opened.
std::optional<std::string> Resources::ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Errorf("Resources: cannot read {}", file);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Only the warning is remembered, not the miss: a later Load searches the disk again. ClearCache
// makes the warning possible again.
void Resources::LogMissingOnce(const std::string& path) {
    if (R().missingLogged.insert(path).second) Log::Warningf("Resources: not found: {}", path);
}

// A linear search is enough, as Load<T> keeps the reference in a static and asks once per type.
Resources::TypeCache& Resources::CacheOf(std::type_index t) {
    auto& caches = R().caches;
    for (auto& c : caches)
        if (c->type == t) return *c;
    caches.push_back(std::make_unique<TypeCache>(TypeCache{t, {}, {}}));
    return *caches.back();
}

std::shared_ptr<Asset> Resources::Cached(TypeCache& c, std::string_view path) {
    auto it = c.byPath.find(path);
    return it == c.byPath.end() ? nullptr : it->second->second;
}

std::shared_ptr<Asset> Resources::CachedAsSpelled(TypeCache& c, std::string_view rawPath) {
    if (c.assets.empty()) return nullptr;
    // Normalized as NormalizePath does, into a buffer kept for the next lookup. Only safe
    // paths were ever stored, so a hit needs no safety check of its own; a miss goes the
    // long way, which refuses and logs what is unsafe.
    if (rawPath.find('\\') == std::string_view::npos && (rawPath.empty() || rawPath.back() != '/'))
        return Cached(c, rawPath);  // spelled as stored: nothing to copy
    thread_local std::string normalized;
    normalized.assign(rawPath);
    for (char& ch : normalized)
        if (ch == '\\') ch = '/';
    while (!normalized.empty() && normalized.back() == '/') normalized.pop_back();
    return Cached(c, normalized);
}

void Resources::Store(TypeCache& c, const std::string& path, std::shared_ptr<Asset> a) {
    auto [it, added] = c.assets.insert_or_assign(path, std::move(a));
    // The view must be of the map's own key, since path belongs to the caller. Replacing an asset
    // keeps its map entry, so the existing index entry already leads to the new one.
    if (added) c.byPath.emplace(std::string_view(it->first), it);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    R().pendingUnloads.push_back(op);
    return op;
}

// One pass serves every request queued since the last Tick.
void Resources::Tick() {
    if (R().pendingUnloads.empty()) return;
    // Taken out before any operation completes, so a request made meanwhile waits for the next
    // Tick.
    auto ops = std::move(R().pendingUnloads);
    R().pendingUnloads.clear();
    const size_t before = cachedCount();
    // Type by type in the type order, as one map of (type, path) would go: releasing an
    // asset can leave the ones it held unused, and those go in this pass only when their
    // type comes later.
    std::vector<TypeCache*> order;
    for (auto& c : R().caches) order.push_back(c.get());
    std::sort(order.begin(), order.end(), [](const TypeCache* a, const TypeCache* b) { return a->type < b->type; });
    for (TypeCache* c : order)
        for (auto it = c->assets.begin(); it != c->assets.end();) {
            // A count of 1 means that the cache is the sole owner. Within a type the paths go in
            // order: if "a" alone holds "b", both go in this pass, but if "b" holds "a", then "a"
            // stays until a later one.
            if (it->second.use_count() == 1) it = c->Erase(it);
            else ++it;
        }
    Log::Debug(fmt::format("UnloadUnusedAssets: {} of {} cached assets released", before - cachedCount(), before));
    for (auto& op : ops) op->Complete();
}

// Assets held elsewhere live on, but the next Load of such a path makes a second object.
void Resources::ClearCache() {
    for (auto& c : R().caches) c->Clear();
    R().missingLogged.clear();
    R().pendingUnloads.clear();
}

// Counts entries per type, so a path loaded as two types counts twice.
size_t Resources::cachedCount() {
    size_t n = 0;
    for (auto& c : R().caches) n += c->assets.size();
    return n;
}

}  // namespace engine
