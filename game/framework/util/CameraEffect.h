#pragma once
// A full-screen material pass: the camera's rendered image is copied to the output
// through effectMaterial.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {
class Texture;
}

class CameraEffect : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> effectMaterial;

    // The per-camera image pass: source drawn over dst (target pixels) with the material.
    void OnRenderImage(const engine::Texture* source, engine::Rect dst);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("effectMaterial", effectMaterial);
    }
};
