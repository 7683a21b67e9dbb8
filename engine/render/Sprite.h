#pragma once
// A rectangle of a texture with a pivot, a size in world units and 9-slice borders.
//
// Resources: Sprite::Load("Images/foo") takes the whole of foo.png; an optional
// "Images/foo.sprite.json" beside it sets {"pivot":[x,y],"pixelsPerUnit":n,"border":[l,b,r,t]}.
// Sprite::Load("Images/Pieces/PiecesAtlas#Red") names the sprite "Red" of that atlas
// (SpriteAtlas.h). Prefab fields of type std::shared_ptr<Sprite> take either form.
// Resources::Load<Sprite> works for whole images only (it knows nothing of '#').
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                  // pixels of the texture, origin top-left
    Vector2 pivot{0.5f, 0.5f};  // normalised in rect: (0,0) bottom-left, (1,1) top-right
    float pixelsPerUnit = 100;
    Vector4 border{0};          // left, bottom, right, top in pixels (9-slicing)

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, Vector4 border = Vector4(0));
    // Whole texture, centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    static std::vector<std::string> Extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<Sprite> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                             const std::string& origin);
    // A resource path, or "AtlasPath#SpriteName". Missing ones log once and give null.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    // Size in world units (rect / pixelsPerUnit) and the pivot in pixels from bottom-left.
    Vector2 size() const { return Vector2(rect.width, rect.height) / std::max(pixelsPerUnit, 1e-6f); }
    Vector2 pivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
    // Local bounds in world units with the pivot at the origin: min and max corners.
    Vector2 boundsMin() const { return -Vector2(pivot.x * rect.width, pivot.y * rect.height) / ppu(); }
    Vector2 boundsMax() const { return boundsMin() + size(); }
    // The texture's pixel size when one is set (0 otherwise).
    int textureWidth() const;
    int textureHeight() const;

private:
    float ppu() const { return std::max(pixelsPerUnit, 1e-6f); }
};

}  // namespace engine
