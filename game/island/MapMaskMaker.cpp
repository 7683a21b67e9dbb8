/*
 * Rebuilds a mesh from this transform's direct children: each child gives one vertex and one uv
 * pair, and the triangle list is turned into child indices. Everything is refilled from scratch on
 * each build and then written to the mesh filter's shared mesh.
 */
#include "game/island/MapMaskMaker.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Format.h"

LUMORA_REGISTER(MapMaskMaker);

void MapMaskMaker::CorrectName() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* c = transform()->GetChild(i)->gameObject();
        auto* corner = c->GetComponent<MapMaskObj>();
        const float alpha = corner ? corner->Alpha : 1.0f;
        c->name = std::to_string(i) + "_" + engine::text::Format("{0}", alpha);
    }
}

void MapMaskMaker::Create2() {
    verticesList.clear();
    trianglesList.clear();
    uvs.clear();
    VerticesList.clear();
    const engine::Vector3 origin = transform()->position();
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* c = transform()->GetChild(i)->gameObject();
        VerticesList.emplace_back(c);
        // Vertices are relative to this object: a corner at (3, 0, 1) with the maker at (1, 0, 1)
        // is stored as (2, 0, 0).
        verticesList.push_back(c->transform()->position() - origin);
        auto* corner = c->GetComponent<MapMaskObj>();
        const float a = corner ? corner->Alpha : 1.0f;
        uvs.emplace_back(a, a);
    }
    // A child index serves as the vertex index because both loops walk the children in the same
    // order.
    for (auto& corner : TrianglesList) {
        if (!corner) continue;
        engine::Transform* t = corner->transform();
        for (int i = 0; i < transform()->childCount(); ++i)
            if (transform()->GetChild(i) == t) trianglesList.push_back(i);
    }
    if (!meshFilter) return;
    auto m = meshFilter->sharedMesh();
    if (!m) {
        m = engine::Mesh::Create(MeshName);
        meshFilter->SetSharedMesh(m);
    }
    m->Clear();
    m->vertices = verticesList;
    m->SetTriangles(trianglesList, 0);
    m->uv = uvs;
    m->UploadMeshData(false);
}

void MapMaskMaker::HideChilren() {
    // Each renderer is flipped on its own, so a mixed set is inverted, not hidden as a whole.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* r = transform()->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(!r->enabled());
}
