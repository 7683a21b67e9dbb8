/*
 * Gathers the materials and meshes found under one object, then puts a combined mesh and the
 * material list on that object. Merge starts by calling DeleteMergeMesh, so it can be run
 * repeatedly.
 */
#include "game/island/CombineMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/util/Helper.h"

#include <algorithm>

LUMORA_REGISTER(CombineMesh);

// Removes only the merged filter and renderer; parts that Merge switched off stay inactive.
void CombineMesh::DeleteMergeMesh() {
    if (auto* f = GetComponent<engine::MeshFilter>()) engine::Object::DestroyImmediate(f);
    if (auto* r = GetComponent<engine::MeshRenderer>()) engine::Object::DestroyImmediate(r);
}

void CombineMesh::Merge() {
    // Must come before the gathering, or an earlier merged mesh would be collected as one more
    // part.
    DeleteMergeMesh();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (engine::MeshRenderer* r : Helper::GetAllComponents<engine::MeshRenderer>(gameObject())) {
        for (const auto& m : r->sharedMaterials) {
            if (!m) continue;
            // Materials are told apart by name, so two that share a name collapse into the first
            // one found.
            bool known = std::any_of(materials.begin(), materials.end(), [&](auto& k) { return k->name == m->name; });
            if (!known) materials.push_back(m);
        }
    }
    std::vector<engine::CombineInstance> parts;
    for (engine::MeshFilter* f : Helper::GetAllComponents<engine::MeshFilter>(gameObject())) {
        if (!f->sharedMesh()) continue;
        parts.push_back({f->sharedMesh(), 0, f->transform()->localToWorldMatrix()});
        f->gameObject()->SetActive(false);
    }
    auto merged = engine::Mesh::Create(gameObject()->name + "_CombineMesh");
    merged->CombineMeshes(parts, true);
    auto* filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(merged);
    gameObject()->SetActive(true);
    auto* renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = materials;
}
