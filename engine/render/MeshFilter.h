#pragma once
// Holds the mesh a MeshRenderer on the same object draws. `mesh` is shared: the filter
// does not copy it (sharedMesh() is the same object).
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("mesh", mesh);
    }
};

}  // namespace engine
