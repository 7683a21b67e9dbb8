/*
 * Draws a mask's shape with a stencil-writing material and tells which stencil value applies to a
 * transform. Render first calls EnsureMaterial so that the material carries the current
 * stencilRef, then projects the MeshFilter's mesh or the sprite's rectangle and hands the
 * triangles to Graphics without a texture. MaskRefFor is independent of drawing and only searches
 * the masks it is given.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldMatrices.h"

#include <vector>

namespace engine {

LUMORA_REGISTER_AS(engine::SpriteMask, "SpriteMask");

void SpriteMask::Awake() { EnsureMaterial(); }

void SpriteMask::EnsureMaterial() {
    auto m = sharedMaterial();
    // A changed stencilRef, say from 1 to 2, fails this test and gets a new material rather than
    // altering one that other renderers may share.
    if (m && m->shaderKind() == ShaderKind::StencilWrite && m->GetInt("_StencilRef", 1) == stencilRef) return;
    // A mask of its own: the render pass takes stencil writers first.
    m = Material::Create("Custom/StencilWrite");
    m->SetInt("_StencilRef", stencilRef);
    SetSharedMaterial(m);
}

Bounds SpriteMask::bounds() const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    if (auto* f = GetComponent<MeshFilter>(); f && f->mesh && !f->mesh->vertices.empty()) {
        Bounds b(Vector3(m * Vector4(f->mesh->vertices[0], 1)), Vector3(0));
        for (auto& v : f->mesh->vertices) b.Encapsulate(Vector3(m * Vector4(v, 1)));
        return b;
    }
    if (!sprite) return Renderer::bounds();
    Bounds b(Vector3(m * Vector4(sprite->boundsMin(), 0, 1)), Vector3(0));
    b.Encapsulate(Vector3(m * Vector4(sprite->boundsMax(), 0, 1)));
    return b;
}

void SpriteMask::Render(const CameraView& view) {
    EnsureMaterial();
    const Material* mat = sharedMaterial().get();
    Matrix4x4 mvp = view.worldToClip * WorldMatrices::Of(transform());
    // Kept between calls to reuse their capacity, so they must be cleared before each use.
    thread_local std::vector<Vertex2D> verts;
    thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    auto add = [&](Vector3 local) {
        Vertex2D v;
        if (!view.Project(mvp, local, v.position)) return false;
        verts.push_back(v);
        return true;
    };
    if (auto* f = GetComponent<MeshFilter>(); f && f->mesh) {
        const Mesh& mesh = *f->mesh;
        for (const Vector3& v : mesh.vertices) add(v);
        // add drops a vertex that does not project, which would shift the later ones against the
        // mesh's indices, so one failure cancels the whole mask.
        if (verts.size() != mesh.vertices.size()) return;  // behind the camera: masks nothing
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& tris = mesh.GetTriangles(s);
            for (size_t k = 0; k + 2 < tris.size(); k += 3) {
                const int a = tris[k], b = tris[k + 1], c = tris[k + 2];
                const int n = static_cast<int>(verts.size());
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                idx.insert(idx.end(), {a, b, c});
            }
        }
    } else if (sprite) {
        const Vector2 mn = sprite->boundsMin(), mx = sprite->boundsMax();
        if (!add({mn.x, mn.y, 0}) || !add({mn.x, mx.y, 0}) || !add({mx.x, mx.y, 0}) || !add({mx.x, mn.y, 0})) return;
        // The corners were added bottom-left, top-left, top-right, bottom-right, so both triangles
        // share the diagonal from 0 to 2.
        idx = {0, 1, 2, 0, 2, 3};
    }
    if (idx.empty()) return;
    MarkVisible();
    Graphics::DrawGeometry(nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()), mat);
}

// Climbs from t itself towards the root, so the nearest masked ancestor wins; when two masks name
// the same root, the earlier in the list does. A null maskedRoot matches nothing because p is
// non-null inside the loop.
int SpriteMask::MaskRefFor(const Transform* t, const std::vector<const SpriteMask*>& masks) {
    if (masks.empty()) return 0;
    for (const Transform* p = t; p; p = p->parent())
        for (const SpriteMask* m : masks)
            if (m->maskedRoot.get() == p) return m->stencilRef;
    return 0;
}

}  // namespace engine
