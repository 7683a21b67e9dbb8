#pragma once
// Colliders: boxes and spheres in 3D, boxes and circles in 2D (the 2D ones stand on
// the XY plane and reach through every depth).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <limits>

namespace engine {

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
};

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Transform* transform() const;
    GameObject* gameObject() const;
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    virtual Bounds bounds() const = 0;
    // Nearest hit of the ray within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual bool ContainsPoint(Vector3 p) const = 0;
    // The closest point of the collider to p (p itself when inside).
    virtual Vector3 ClosestPoint(Vector3 p) const = 0;
    virtual bool is2D() const { return false; }
    bool Overlaps(const Collider& other) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("isTrigger", isTrigger);
    }
};

class BoxCollider : public Collider {
public:
    Vector3 center{0};
    Vector3 size{1, 1, 1};
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool ContainsPoint(Vector3 p) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("size", size);
    }
};

class SphereCollider : public Collider {
public:
    Vector3 center{0};
    float radius = 0.5f;
    Vector3 worldCenter() const;
    float worldRadius() const;
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool ContainsPoint(Vector3 p) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
    }
};

class BoxCollider2D : public Collider {
public:
    Vector2 offset{0};
    Vector2 size{1, 1};
    bool is2D() const override { return true; }
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool ContainsPoint(Vector3 p) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("offset", offset);
        v("size", size);
    }
};

class CircleCollider2D : public Collider {
public:
    Vector2 offset{0};
    float radius = 0.5f;
    bool is2D() const override { return true; }
    Vector2 worldCenter() const;
    float worldRadius() const;
    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool ContainsPoint(Vector3 p) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("offset", offset);
        v("radius", radius);
    }
};

}  // namespace engine
