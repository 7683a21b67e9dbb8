#pragma once
// An authoring aid: merges the tile quads of the island grid into one mesh and points
// each quad's texture coordinates at its picture inside one atlas, so the whole ground
// draws with one material.
#include "engine/render/Material.h"
#include "engine/math/Math.h"
#include "game/island/CombineMesh.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

class MergeMesh : public CombineMesh {
public:
    using QuadUV = std::array<engine::Vector2, 4>;

    std::shared_ptr<engine::Material> _Material;
    std::string AtlasInResources;  // the atlas's resource path; its sprites carry the names

    void Merge() override;
    void DeleteMergeMesh() override;
    // Sprite name -> the four texture coordinates of its rectangle; none without the atlas.
    std::optional<std::map<std::string, QuadUV>> GetTexUVFromAtlas() const;

    template <class V>
    void Fields(V& v) {
        CombineMesh::Fields(v);
        v("_Material", _Material);
        v("AtlasInResources", AtlasInResources);
    }
};
