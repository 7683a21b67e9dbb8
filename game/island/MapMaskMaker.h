#pragma once
// An authoring aid: a mask mesh built by hand from corner markers (the direct children,
// each with a MapMaskObj) and a list of triangles naming three corners each.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/island/MapMaskObj.h"

#include <memory>
#include <string>
#include <vector>

class MapMaskMaker : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    std::string MeshName = "MapMask";
    std::vector<engine::Ref<engine::GameObject>> VerticesList;
    std::vector<engine::Ref<MapMaskObj>> TrianglesList;  // three corners per triangle
    std::vector<engine::Vector3> verticesList;
    std::vector<int> trianglesList;
    std::vector<engine::Vector2> uvs;

    std::shared_ptr<engine::Mesh> mesh() const { return meshFilter ? meshFilter->sharedMesh() : nullptr; }
    // Names the corners "<index>_<alpha>".
    void CorrectName();
    void Create2();
    void HideChilren();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("meshFilter", meshFilter);
        v("MeshName", MeshName);
        v("TrianglesList", TrianglesList);
    }
};
