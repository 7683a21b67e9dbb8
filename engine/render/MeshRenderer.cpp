/*
 * Projects a mesh's vertices to the screen on the CPU and hands the surviving triangles to
 * Graphics, one call per sub-mesh. The mesh comes from the MeshFilter on the same object, and
 * without one nothing is drawn. Positions and colours are worked out once per view, while texture
 * coordinates and indices are redone for each sub-mesh because its material may differ.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldMatrices.h"

#include <algorithm>

namespace engine {

LUMORA_REGISTER_AS(engine::MeshFilter, "MeshFilter");
LUMORA_REGISTER_AS(engine::MeshRenderer, "MeshRenderer");

Bounds MeshRenderer::bounds() const {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh || f->mesh->vertices.empty()) return Renderer::bounds();
    Matrix4x4 m = transform()->localToWorldMatrix();
    // Starts as a point on the first vertex, so the world origin is not drawn into the box.
    Bounds b(Vector3(m * Vector4(f->mesh->vertices[0], 1)), Vector3(0));
    for (auto& v : f->mesh->vertices) b.Encapsulate(Vector3(m * Vector4(v, 1)));
    return b;
}

void MeshRenderer::Render(const CameraView& view) {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh) return;
    const Mesh& mesh = *f->mesh;
    int n = mesh.vertexCount();
    if (n == 0) return;
    Matrix4x4 mvp = view.worldToClip * WorldMatrices::Of(transform());
    // Kept between calls to reuse their memory. Old contents survive the resize, so the loop has
    // to write each field that is read later.
    thread_local std::vector<Vertex2D> verts;
    thread_local std::vector<char> inFront;
    verts.resize(static_cast<size_t>(n));
    inFront.resize(static_cast<size_t>(n));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        inFront[i] = view.Project(mvp, mesh.vertices[i], verts[i].position) ? 1 : 0;
        verts[i].color = i < static_cast<int>(mesh.colors.size()) ? mesh.colors[i] : Color::white();
        if (inFront[i]) {
            x0 = std::min(x0, verts[i].position.x);
            y0 = std::min(y0, verts[i].position.y);
            x1 = std::max(x1, verts[i].position.x);
            y1 = std::max(y1, verts[i].position.y);
        }
    }
    // With no vertex in front, x1 stays below x0 and the mesh is skipped. The 0.01 minimum gives a
    // mesh seen edge-on some area for the overlap test.
    if (x1 < x0 || !Rect(x0, y0, std::max(x1 - x0, 0.01f), std::max(y1 - y0, 0.01f)).Overlaps(view.viewport)) return;
    MarkVisible();
    Graphics::SetLabel(gameObject()->name);
    thread_local std::vector<int> idx;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        if (tris.empty()) continue;
        const Material* mat = nullptr;
        if (!sharedMaterials.empty())
            mat = sharedMaterials[std::min<size_t>(static_cast<size_t>(s), sharedMaterials.size() - 1)].get();
        const Texture* tex = mat ? mat->mainTexture().get() : nullptr;
        Vector2 scale = mat ? mat->mainTextureScale : Vector2(1), offset = mat ? mat->mainTextureOffset : Vector2(0);
        for (int i = 0; i < n; ++i) {
            Vector2 uv = i < static_cast<int>(mesh.uv.size()) ? mesh.uv[i] : Vector2(0);
            uv = uv * scale + offset;
            // The flip comes after scale and offset, so these work in bottom-up coordinates: v
            // 0.25 with scale 2 becomes 0.5, and with scale 1 ends as 0.75.
            verts[i].uv = Vector2(uv.x, 1.0f - uv.y);  // textures are stored top row first
        }
        idx.clear();
        for (size_t k = 0; k + 2 < tris.size(); k += 3) {
            int a = tris[k], b = tris[k + 1], c = tris[k + 2];
            // Meshes built in code may hold bad indices; these would read outside inFront and
            // verts.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            // Triangles are not cut at the camera plane: one vertex that fails to project drops
            // the whole triangle.
            if (!inFront[a] || !inFront[b] || !inFront[c]) continue;
            idx.insert(idx.end(), {a, b, c});
        }
        if (idx.empty()) continue;
        Graphics::DrawGeometry(tex, verts.data(), n, idx.data(), static_cast<int>(idx.size()), mat);
    }
}

}  // namespace engine
