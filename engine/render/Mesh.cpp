/*
 * Loads, builds and edits triangle meshes, whose index lists all point into one shared vertex
 * list. A file comes in through FromBytes, which fills a fresh mesh from JSON and hands it out
 * only if IsValid accepts the indices. Code-built meshes go through SetTriangles or CombineMeshes
 * instead, where nothing checks the indices, so later readers skip bad triangles themselves. At
 * least one sub-mesh exists at all times, even after Clear.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/Resources.h"
#include "engine/core/Reflection.h"

#include "engine/core/Log.h"

#include <typeindex>

namespace engine {
namespace {

// Initialised for its side effect: the registration runs during static initialisation, so asset
// fields of type Mesh can be loaded from a path.
[[maybe_unused]] const bool kLoader = [] {
    RegisterAssetFieldLoader(std::type_index(typeid(Mesh)),
                             [](const std::string& path) -> std::shared_ptr<Asset> { return Resources::Load<Mesh>(path); });
    return true;
}();

}  // namespace

std::shared_ptr<Mesh> Mesh::FromBytes(const std::string& n, std::string bytes, const std::string&,
                                      const std::string& origin) {
    // Parsing with exceptions off turns malformed text into a discarded value, which is not an
    // object, so it ends in the warning below.
    Json j = Json::parse(bytes, nullptr, false);
    FieldContext ctx;
    ctx.file = origin;
    ctx.typeName = "Mesh";
    auto m = Create(n);
    bool ok = j.is_object();
    // A missing key leaves its list empty and is no error; the first failed read stops the later
    // ones.
    auto list = [&](const char* key, auto& out) {
        if (!ok || !j.contains(key)) return;
        ok = FieldCodec<std::remove_reference_t<decltype(out)>>::Read(j[key], out, ctx);
    };
    list("vertices", m->vertices);
    list("uv", m->uv);
    list("colors", m->colors);
    // "subMeshes" wins when both keys are present.
    if (ok && j.contains("subMeshes")) {
        std::vector<std::vector<int>> subs;
        ok = FieldCodec<std::vector<std::vector<int>>>::Read(j["subMeshes"], subs, ctx);
        for (size_t i = 0; ok && i < subs.size(); ++i) m->SetTriangles(std::move(subs[i]), static_cast<int>(i));
    } else if (ok && j.contains("triangles")) {
        std::vector<int> tris;
        ok = FieldCodec<std::vector<int>>::Read(j["triangles"], tris, ctx);
        m->SetTriangles(std::move(tris));
    }
    if (!ok || !m->IsValid()) {
        Log::Warningf("Mesh: {} does not read as a mesh", origin.empty() ? n : origin);
        return nullptr;
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Create(std::string n) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(n);
    return m;
}

// Shrinking drops the index lists at the end; zero or negative counts give one empty list.
void Mesh::SetSubMeshCount(int n) { subMeshes_.resize(static_cast<size_t>(std::max(n, 1))); }

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    if (subMesh < 0) return;
    // Grows on demand: index 3 on a new mesh makes four sub-meshes, with 1 and 2 empty.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the reference returned for a bad index stays valid.
    static const std::vector<int> empty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return empty;
    return subMeshes_[subMesh];
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    subMeshes_.assign(1, {});
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Vector3 mn = vertices[0], mx = vertices[0];
    for (auto& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (auto& s : subMeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            int a = s[i], b = s[i + 1], c = s[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= vertexCount() || b >= vertexCount() || c >= vertexCount()) continue;
            // Left unnormalised, its length is twice the triangle's area, so larger triangles
            // weigh more in a shared vertex's normal.
            Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (auto& n : normals) {
        float l = glm::length(n);
        // Vertices without a usable triangle have a zero sum and get a fixed normal instead of a
        // division by zero.
        n = l > 0 ? n / l : Vector3(0, 0, -1);
    }
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
    Clear();
    if (!mergeSubMeshes) SetSubMeshCount(static_cast<int>(std::max<size_t>(parts.size(), 1)));
    bool anyColors = false;
    // If one part has colours, the others are filled with white so that colours stay parallel to
    // vertices.
    for (auto& p : parts) anyColors = anyColors || (p.mesh && !p.mesh->colors.empty());
    int slot = 0;
    for (auto& p : parts) {
        if (!p.mesh) {
            // A null mesh still uses up its slot, so sub-mesh i matches parts[i] when not merging.
            ++slot;
            continue;
        }
        const Mesh& m = *p.mesh;
        // Indices shift by the vertices already added: after a part with 4 vertices, index 2
        // becomes 6.
        int base = vertexCount();
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            vertices.push_back(Vector3(p.transform * Vector4(m.vertices[i], 1)));
            uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2(0));
            if (anyColors) colors.push_back(i < m.colors.size() ? m.colors[i] : Color::white());
        }
        auto& dst = subMeshes_[mergeSubMeshes ? 0 : slot];
        for (int k : m.GetTriangles(p.subMeshIndex)) dst.push_back(base + k);
        ++slot;
    }
}

// Passes for an empty mesh, and does not ask for a multiple of three.
bool Mesh::IsValid() const {
    for (auto& s : subMeshes_)
        for (int k : s)
            if (k < 0 || k >= vertexCount()) return false;
    return true;
}

}  // namespace engine
