#pragma once
// Base of everything a camera draws (sprites, meshes, particles): materials, sorting
// layer and order, world bounds. Enabled renderers on active objects are listed for the
// world pass; a camera draws those whose object's layer is in its cullingMask.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Material;

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        center = (mn + mx) * 0.5f;
        extents = (mx - mn) * 0.5f;
    }
    void Encapsulate(Vector3 p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.y >= a.y && p.z >= a.z && p.x <= b.x && p.y <= b.y && p.z <= b.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
};

// How one camera maps the world to the pixels of its target (origin top-left).
struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 worldToClip{1};  // world -> (x·w, y·w, depth, w) in target pixels
    Rect viewport;             // target pixels, origin top-left
    bool orthographic = true;
    float nearClip = 0.3f;
    float farClip = 1000;
    Vector3 cameraPosition{0};
    Vector3 cameraForward{0, 0, 1};
    float focal = 1;  // pixels per world unit (orthographic), or per unit at depth 1

    static CameraView For(const Camera& camera);
    // Target pixels (origin top-left) and depth along the view; false behind the near plane.
    bool Project(const Matrix4x4& mvp, Vector3 local, Vector2& out, float* depth = nullptr) const;
    bool Project(Vector3 world, Vector2& out, float* depth = nullptr) const { return Project(worldToClip, world, out, depth); }
    // World units to pixels at a depth (for particles and other camera-facing quads).
    float PixelsPerUnit(float depth) const;
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material (made on first use, as the usual
    // engines do); changes to it touch no other renderer.
    Material* material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    // Place of the sorting layer in the order (SortingLayer::GetLayerValueFromName).
    int sortingLayerValue() const;

    // World-space box around what is drawn.
    virtual Bounds bounds() const;
    // Drawn by some camera on the last frame that drew.
    bool isVisible() const;

    // Draws for one camera (the world pass calls this in sorted order).
    virtual void Render(const CameraView& view) = 0;
    // Order among renderers (creation order), the last tie breaker.
    uint64_t sequence() const { return sequence_; }

    // The listed renderers (enabled, on active objects), in the order they were enabled.
    static const std::vector<Renderer*>& all();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("materials", sharedMaterials);
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;
    void MarkVisible();

private:
    void Unlist();
    bool listed_ = false;
    bool instanced_ = false;
    uint64_t sequence_ = 0;
    int visibleFrame_ = -1;
};

}  // namespace engine
