/*
 * Stores a shader name with named parameters and builds such materials from JSON text. The name is
 * reduced to a ShaderKind when it is set, so readers of the kind need no string compares. Each
 * parameter type has its own map, and the getters return the caller's fallback when the key is
 * absent. FromBytes fills these maps through the same setters that code uses. A loader registered
 * during static initialisation lets asset fields of this type be resolved from a path through
 * Resources.
 */
#include "engine/render/Material.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

#include <set>
#include <typeindex>

namespace engine {
namespace {

// The constant exists only for its initialiser, which performs the registration before any code
// asks for it by name; hence maybe_unused.
[[maybe_unused]] const bool kLoader = [] {
    RegisterAssetFieldLoader(std::type_index(typeid(Material)), [](const std::string& path) -> std::shared_ptr<Asset> {
        return Resources::Load<Material>(path);
    });
    return true;
}();

// Matching is exact and case-sensitive: "ui/default" falls through to the warning and is drawn as
// Default.
ShaderKind KindOf(const std::string& shader) {
    if (shader.empty() || shader == "Sprites/Default" || shader == "Unlit/Texture" || shader == "Unlit/Transparent")
        return ShaderKind::Default;
    if (shader == "UI/Default") return ShaderKind::UIDefault;
    if (shader == "Custom/UISpotMask") return ShaderKind::UISpotMask;
    if (shader == "Custom/BoardMask") return ShaderKind::BoardMask;
    if (shader == "Custom/StencilWrite") return ShaderKind::StencilWrite;
    if (shader == "Custom/CloudAlpha") return ShaderKind::CloudAlpha;
    static std::set<std::string> logged;
    // insert().second is true only the first time a name is seen, so many materials sharing one
    // unknown shader give a single log line.
    if (logged.insert(shader).second) Log::Warningf("Material: unknown shader '{}', drawn as the default", shader);
    return ShaderKind::Default;
}

template <class M>
auto Find(const M& m, const std::string& key) {
    return m.find(key);
}

}  // namespace

Material::Material() { name = "Material"; }

Material::Material(std::string shader) {
    name = "Material";
    SetShader(std::move(shader));
}

void Material::SetShader(std::string s) {
    // The kind must be taken before the move below, which leaves s unspecified. Both fields change
    // together here so that they stay in step.
    kind_ = KindOf(s);
    shader_ = std::move(s);
}

// Looks only among floats: after SetInt("n", 3), GetFloat("n", 0) still gives 0.
float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = Find(floats_, key);
    return it == floats_.end() ? fallback : it->second;
}

int Material::GetInt(const std::string& key, int fallback) const {
    auto it = Find(ints_, key);
    return it == ints_.end() ? fallback : it->second;
}

Vector4 Material::GetVector(const std::string& key, Vector4 fallback) const {
    auto it = Find(vectors_, key);
    return it == vectors_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& key, Color fallback) const {
    auto it = Find(colors_, key);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& key, std::shared_ptr<Texture> t) { textures_[key] = std::move(t); }

std::shared_ptr<Texture> Material::GetTexture(const std::string& key) const {
    auto it = Find(textures_, key);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetVectorArray(const std::string& key, std::vector<Vector4> values) { arrays_[key] = std::move(values); }

const std::vector<Vector4>& Material::GetVectorArray(const std::string& key) const {
    // The result is a reference, so a missing key needs an object that outlives the call.
    static const std::vector<Vector4> empty;
    auto it = Find(arrays_, key);
    return it == arrays_.end() ? empty : it->second;
}

// Tests for the key, not the value: a texture set to null still counts as present.
bool Material::HasProperty(const std::string& key) const {
    return floats_.count(key) || ints_.count(key) || vectors_.count(key) || colors_.count(key) ||
           textures_.count(key) || arrays_.count(key);
}

std::shared_ptr<Material> Material::FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                              const std::string& origin) {
    (void)ext;
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below.
    Json j = Json::parse(bytes, nullptr, false);
    if (!j.is_object()) {
        Log::Warningf("Material: {} does not read as JSON", origin.empty() ? name : origin);
        return nullptr;
    }
    auto m = std::make_shared<Material>(j.value("shader", std::string("Sprites/Default")));
    m->name = name;
    FieldContext ctx;
    ctx.file = origin;
    ctx.typeName = "Material";
    // A missing section, or one that is not an object, is skipped and the rest still loads.
    auto each = [&](const char* key, auto fn) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_object()) return;
        for (auto& [k, v] : it->items()) fn(k, v);
    };
    each("floats", [&](const std::string& k, const Json& v) {
        if (v.is_number()) m->SetFloat(k, v.get<float>());
    });
    each("ints", [&](const std::string& k, const Json& v) {
        // Stricter than floats: 2 is stored, while 2.0 is skipped without a message.
        if (v.is_number_integer()) m->SetInt(k, v.get<int>());
    });
    each("vectors", [&](const std::string& k, const Json& v) {
        Vector4 x{0};
        if (FieldCodec<Vector4>::Read(v, x, ctx)) m->SetVector(k, x);
    });
    each("colors", [&](const std::string& k, const Json& v) {
        Color c;
        if (FieldCodec<Color>::Read(v, c, ctx)) m->SetColor(k, c);
    });
    if (auto it = j.find("mainTexture"); it != j.end() && it->is_string())
        m->SetMainTexture(Resources::Load<Texture>(it->get<std::string>()));
    // Read straight into the member, so an absent key keeps the default scale of 1, 1.
    if (auto it = j.find("mainTextureScale"); it != j.end()) FieldCodec<Vector2>::Read(*it, m->mainTextureScale, ctx);
    if (auto it = j.find("mainTextureOffset"); it != j.end()) FieldCodec<Vector2>::Read(*it, m->mainTextureOffset, ctx);
    return m;
}

}  // namespace engine
