#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float MaxAbs(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Ray against an axis-aligned box in its own space (slab method).
bool RayBox(const Ray& ray, Vector3 bmin, Vector3 bmax, float maxDistance, float& t, Vector3& normal) {
    float tmin = 0.0f, tmax = maxDistance;
    normal = Vector3(0);
    for (int a = 0; a < 3; ++a) {
        float o = ray.origin[a], d = ray.direction[a];
        if (std::abs(d) < 1e-9f) {
            if (o < bmin[a] || o > bmax[a]) return false;
            continue;
        }
        float t1 = (bmin[a] - o) / d, t2 = (bmax[a] - o) / d;
        float sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            normal = Vector3(0);
            normal[a] = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
}

}  // namespace

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

bool Collider::Overlaps(const Collider& other) const {
    if (!bounds().Intersects(other.bounds())) return false;
    // Closest points decide for round shapes; boxes against boxes use their bounds.
    if (auto* s = dynamic_cast<const SphereCollider*>(&other)) {
        Vector3 c = s->worldCenter();
        Vector3 p = ClosestPoint(c);
        return glm::dot(p - c, p - c) <= s->worldRadius() * s->worldRadius();
    }
    if (auto* s = dynamic_cast<const SphereCollider*>(this)) {
        Vector3 c = s->worldCenter();
        Vector3 p = other.ClosestPoint(c);
        return glm::dot(p - c, p - c) <= s->worldRadius() * s->worldRadius();
    }
    if (auto* c2 = dynamic_cast<const CircleCollider2D*>(&other)) {
        Vector2 c = c2->worldCenter();
        Vector3 p = ClosestPoint(Vector3(c, 0));
        Vector2 d = Vector2(p) - c;
        return glm::dot(d, d) <= c2->worldRadius() * c2->worldRadius();
    }
    if (auto* c2 = dynamic_cast<const CircleCollider2D*>(this)) {
        Vector2 c = c2->worldCenter();
        Vector3 p = other.ClosestPoint(Vector3(c, 0));
        Vector2 d = Vector2(p) - c;
        return glm::dot(d, d) <= c2->worldRadius() * c2->worldRadius();
    }
    return true;
}

// --- BoxCollider: an oriented box ----------------------------------------------------

Bounds BoxCollider::bounds() const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector3 lo(Physics::Infinity), hi(-Physics::Infinity);
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = center + Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f) * size;
        Vector3 w = Vector3(m * Vector4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1));
    Vector3 far = Vector3(toLocal * Vector4(ray.GetPoint(std::isinf(maxDistance) ? 1.0f : maxDistance), 1));
    // Work in local space with the local length of the segment, then map back.
    Vector3 dirLocal = far - o;
    float localLen = glm::length(dirLocal);
    if (localLen < 1e-12f) return false;
    Ray local{o, dirLocal / localLen};
    float localMax = std::isinf(maxDistance) ? Physics::Infinity : localLen;
    float t;
    Vector3 n;
    if (!RayBox(local, center - size * 0.5f, center + size * 0.5f, localMax, t, n)) return false;
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    Vector3 wp = Vector3(toWorld * Vector4(local.GetPoint(t), 1));
    hit.collider = const_cast<BoxCollider*>(this);
    hit.point = wp;
    hit.distance = glm::length(wp - ray.origin);
    Vector3 wn = Vector3(glm::transpose(glm::inverse(toWorld)) * Vector4(n, 0));
    hit.normal = glm::length(wn) > 0 ? glm::normalize(wn) : wn;
    return hit.distance <= maxDistance;
}

bool BoxCollider::ContainsPoint(Vector3 p) const {
    Vector3 l = Vector3(transform()->worldToLocalMatrix() * Vector4(p, 1)) - center;
    Vector3 h = size * 0.5f;
    return std::abs(l.x) <= h.x && std::abs(l.y) <= h.y && std::abs(l.z) <= h.z;
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
    Vector3 l = Vector3(transform()->worldToLocalMatrix() * Vector4(p, 1));
    Vector3 c = glm::clamp(l, center - size * 0.5f, center + size * 0.5f);
    return Vector3(transform()->localToWorldMatrix() * Vector4(c, 1));
}

// --- SphereCollider --------------------------------------------------------------------

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }
float SphereCollider::worldRadius() const { return radius * MaxAbs(transform()->lossyScale()); }

Bounds SphereCollider::bounds() const { return {worldCenter(), Vector3(worldRadius())}; }

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    Vector3 d = glm::normalize(ray.direction);
    Vector3 oc = ray.origin - c;
    float b = glm::dot(oc, d);
    float cc = glm::dot(oc, oc) - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float s = std::sqrt(disc);
    float t = -b - s;
    if (t < 0) t = -b + s;
    if (t < 0) return false;
    if (cc <= 0) t = 0;  // the ray starts inside
    if (t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.point = ray.origin + d * t;
    hit.distance = t;
    Vector3 n = hit.point - c;
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -d;
    return true;
}

bool SphereCollider::ContainsPoint(Vector3 p) const {
    Vector3 d = p - worldCenter();
    return glm::dot(d, d) <= worldRadius() * worldRadius();
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    Vector3 c = worldCenter();
    Vector3 d = p - c;
    float len = glm::length(d);
    float r = worldRadius();
    return len <= r ? p : c + d / len * r;
}

// --- 2D ----------------------------------------------------------------------------------

namespace {
bool RayToPlaneZ(const Ray& ray, float z, float maxDistance, float& t, Vector3& p) {
    Vector3 d = glm::normalize(ray.direction);
    if (std::abs(d.z) < 1e-9f) {
        t = 0;
        p = ray.origin;
        return std::abs(ray.origin.z - z) < 1e-6f;
    }
    t = (z - ray.origin.z) / d.z;
    if (t < 0 || t > maxDistance) return false;
    p = ray.origin + d * t;
    return true;
}

// A 2D collider is hit where the ray meets its plane, inside its shape.
bool Raycast2D(const Collider& c, const Ray& ray, float maxDistance, RaycastHit& hit) {
    float t;
    Vector3 p;
    if (!RayToPlaneZ(ray, c.transform()->position().z, maxDistance, t, p) || !c.ContainsPoint(p)) return false;
    hit.collider = const_cast<Collider*>(&c);
    hit.point = p;
    hit.distance = t;
    hit.normal = Vector3(0, 0, -1);
    return true;
}
}  // namespace

Bounds BoxCollider2D::bounds() const {
    Vector3 s = transform()->lossyScale();
    Vector3 c = transform()->TransformPoint(Vector3(offset, 0));
    return {Vector3(c.x, c.y, 0), Vector3(std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f, Physics::Infinity)};
}

bool BoxCollider2D::ContainsPoint(Vector3 p) const {
    Vector3 l = Vector3(transform()->worldToLocalMatrix() * Vector4(p.x, p.y, transform()->position().z, 1));
    return std::abs(l.x - offset.x) <= size.x * 0.5f && std::abs(l.y - offset.y) <= size.y * 0.5f;
}

Vector3 BoxCollider2D::ClosestPoint(Vector3 p) const {
    float z = transform()->position().z;
    Vector3 l = Vector3(transform()->worldToLocalMatrix() * Vector4(p.x, p.y, z, 1));
    Vector2 c = glm::clamp(Vector2(l), offset - size * 0.5f, offset + size * 0.5f);
    Vector3 w = Vector3(transform()->localToWorldMatrix() * Vector4(c, l.z, 1));
    return {w.x, w.y, p.z};
}

bool BoxCollider2D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return Raycast2D(*this, ray, maxDistance, hit);
}

Vector2 CircleCollider2D::worldCenter() const { return Vector2(transform()->TransformPoint(Vector3(offset, 0))); }
float CircleCollider2D::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

Bounds CircleCollider2D::bounds() const {
    Vector2 c = worldCenter();
    float r = worldRadius();
    return {Vector3(c, 0), Vector3(r, r, Physics::Infinity)};
}

bool CircleCollider2D::ContainsPoint(Vector3 p) const {
    Vector2 d = Vector2(p) - worldCenter();
    return glm::dot(d, d) <= worldRadius() * worldRadius();
}

Vector3 CircleCollider2D::ClosestPoint(Vector3 p) const {
    Vector2 c = worldCenter();
    Vector2 d = Vector2(p) - c;
    float len = glm::length(d);
    float r = worldRadius();
    if (len <= r) return p;
    Vector2 q = c + d / len * r;
    return {q.x, q.y, p.z};
}

bool CircleCollider2D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return Raycast2D(*this, ray, maxDistance, hit);
}

LUMORA_REGISTER_AS(BoxCollider, "BoxCollider");
LUMORA_REGISTER_AS(SphereCollider, "SphereCollider");
LUMORA_REGISTER_AS(BoxCollider2D, "BoxCollider2D");
LUMORA_REGISTER_AS(CircleCollider2D, "CircleCollider2D");

}  // namespace engine
