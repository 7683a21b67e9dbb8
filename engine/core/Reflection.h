#pragma once
// One field list per class serves prefab loading, copying of live objects and named
// methods. A class lists its fields once, in declaration order:
//
//   template <class V> void Fields(V& v) { Base::Fields(v); v("speed", speed); v("target", target); }
//   static void Methods(auto& m) { m("OnClick_OK", &MyWindow::OnClick_OK); }
//
// and registers itself with one line in its .cpp: LUMORA_REGISTER(MyWindow);
#include "engine/core/FastCast.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;

// State of one prefab load or object copy: where errors are reported, how paths
// resolve and which outside references a copy keeps.
class FieldContext {
public:
    std::string file;            // resource path, for messages
    std::string typeName;        // component being read, for messages
    GameObject* root = nullptr;  // paths in Ref fields are relative to this
    std::vector<std::function<void()>> fixups;
    std::vector<std::shared_ptr<Life>> externalLives;
    std::vector<Object*> externalObjects;
    std::vector<std::shared_ptr<Asset>> externalAssets;
    // Set while a live object is copied: only then do "@ext:N" and "@asset:N" values (the
    // copy's own notes of what it points at outside its tree) mean anything.
    bool liveCopy = false;
    int errors = 0;

    void Error(std::string_view field, std::string_view why);
    // Asset fields: resource path -> loaded asset (through the registered loaders).
    std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& path);
    GameObject* FindPath(const std::string& path) const;
    // Path of obj relative to root, or empty when obj lies outside the tree.
    bool PathOf(const GameObject* obj, std::string& out) const;

    enum class ExternalRef { None, Valid, Invalid };
    // Whether text is prefix + an index below count ("@ext:3"). None when it lacks the
    // prefix; Invalid when it has it but names nothing (bad digits, out of range, or not a
    // live copy).
    ExternalRef ExternalIndex(std::string_view text, std::string_view prefix, size_t count, size_t& index) const;
};

// How deep outside JSON (templates, answers) may nest. Our own files stay far below it;
// past it the walkers that recurse would run out of stack.
inline constexpr int kMaxJsonDepth = 200;
// The deepest nesting of arrays and objects in a JSON text (brackets inside strings do
// not count), stopping early once it passes stopAbove. Works on text that is not valid
// JSON too.
int JsonNestingDepth(std::string_view text, int stopAbove = kMaxJsonDepth);

using AssetLoaderFn = std::function<std::shared_ptr<Asset>(const std::string& path)>;
void RegisterAssetFieldLoader(std::type_index type, AssetLoaderFn fn);

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept HasFields = requires(T& t, int& v) { t.Fields(v); };

struct FieldReader {
    const Json& object;
    FieldContext& ctx;
    // One key of `object` with its value, and whether a field took it.
    struct Key {
        std::string_view name;
        const Json* value;
        bool used;
    };
    // When set, entries [keysFrom, keysTo) of this list are the keys of `object`, made once
    // by the caller: templates are read for every instance, and a component lists many more
    // fields than a template node names, so a field is looked for with a short scan of
    // these instead of a search of the object's key tree. The caller finds the unknown keys
    // by the marks. (Indices, not pointers: a field's asset may load a template of its own,
    // which grows the list.)
    std::vector<Key>* keys = nullptr;
    size_t keysFrom = 0, keysTo = 0;
    template <class T>
    void operator()(const char* key, T& field);
};

namespace detail {
// Whether a key of a template (any bytes) spells the field name `key`, without measuring
// the name first.
inline bool KeyIs(std::string_view name, const char* key) {
    size_t i = 0;
    for (; i < name.size(); ++i)
        if (key[i] == '\0' || key[i] != name[i]) return false;
    return key[i] == '\0';
}
}  // namespace detail

struct FieldWriter {
    Json& object;
    FieldContext& ctx;
    template <class T>
    void operator()(const char* key, T& field);
};

// --- codecs -------------------------------------------------------------------

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& v, FieldContext&) {
        if (!j.is_number()) return false;
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_float()) return false;
            v = j.get<T>();
        } else {
            v = j.get<T>();
        }
        return true;
    }
    static Json Write(const T& v, FieldContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& v, FieldContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else return false;
        return true;
    }
    static Json Write(const bool& v, FieldContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& v, FieldContext&) {
        if (!j.is_string()) return false;
        v = j.get_ref<const std::string&>();
        return true;
    }
    static Json Write(const std::string& v, FieldContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& v, FieldContext&) {
        if (!j.is_number_integer()) return false;
        v = static_cast<T>(j.get<long long>());
        return true;
    }
    static Json Write(const T& v, FieldContext&) { return static_cast<long long>(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& v, FieldContext& ctx) {
        if (!j.is_array()) return false;
        v.clear();
        v.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<T>::Read(j[i], v[i], ctx) && ok;
        return ok;
    }
    static Json Write(const std::vector<T>& v, FieldContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
};

namespace detail {
template <int N>
bool ReadFloats(const Json& j, float* out) {
    if (!j.is_array() || j.size() < 1 || j.size() > static_cast<size_t>(N)) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& v, FieldContext&) { return detail::ReadFloats<2>(j, &v.x); }
    static Json Write(const Vector2& v, FieldContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& v, FieldContext&) { return detail::ReadFloats<3>(j, &v.x); }
    static Json Write(const Vector3& v, FieldContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(const Json& j, Vector4& v, FieldContext&) { return detail::ReadFloats<4>(j, &v.x); }
    static Json Write(const Vector4& v, FieldContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, Rect& v, FieldContext&) { return detail::ReadFloats<4>(j, &v.x); }
    static Json Write(const Rect& v, FieldContext&) { return Json::array({v.x, v.y, v.width, v.height}); }
};
// Colours: [r,g,b,a] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& v, FieldContext&);
    static Json Write(const Color& v, FieldContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& v, FieldContext&) {
        Vector3 e{0};
        if (!detail::ReadFloats<3>(j, &e.x)) return false;
        v = math::Euler(e);
        return true;
    }
    static Json Write(const Quaternion& v, FieldContext&) {
        Vector3 e = math::EulerAngles(v);
        return Json::array({e.x, e.y, e.z});
    }
};

// Nested plain records with their own field list.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasFields<T> && !std::is_base_of_v<Object, T>>> {
    static bool Read(const Json& j, T& v, FieldContext& ctx) {
        if (!j.is_object()) return false;
        FieldReader r{j, ctx};
        v.Fields(r);
        return true;
    }
    static Json Write(const T& v, FieldContext& ctx) {
        Json o = Json::object();
        FieldWriter w{o, ctx};
        const_cast<T&>(v).Fields(w);
        return o;
    }
};

// References to objects of the same tree: a path relative to the root ("" = root,
// "a/b" = child b of child a). Copies keep references that point outside the tree.
namespace detail {
// The object a path names in the tree being built: the game object itself (kind 0), its
// transform (1) or its first component that `accept` takes (2). Null when none.
Object* ResolveRefPath(FieldContext& ctx, const std::string& path, int kind, bool (*accept)(Object*));
// The game object of a game object or component.
const GameObject* OwnerOf(const Object* o);
template <class T>
bool IsA(Object* o) {
    return FastCast<T>(o) != nullptr;
}
}  // namespace detail

class Transform;

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        if (!j.is_string()) return false;
        std::string path = j.get<std::string>();
        size_t idx = 0;
        switch (ctx.ExternalIndex(path, "@ext:", std::min(ctx.externalObjects.size(), ctx.externalLives.size()), idx)) {
            case FieldContext::ExternalRef::Valid: {
                Object* o = ctx.externalLives[idx]->object ? ctx.externalObjects[idx] : nullptr;
                v = Ref<T>(FastCast<T>(o));
                return true;
            }
            case FieldContext::ExternalRef::Invalid: v.Reset(); return false;
            case FieldContext::ExternalRef::None: break;
        }
        // Resolved once the whole tree exists.
        Ref<T>* field = &v;
        std::string file = ctx.file, type = ctx.typeName;
        FieldContext* c = &ctx;
        ctx.fixups.push_back([field, path, c, file, type] {
            constexpr int kind = std::is_same_v<T, GameObject> ? 0 : std::is_same_v<T, Transform> ? 1 : 2;
            T* target = FastCast<T>(detail::ResolveRefPath(*c, path, kind, &detail::IsA<T>));
            if (!target) {
                c->file = file;
                c->typeName = type;
                c->Error(path, "reference does not resolve");
            }
            *field = Ref<T>(target);
        });
        return true;
    }
    static Json Write(const Ref<T>& v, FieldContext& ctx) {
        T* t = v.get();
        if (!t) return nullptr;
        const Object* obj = t;
        std::string path;
        if (ctx.PathOf(detail::OwnerOf(obj), path)) return path;
        ctx.externalObjects.push_back(const_cast<Object*>(obj));
        ctx.externalLives.push_back(obj->life());
        return "@ext:" + std::to_string(ctx.externalObjects.size() - 1);
    }
};

// An asset as the asked type (null when it is another kind); the handle is moved, not
// counted again.
template <class T>
std::shared_ptr<T> AssetAs(std::shared_ptr<Asset> a) {
    T* p = FastCast<T>(a.get());
    return p ? std::shared_ptr<T>(std::move(a), p) : nullptr;
}

// Assets by resource path ("UI/TextWindow"); copies keep the same asset.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool Read(const Json& j, std::shared_ptr<T>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!j.is_string()) return false;
        const std::string& s = j.get_ref<const std::string&>();  // read for every instance: not copied
        size_t idx = 0;
        switch (ctx.ExternalIndex(s, "@asset:", ctx.externalAssets.size(), idx)) {
            case FieldContext::ExternalRef::Valid: v = std::dynamic_pointer_cast<T>(ctx.externalAssets[idx]); return true;
            case FieldContext::ExternalRef::Invalid: v.reset(); return false;
            case FieldContext::ExternalRef::None: break;
        }
        if (s.empty()) {
            v.reset();
            return true;
        }
        v = AssetAs<T>(ctx.LoadAsset(std::type_index(typeid(T)), s));
        return v != nullptr;
    }
    static Json Write(const std::shared_ptr<T>& v, FieldContext& ctx) {
        if (!v) return nullptr;
        ctx.externalAssets.push_back(v);
        return "@asset:" + std::to_string(ctx.externalAssets.size() - 1);
    }
};

template <class T>
void FieldReader::operator()(const char* key, T& field) {
    const Json* value = nullptr;
    if (keys) {
        for (size_t i = keysFrom; i < keysTo; ++i) {
            Key& k = (*keys)[i];
            if (!detail::KeyIs(k.name, key)) continue;
            k.used = true;
            value = k.value;
            break;
        }
    } else if (auto it = object.find(std::string_view(key)); it != object.end()) {
        value = &*it;
    }
    if (!value) return;
    if (!FieldCodec<T>::Read(*value, field, ctx)) ctx.Error(key, "value does not convert");
}

template <class T>
void FieldWriter::operator()(const char* key, T& field) {
    object[key] = FieldCodec<T>::Write(field, ctx);
}

// --- type registry ------------------------------------------------------------

using MethodThunk = std::function<void(Object* self, const std::string& arg)>;

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    bool isComponent = false;
    // A new, unattached component (the caller attaches it or makes it the transform).
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<void(Object* self, FieldReader&)> readFields;
    std::function<void(Object* self, FieldWriter&)> writeFields;
    std::unordered_map<std::string, MethodThunk> methods;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    TypeInfo& Add(TypeInfo info);
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TypeInfo, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

struct MethodCollector {
    TypeInfo& info;
    template <class C>
    void operator()(const char* name, void (C::*fn)()) {
        info.methods[name] = [fn](Object* self, const std::string&) { (FastCast<C>(self)->*fn)(); };
    }
    template <class C>
    void operator()(const char* name, void (C::*fn)(const std::string&)) {
        info.methods[name] = [fn](Object* self, const std::string& a) { (FastCast<C>(self)->*fn)(a); };
    }
    template <class C>
    void operator()(const char* name, void (C::*fn)(std::string)) {
        info.methods[name] = [fn](Object* self, const std::string& a) { (FastCast<C>(self)->*fn)(a); };
    }
    template <class C>
    void operator()(const char* name, void (C::*fn)(int)) {
        info.methods[name] = [fn](Object* self, const std::string& a) {
            (FastCast<C>(self)->*fn)(a.empty() ? 0 : std::atoi(a.c_str()));
        };
    }
    template <class C>
    void operator()(const char* name, void (C::*fn)(float)) {
        info.methods[name] = [fn](Object* self, const std::string& a) {
            (FastCast<C>(self)->*fn)(a.empty() ? 0.0f : static_cast<float>(std::atof(a.c_str())));
        };
    }
    template <class C>
    void operator()(const char* name, void (C::*fn)(bool)) {
        info.methods[name] = [fn](Object* self, const std::string& a) {
            (FastCast<C>(self)->*fn)(a == "true" || a == "1");
        };
    }
};

template <class T>
bool RegisterType(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T>) {
        info.isComponent = true;
        info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (HasFields<T> && std::is_base_of_v<Object, T>) {
        info.readFields = [](Object* self, FieldReader& r) { FastCast<T>(self)->Fields(r); };
        info.writeFields = [](Object* self, FieldWriter& w) { FastCast<T>(self)->Fields(w); };
    }
    TypeInfo& stored = TypeRegistry::Get().Add(std::move(info));
    if constexpr (requires(MethodCollector& m) { T::Methods(m); }) {
        MethodCollector mc{stored};
        T::Methods(mc);
    }
    return true;
}

std::string DemangledName(const std::type_info& t);

// The registered name of T, else its demangled C++ name.
template <class T>
std::string GetTypeName() {
    if (auto* info = TypeRegistry::Get().Find(std::type_index(typeid(T)))) return info->name;
    return DemangledName(typeid(T));
}

}  // namespace engine

#define LUMORA_CONCAT_INNER(a, b) a##b
#define LUMORA_CONCAT(a, b) LUMORA_CONCAT_INNER(a, b)
// Registers a class under its own name (or a given one).
#define LUMORA_REGISTER(T) \
    [[maybe_unused]] static const bool LUMORA_CONCAT(lumora_registered_, __LINE__) = ::engine::RegisterType<T>(#T)
#define LUMORA_REGISTER_AS(T, NAME) \
    [[maybe_unused]] static const bool LUMORA_CONCAT(lumora_registered_, __LINE__) = ::engine::RegisterType<T>(NAME)
