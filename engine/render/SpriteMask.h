#pragma once
// Limits sprites to a shape: each frame, before anything else a camera draws, the mask
// marks the screen rectangles of its shape in the stencil "_StencilRef" = stencilRef, and
// every SpriteRenderer below `maskedRoot` (or with maskInteraction VisibleInsideMask and the
// same maskRef) draws only inside them. The shape is the mesh of a MeshFilter on the same
// object (one rectangle per triangle: a mesh of squares masks exactly its squares), else
// the bounds of `sprite`. The mask itself draws no pixels.
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Sprite;
class Transform;

class SpriteMask : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Ref<Transform> maskedRoot;
    int stencilRef = 1;

    void Awake() override;
    void Render(const CameraView& view) override;
    Bounds bounds() const override;

    // The stencil a sprite renderer draws through this frame (0: none), by the masks that
    // were drawn for the camera.
    static int MaskRefFor(const Transform* t, const std::vector<const SpriteMask*>& masks);

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("sprite", sprite);
        v("maskedRoot", maskedRoot);
        v("stencilRef", stencilRef);
    }

private:
    void EnsureMaterial();
};

}  // namespace engine
