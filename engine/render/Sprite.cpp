/*
 * Builds sprites from a texture, from image bytes or out of an atlas. The Create overloads meet in
 * the longer one, which sets the fields; FromBytes then lets an optional settings file beside the
 * image override pivot, border and scale. Load picks between a whole image and an atlas entry, and
 * asset fields of this type go through it too.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"

#include <mutex>
#include <set>
#include <typeindex>

namespace engine {
namespace {

// Only the initialiser's side effect matters: it registers the loader during static
// initialisation. Sprite::Load is used so that fields accept the '#' form.
[[maybe_unused]] const bool kLoader = [] {
    RegisterAssetFieldLoader(std::type_index(typeid(Sprite)),
                             [](const std::string& path) -> std::shared_ptr<Asset> { return Sprite::Load(path); });
    return true;
}();

void ReadSpriteSettings(Sprite& s, const std::string& origin) {
    auto file = Resources::FindFile(origin, {".sprite.json"});
    if (!file) return;
    auto text = ReadFile(*file);
    if (!text) return;
    // With exceptions off, malformed text yields a discarded value, which is no object and so ends
    // in the warning below.
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warningf("Sprite: {}.sprite.json does not read as JSON", origin);
        return;
    }
    // A list of the wrong length is ignored whole, but a non-number inside a good one skips just
    // that element: [0.2, "x"] changes pivot.x alone. Writing through out needs the vector's
    // members to lie in sequence.
    auto floats = [&](const char* key, float* out, size_t n) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != n) return;
        for (size_t i = 0; i < n; ++i)
            if ((*it)[i].is_number()) out[i] = (*it)[i].get<float>();
    };
    floats("pivot", &s.pivot.x, 2);
    floats("border", &s.border.x, 4);
    if (auto it = j.find("pixelsPerUnit"); it != j.end() && it->is_number() && it->get<float>() > 0)
        s.pixelsPerUnit = it->get<float>();
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_shared<Sprite>();
    // The name must be read before the texture is moved away.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    Rect r;
    if (texture) r = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                          const std::string& origin) {
    auto tex = Texture::FromBytes(name, std::move(bytes), ext, origin);
    if (!tex) return nullptr;
    auto s = Create(tex);
    // Replaces the name Create took from the texture.
    s->name = name;
    if (!origin.empty()) ReadSpriteSettings(*s, origin);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    // Splits at the first '#', so "A#B#C" asks atlas "A" for sprite "B#C".
    auto hash = path.find('#');
    if (hash == std::string::npos) return Resources::Load<Sprite>(path);
    auto atlas = Resources::Load<SpriteAtlas>(path.substr(0, hash));
    if (!atlas) return nullptr;  // Resources logged the missing atlas once
    return atlas->GetSprite(path.substr(hash + 1));
}

int Sprite::textureWidth() const { return texture ? texture->width() : 0; }
int Sprite::textureHeight() const { return texture ? texture->height() : 0; }

}  // namespace engine
