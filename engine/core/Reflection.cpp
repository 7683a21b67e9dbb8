/*
 * Does the work behind the field codecs that needs no template: it turns paths, asset names and
 * outside references into objects, reads colours and measures JSON nesting. It also holds the
 * process-wide tables of asset loaders and registered types. A FieldContext carries the root and
 * the reference lists of one load or copy through these calls. The tables take no lock, so
 * registering must not overlap with lookups on other threads.
 */
#include "engine/core/Reflection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

namespace engine {
namespace {
// Created on first use, so loaders can be registered from static initialisers in any order.
std::unordered_map<std::type_index, AssetLoaderFn>& AssetLoaders() {
    static std::unordered_map<std::type_index, AssetLoaderFn> m;
    return m;
}

// The loader of a type, remembered by the address of the type's name (one per type in the
// program): a template instance loads a dozen clips and pictures, and hashing a type index
// hashes the whole name. A loader registered again for the same type is assigned in place,
// so a remembered entry always reads the current one; types without a loader are not
// remembered (theirs may come later).
const AssetLoaderFn* FindAssetLoader(std::type_index type) {
    struct Seen {
        const char* name;
        const AssetLoaderFn* loader;
    };
    // Slots fill from the front and are not cleared, so the first one without a name ends the
    // search. Once 16 types are held, further ones go through the map each time.
    thread_local Seen seen[16] = {};
    const char* name = type.name();
    for (Seen& s : seen) {
        if (s.name == name) return s.loader;
        if (!s.name) break;
    }
    auto& m = AssetLoaders();
    auto it = m.find(type);
    if (it == m.end()) return nullptr;
    for (Seen& s : seen)
        if (!s.name) {
            // The stored address survives later registrations: an unordered_map does not move its
            // elements when it rehashes.
            s = {name, &it->second};
            break;
        }
    return &it->second;
}
}  // namespace

// Counts and logs the problem without throwing, so reading carries on with the next field.
void FieldContext::Error(std::string_view field, std::string_view why) {
    ++errors;
    Log::Errorf("{}: {}.{}: {}", file.empty() ? "<object>" : file, typeName, field, why);
}

std::shared_ptr<Asset> FieldContext::LoadAsset(std::type_index type, const std::string& path) {
    const AssetLoaderFn* loader = FindAssetLoader(type);
    // A type without a loader and one registered with an empty function both give null.
    return loader && *loader ? (*loader)(path) : nullptr;
}

GameObject* FieldContext::FindPath(const std::string& path) const {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Climbs from obj to the root, putting each name in front: for b under a under the root, the path
// grows from "b" to "a/b". The root itself gives true with an empty path, so the result, not the
// text, tells whether obj is inside. On false, out is left alone.
bool FieldContext::PathOf(const GameObject* obj, std::string& out) const {
    if (!root || !obj) return false;
    std::string path;
    for (const Transform* t = obj->transform(); t; t = t->parent()) {
        if (t == root->transform()) {
            out = path;
            return true;
        }
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    }
    return false;
}

FieldContext::ExternalRef FieldContext::ExternalIndex(std::string_view text, std::string_view prefix, size_t count,
                                                     size_t& index) const {
    if (text.substr(0, prefix.size()) != prefix) return ExternalRef::None;
    // Outside a live copy, such text comes from a template and must not reach the lists.
    if (!liveCopy) return ExternalRef::Invalid;
    std::string_view digits = text.substr(prefix.size());
    // Nine digits are at most 999999999, which fits even a 32-bit size_t, so the sum below cannot
    // overflow.
    if (digits.empty() || digits.size() > 9) return ExternalRef::Invalid;
    size_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return ExternalRef::Invalid;
        v = v * 10 + static_cast<size_t>(c - '0');
    }
    // With a count of 12, "@ext:11" is the last valid reference and "@ext:12" is refused.
    if (v >= count) return ExternalRef::Invalid;
    index = v;
    return ExternalRef::Valid;
}

// One pass without recursion, so very deep text cannot exhaust the stack here. For {"a":[1,"["]}
// the result is 2, as the quoted bracket is skipped.
int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                // Stray closing brackets stop at zero and cannot hide later nesting: "]][" still
                // gives 1.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

namespace detail {

Object* ResolveRefPath(FieldContext& ctx, const std::string& path, int kind, bool (*accept)(Object*)) {
    GameObject* go = ctx.FindPath(path);
    if (!go) return nullptr;
    if (kind == 0) return go;
    // Only a Ref to exactly Transform asks for kind 1; a derived transform comes as kind 2 and is
    // looked for among the components.
    if (kind == 1) return go->transform();
    for (auto& c : go->components())
        if (accept(c.get())) return c.get();
    return nullptr;
}

const GameObject* OwnerOf(const Object* o) {
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject();
    return nullptr;
}

}  // namespace detail

void RegisterAssetFieldLoader(std::type_index type, AssetLoaderFn fn) { AssetLoaders()[type] = std::move(fn); }

bool FieldCodec<Color>::Read(const Json& j, Color& v, FieldContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Checked first because strtol would accept signs and spaces and stop quietly at a bad
        // digit.
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        auto byte = [&](size_t i) { return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
        // "#FF8000" gives 1, about 0.502 and 0, with alpha 1 because no fourth pair is present.
        v = Color(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f);
        return true;
    }
    // A short array keeps the current value of the colour channels it leaves out, but alpha goes
    // back to 1 unless four numbers are given.
    float f[4] = {v.r, v.g, v.b, 1.0f};
    if (!detail::ReadFloats<4>(j, f)) return false;
    v = Color(f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.0f);
    return true;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

namespace {
// Marks the hash as transparent, so a lookup by string_view need not build a std::string first.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The registry's entries hashed by name: every component of every template instance is
// looked up by its type name. Never torn down, like the registry's users at exit.
std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>>& NameIndex() {
    static auto* index = new std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>>();
    return *index;
}
}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto& index = NameIndex();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Name and type are copied out before info is moved into the map.
    std::string name = info.name;
    auto type = info.type;
    // A name registered again is overwritten in its existing node. Map nodes do not move, so the
    // pointers in both indexes and the returned reference stay valid as more types arrive;
    // RegisterType fills in the methods through that reference.
    auto [it, inserted] = byName_.insert_or_assign(name, std::move(info));
    byType_[type] = &it->second;
    NameIndex()[it->first] = &it->second;
    return it->second;
}

// The names come out sorted, as byName_ is an ordered map.
std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, i] : byName_) out.push_back(n);
    return out;
}

std::string DemangledName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failed call.
    std::free(d);
    return out;
}

}  // namespace engine
