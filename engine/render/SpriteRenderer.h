#pragma once
// Draws a sprite in the world at its transform: pivot at the object's position, size
// sprite.rect / pixelsPerUnit world units (times the transform's scale). Sliced mode
// stretches the centre of a 9-sliced sprite to `size` and keeps its borders; Tiled is
// drawn as Sliced. A missing sprite draws nothing.
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };
// None: drawn everywhere; VisibleInsideMask: only inside the SpriteMask of stencil maskRef
// (sprites below a mask's maskedRoot are masked whatever they say).
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1 };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // world units, Sliced/Tiled modes
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    int maskRef = 1;

    Bounds bounds() const override;
    void Render(const CameraView& view) override;
    // The stencil this draw goes through (0: none); set by the render pass per camera.
    void SetFrameMask(int ref) { frameMask_ = ref; }

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("sprite", sprite);
        v("color", color);
        v("flipX", flipX);
        v("flipY", flipY);
        v("drawMode", drawMode);
        v("size", size);
        v("maskInteraction", maskInteraction);
        v("maskRef", maskRef);
    }

private:
    // Local quads (world units, pivot at 0) with their texture pixels.
    struct Quad {
        Vector2 min, max;
        Rect src;
    };
    int BuildQuads(Quad out[9]) const;
    int frameMask_ = 0;
};

}  // namespace engine
