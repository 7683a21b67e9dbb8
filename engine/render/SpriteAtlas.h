#pragma once
// Many sprites cut from one PNG. Resources::Load<SpriteAtlas>("Images/Pieces/PiecesAtlas")
// reads "PiecesAtlas.atlas.json" and the picture "PiecesAtlas.png" beside it:
//   {"sprites":[{"name":"Red","rect":[x,y,w,h],"pivot":[0.5,0.5],"border":[l,b,r,t],
//                "pixelsPerUnit":100}]}
// rect is in pixels with the origin at the top-left of the PNG; pivot, border and
// pixelsPerUnit are optional (centre, none, 100). "pixelsPerUnit" may also sit at the top
// level as the default for all sprites. One sprite is named by a path "Atlas#Name"
// (Sprite::Load).
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture;

class SpriteAtlas : public Asset {
public:
    static std::vector<std::string> Extensions() { return {".atlas.json"}; }
    static std::shared_ptr<SpriteAtlas> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                                  const std::string& origin);
    // From a texture and the JSON text (bundles, tests). Null when the JSON does not read.
    static std::shared_ptr<SpriteAtlas> Create(std::shared_ptr<Texture> texture, const std::string& json,
                                               const std::string& name);

    // Null (logged once per name) when the atlas has no such sprite.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    bool HasSprite(const std::string& name) const { return byName_.count(name) != 0; }
    // In file order.
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> byName_;
};

}  // namespace engine
