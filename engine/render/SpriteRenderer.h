#pragma once
// Draws a sprite in the world at its transform: pivot at the object's position, size
// sprite.rect / pixelsPerUnit world units (times the transform's scale). Sliced mode
// stretches the centre of a 9-sliced sprite to `size` and keeps its borders; Tiled is
// drawn as Sliced. A missing sprite draws nothing.
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // world units, Sliced/Tiled modes

    Bounds bounds() const override;
    void Render(const CameraView& view) override;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("sprite", sprite);
        v("color", color);
        v("flipX", flipX);
        v("flipY", flipY);
        v("drawMode", drawMode);
        v("size", size);
    }

private:
    // Local quads (world units, pivot at 0) with their texture pixels.
    struct Quad {
        Vector2 min, max;
        Rect src;
    };
    int BuildQuads(Quad out[9]) const;
};

}  // namespace engine
