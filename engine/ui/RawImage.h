#pragma once
// Draws a texture (also a RenderTexture) in its rectangle; uvRect picks the part shown
// (0..1, y from the bottom).
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    std::shared_ptr<Texture> mainTexture() const override { return texture ? texture : Texture::whiteTexture(); }
    void Draw(const UIDrawContext& ctx) override;
    void SetNativeSize() override;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("texture", texture);
        v("uvRect", uvRect);
    }
};

}  // namespace engine
