/*
 * Builds one mesh out of the quads below this object and rewrites its texture coordinates to point
 * into the atlas. Merge lists the renderers' texture names, combines the filters' meshes, then
 * uses the name table from GetTexUVFromAtlas to remap four vertices at a time. The names and the
 * quads are matched by position only, so both component lists must run in the same order.
 * DeleteMergeMesh brings the source tiles back.
 */
#include "game/island/MergeMesh.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "game/framework/util/Helper.h"

LUMORA_REGISTER(MergeMesh);

std::optional<std::map<std::string, MergeMesh::QuadUV>> MergeMesh::GetTexUVFromAtlas() const {
    auto atlas = AtlasInResources.empty() ? nullptr : engine::Resources::Load<engine::SpriteAtlas>(AtlasInResources);
    if (!atlas || atlas->GetSprites().empty()) {
        engine::Log::Error("tex : '" + AtlasInResources + "' is not in Resources folder !!");
        return std::nullopt;
    }
    std::map<std::string, QuadUV> table;
    for (const auto& s : atlas->GetSprites()) {
        if (!s) continue;
        // The floor of 1 keeps a texture of size zero from causing a division by zero.
        const float W = static_cast<float>(std::max(1, s->textureWidth()));
        const float H = static_cast<float>(std::max(1, s->textureHeight()));
        const engine::Rect& r = s->rect;
        // Corner order is lower left, upper right, lower right, upper left, and must match the
        // vertex order of the quads. A 128 x 128 rectangle at (256, 0) in a 512 x 512 texture
        // gives (0.5, 0), (0.75, 0.25), (0.75, 0), (0.5, 0.25).
        table[s->name] = {engine::Vector2(r.x / W, r.y / H), engine::Vector2((r.x + r.width) / W, (r.y + r.height) / H),
                          engine::Vector2((r.x + r.width) / W, r.y / H), engine::Vector2(r.x / W, (r.y + r.height) / H)};
    }
    return table;
}

void MergeMesh::Merge() {
    std::vector<std::string> textures;
    for (engine::MeshRenderer* r : Helper::GetAllComponents<engine::MeshRenderer>(gameObject())) {
        auto m = r->sharedMaterial();
        // A renderer without a texture still adds an empty name, so the later names keep their
        // index.
        textures.push_back(m && m->mainTexture() ? m->mainTexture()->name : std::string());
    }
    std::vector<engine::CombineInstance> parts;
    for (engine::MeshFilter* f : Helper::GetAllComponents<engine::MeshFilter>(gameObject())) {
        if (!f->sharedMesh()) continue;
        parts.push_back({f->sharedMesh(), 0, f->transform()->localToWorldMatrix()});
        f->gameObject()->SetActive(false);
    }
    auto merged = engine::Mesh::Create(gameObject()->name + "_MergeMesh");
    merged->CombineMeshes(parts, true);
    // The loop above switches off the object of each filter it merges; this one has to be on to
    // show the result.
    gameObject()->SetActive(true);
    if (auto table = GetTexUVFromAtlas()) {
        // 4 * i + 3 is the last vertex of quad i, so an incomplete quad is left out: with 10
        // coordinates, quads 0 and 1 are remapped and quad 2 would need index 11.
        for (size_t i = 0; 4 * i + 3 < merged->uv.size() && i < textures.size(); ++i) {
            auto it = table->find(textures[i]);
            if (it == table->end()) {
                engine::Log::Error("can't find '" + textures[i] + "' in '" + AtlasInResources + "' ...");
                // The first unknown name ends the remapping; the quads from here on keep the
                // coordinates they were combined with.
                break;
            }
            for (size_t k = 0; k < 4; ++k) merged->uv[4 * i + k] = it->second[k];
        }
    }
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(merged);
    auto* renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {_Material};
}

void MergeMesh::DeleteMergeMesh() {
    CombineMesh::DeleteMergeMesh();
    // Looks at direct children only, and leaves those without the name mark as they are.
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* c = transform()->GetChild(i)->gameObject();
        if (c->name.find("sprite#") != std::string::npos) c->SetActive(true);
    }
}
