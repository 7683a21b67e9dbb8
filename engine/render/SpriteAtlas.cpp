/*
 * Turns a JSON list of named rectangles into Sprite objects that share one texture. FromBytes
 * fetches the picture and passes the text to Create, which reads the sprites in order and fills
 * two views of the same objects: sprites_ for order and byName_ for lookup. A bad entry is logged
 * and skipped, while a missing picture or list yields no atlas. GetSprite then serves lookups from
 * byName_.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <set>
#include <typeindex>

namespace engine {
namespace {

// Runs during static initialisation, so fields of this asset type can be loaded by path without an
// explicit setup call.
[[maybe_unused]] const bool kLoader = [] {
    RegisterAssetFieldLoader(std::type_index(typeid(SpriteAtlas)), [](const std::string& path) -> std::shared_ptr<Asset> {
        return Resources::Load<SpriteAtlas>(path);
    });
    return true;
}();

// A missing key counts as success and leaves out untouched, which is how the caller's defaults
// survive. A wrong length or a non-number fails, possibly after some floats were written.
bool ReadFloats(const Json& j, const char* key, float* out, size_t n) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                                    const std::string& origin) {
    (void)ext;
    auto tex = Resources::Load<Texture>(origin);
    if (!tex) {
        Log::Warningf("SpriteAtlas: {} has no picture", origin);
        return nullptr;
    }
    return Create(tex, bytes, name);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::shared_ptr<Texture> texture, const std::string& json,
                                                 const std::string& name) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next check.
    Json j = Json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
        Log::Warningf("SpriteAtlas: {}: no \"sprites\" list", name);
        return nullptr;
    }
    float defaultPpu = 100;
    if (auto it = j.find("pixelsPerUnit"); it != j.end() && it->is_number() && it->get<float>() > 0)
        defaultPpu = it->get<float>();
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = name;
    atlas->texture_ = texture;
    for (auto& e : j["sprites"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            Log::Warningf("SpriteAtlas: {}: an entry without a name is skipped", name);
            continue;
        }
        std::string sname = e["name"].get<std::string>();
        Rect r;
        Vector2 pivot{0.5f, 0.5f};
        Vector4 border{0};
        float ppu = defaultPpu;
        // ReadFloats accepts an absent key, so the required rect needs its own contains test.
        bool ok = e.contains("rect") && ReadFloats(e, "rect", &r.x, 4) && ReadFloats(e, "pivot", &pivot.x, 2) &&
                  ReadFloats(e, "border", &border.x, 4);
        if (auto it = e.find("pixelsPerUnit"); it != e.end() && it->is_number() && it->get<float>() > 0)
            ppu = it->get<float>();
        if (!ok || r.width <= 0 || r.height <= 0) {
            Log::Warningf("SpriteAtlas: {}: sprite '{}' has no usable rect", name, sname);
            continue;
        }
        auto s = Sprite::Create(texture, r, pivot, ppu, border);
        s->name = sname;
        s->path = atlas->path.empty() ? name + "#" + sname : atlas->path + "#" + sname;
        // The first entry of a name wins: a repeat fails to emplace and stays out of sprites_ too,
        // so both containers hold the same sprites.
        if (atlas->byName_.emplace(sname, s).second) atlas->sprites_.push_back(s);
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& sname) const {
    auto it = byName_.find(sname);
    if (it != byName_.end()) return it->second;
    // Shared by all atlases, hence the atlas name in the key.
    static std::set<std::string> logged;
    if (logged.insert(name + "#" + sname).second) Log::Warningf("SpriteAtlas: {} has no sprite '{}'", name, sname);
    return nullptr;
}

}  // namespace engine
