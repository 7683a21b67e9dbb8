#pragma once
// Draws the MeshFilter's mesh through the camera's projection with SDL_RenderGeometry.
// Sub-mesh i uses material i (the last one when there are fewer); a material's main
// texture (with mainTextureScale/Offset) textures it, "_Color" and vertex colours tint it.
// Without a texture the vertex colours are drawn.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Render(const CameraView& view) override;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
    }
};

}  // namespace engine
