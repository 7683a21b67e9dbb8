#pragma once
// Colliders: boxes and spheres in 3D, boxes and circles in 2D (the 2D ones stand on
// the XY plane and reach through every depth).
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"  // Bounds, shared with the renderers

#include <limits>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Transform* transform() const;
    GameObject* gameObject() const;
};

// A collider is one of two shapes, a box or a ball, in 3D or flat on the XY plane (the 2D
// colliders, which reach through every depth). The subclasses say which and where; the
// queries are answered here, once for all of them.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Bounds bounds() const;
    // Nearest hit of the ray within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    bool ContainsPoint(Vector3 p) const;
    // The closest point of the collider to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    bool is2D() const { return shape().flat; }
    bool Overlaps(const Collider& other) const;
    // The same, when the caller has already found that the two bounds meet.
    bool ShapesOverlap(const Collider& other) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("isTrigger", isTrigger);
    }

protected:
    struct Shape {
        bool box = true;     // else a ball
        bool flat = false;   // on the XY plane, through every depth
        Vector3 center{0};   // box: local to the transform; ball: world
        Vector3 size{0};     // box, local
        float radius = 0;    // ball, world
    };
    virtual Shape shape() const = 0;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0};
    Vector3 size{1, 1, 1};
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("size", size);
    }

protected:
    Shape shape() const override { return {true, false, center, size, 0}; }
};

class SphereCollider : public Collider {
public:
    Vector3 center{0};
    float radius = 0.5f;
    Vector3 worldCenter() const;
    float worldRadius() const;
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
    }

protected:
    Shape shape() const override { return {false, false, worldCenter(), Vector3(0), worldRadius()}; }
};

class BoxCollider2D : public Collider {
public:
    Vector2 offset{0};
    Vector2 size{1, 1};
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("offset", offset);
        v("size", size);
    }

protected:
    Shape shape() const override { return {true, true, Vector3(offset, 0), Vector3(size, 0), 0}; }
};

class CircleCollider2D : public Collider {
public:
    Vector2 offset{0};
    float radius = 0.5f;
    Vector2 worldCenter() const;
    float worldRadius() const;
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("offset", offset);
        v("radius", radius);
    }

protected:
    Shape shape() const override { return {false, true, Vector3(worldCenter(), 0), Vector3(0), worldRadius()}; }
};

}  // namespace engine
