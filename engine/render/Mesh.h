#pragma once
// Triangles in local space: vertices, uv (channel 0, (0,0) at the BOTTOM-left of the
// texture, as meshes usually have it), vertex colours, and index lists per sub-mesh.
// Built in code (procedural); drawn by a MeshRenderer beside a MeshFilter.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;

struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform{1};
};

class Mesh : public Asset {
public:
    Mesh() { name = "Mesh"; }
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");
    // Files "*.mesh" (JSON): {"vertices":[[x,y,z],...],"uv":[[u,v],...],"colors":[[r,g,b,a],...],
    // "triangles":[...]} or "subMeshes":[[...],[...]] in place of "triangles".
    static std::vector<std::string> Extensions() { return {".mesh"}; }
    static std::shared_ptr<Mesh> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                           const std::string& origin);

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;  // empty: white
    std::vector<Vector3> normals;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int n);
    // All sub-meshes' indices in order / set as the only sub-mesh.
    std::vector<int> triangles() const;
    void SetTriangles(std::vector<int> indices) { SetTriangles(std::move(indices), 0); }
    void SetTriangles(std::vector<int> indices, int subMesh);
    const std::vector<int>& GetTriangles(int subMesh) const;
    void Clear();
    Bounds bounds() const;
    void RecalculateBounds() {}
    void RecalculateNormals();
    void UploadMeshData(bool) {}
    // Merges meshes (each moved by its transform) into this one: one sub-mesh, or one per
    // instance when mergeSubMeshes is false.
    void CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true);
    // True when every index points at a vertex.
    bool IsValid() const;

private:
    std::vector<std::vector<int>> subMeshes_{std::vector<int>{}};
};

}  // namespace engine
