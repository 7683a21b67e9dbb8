/*
 * Answers ray, containment, closest-point and overlap queries for box and ball colliders, in 3D or
 * flat on the XY plane. Each query asks the subclass for its shape() and branches on box and flat.
 * A ball arrives already in world space, while a box stays in local units and is reached through
 * the transform's matrices. Overlap tests compare bounds() first and then let ShapesOverlap decide
 * through ClosestPoint. Enabling a collider registers it with Physics and disabling it takes it
 * out again.
 */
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
    // Starting tmin at 0 keeps hits behind the origin out. An origin inside the box therefore
    // returns t = 0 with a zero normal, since no face is entered.
    float tmin = 0.0f, tmax = maxDistance;
    normal = Vector3(0);
    for (int a = 0; a < 3; ++a) {
        float o = ray.origin[a], d = ray.direction[a];
        // A ray parallel to this slab never crosses its faces, so it misses unless it already lies
        // between them. Dividing by such a d could give infinities or NaN.
        if (std::abs(d) < 1e-9f) {
            if (o < bmin[a] || o > bmax[a]) return false;
            continue;
        }
        float t1 = (bmin[a] - o) / d, t2 = (bmax[a] - o) / d;
        // The ray enters by the min face unless the swap shows it travels backwards. From x = -5
        // along +x into a box from -1 to 1, t1 = 4 and t2 = 6, so the normal is -x.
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
        // The ray is inside the box only while it is inside the three slabs at once: the latest
        // entry must not come after the earliest exit.
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

bool Collider::Overlaps(const Collider& other) const {
    return bounds().Intersects(other.bounds()) && ShapesOverlap(other);
}

bool Collider::ShapesOverlap(const Collider& other) const {
    // Closest points decide for balls (3D first); boxes against boxes use their bounds.
    const Shape mine = shape(), theirs = other.shape();
    // A ball overlaps when the other collider's closest point to its center is within the radius.
    // Squared lengths avoid a root, and a flat ball ignores depth.
    auto ballHolds = [](const Collider& c, const Shape& ball) {
        Vector3 p = c.ClosestPoint(ball.center);
        Vector3 d = p - ball.center;
        if (ball.flat) d.z = 0;
        return glm::dot(d, d) <= ball.radius * ball.radius;
    };
    for (bool flat : {false, true}) {
        if (!theirs.box && theirs.flat == flat) return ballHolds(*this, theirs);
        if (!mine.box && mine.flat == flat) return ballHolds(other, mine);
    }
    // Two boxes get here with no test of their own, so a caller that skips Overlaps must have
    // compared the bounds first.
    return true;
}

namespace {

bool RayToPlaneZ(const Ray& ray, float z, float maxDistance, float& t, Vector3& p) {
    Vector3 d = glm::normalize(ray.direction);
    // A ray running parallel to the plane counts only if it starts in it, and then the hit is its
    // own origin at distance 0.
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

}  // namespace

namespace {

Bounds FromExtents(Vector3 center, Vector3 extents) {
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

}  // namespace

Bounds Collider::bounds() const {
    const Shape s = shape();
    // Flat shapes get an infinite z extent around z = 0, so depth never separates them from
    // another collider.
    if (!s.box) return FromExtents(s.flat ? Vector3(Vector2(s.center), 0) : s.center,
                        s.flat ? Vector3(s.radius, s.radius, Physics::Infinity) : Vector3(s.radius));
    if (s.flat) {
        Vector3 scale = transform()->lossyScale();
        Vector3 c = transform()->TransformPoint(s.center);
        // The absolute values keep the extents positive under a mirroring (negative) scale.
        return FromExtents(Vector3(c.x, c.y, 0), Vector3(std::abs(s.size.x * scale.x) * 0.5f,
                                                         std::abs(s.size.y * scale.y) * 0.5f, Physics::Infinity));
    }
    // An oriented box: the world bounds of its eight corners.
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector3 lo(Physics::Infinity), hi(-Physics::Infinity);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the side on x, y and z: i = 5 is binary 101, which gives
        // +x, -y, +z.
        Vector3 corner =
            s.center + Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f) * s.size;
        Vector3 w = Vector3(m * Vector4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return FromExtents((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Shape s = shape();
    if (s.flat) {
        // A flat collider is hit where the ray meets its plane, inside its shape.
        float t;
        Vector3 p;
        // The plane is only a candidate. ContainsPoint then decides whether the crossing lies
        // inside the box or circle.
        if (!RayToPlaneZ(ray, transform()->position().z, maxDistance, t, p) || !ContainsPoint(p)) return false;
        hit.collider = const_cast<Collider*>(this);
        hit.point = p;
        hit.distance = t;
        // The normal is the same whichever side the ray comes from.
        hit.normal = Vector3(0, 0, -1);
        return true;
    }
    if (!s.box) {
        // With a unit direction t is a world distance, and the quadratic loses its leading factor.
        // From z = -5 towards a unit ball at the origin, b = -5, cc = 24 and disc = 1, so t = 5 -
        // 1 = 4.
        Vector3 d = glm::normalize(ray.direction);
        Vector3 oc = ray.origin - s.center;
        float b = glm::dot(oc, d);
        float cc = glm::dot(oc, oc) - s.radius * s.radius;
        float disc = b * b - cc;
        if (disc < 0) return false;
        float root = std::sqrt(disc);
        float t = -b - root;
        if (t < 0) t = -b + root;
        if (t < 0) return false;
        if (cc <= 0) t = 0;  // the ray starts inside
        if (t > maxDistance) return false;
        hit.collider = const_cast<Collider*>(this);
        hit.point = ray.origin + d * t;
        hit.distance = t;
        Vector3 n = hit.point - s.center;
        // A ray starting exactly at the center has no outward direction, so the normal faces back
        // along the ray.
        hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -d;
        return true;
    }
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1));
    // For an endless ray a finite point is enough, because only the direction is taken from it.
    Vector3 far = Vector3(toLocal * Vector4(ray.GetPoint(std::isinf(maxDistance) ? 1.0f : maxDistance), 1));
    // Work in local space with the local length of the segment, then map back.
    Vector3 dirLocal = far - o;
    float localLen = glm::length(dirLocal);
    if (localLen < 1e-12f) return false;
    Ray local{o, dirLocal / localLen};
    // RayBox measures in local units, so the limit must be local too. At scale 2, a world limit of
    // 10 becomes 5.
    float localMax = std::isinf(maxDistance) ? Physics::Infinity : localLen;
    float t;
    Vector3 n;
    if (!RayBox(local, s.center - s.size * 0.5f, s.center + s.size * 0.5f, localMax, t, n)) return false;
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    Vector3 wp = Vector3(toWorld * Vector4(local.GetPoint(t), 1));
    hit.collider = const_cast<Collider*>(this);
    hit.point = wp;
    // The distance is measured again in world space, because t is in local units and scale changes
    // it.
    hit.distance = glm::length(wp - ray.origin);
    // Normals need the inverse transpose to stay perpendicular to the faces under uneven scale.
    // The w of 0 keeps translation out, and a zero normal from an inside start stays zero.
    Vector3 wn = Vector3(glm::transpose(glm::inverse(toWorld)) * Vector4(n, 0));
    hit.normal = glm::length(wn) > 0 ? glm::normalize(wn) : wn;
    return hit.distance <= maxDistance;
}

bool Collider::ContainsPoint(Vector3 p) const {
    const Shape s = shape();
    if (!s.box) {
        Vector3 d = p - s.center;
        if (s.flat) d.z = 0;
        return glm::dot(d, d) <= s.radius * s.radius;
    }
    // Flat boxes are tested on their own plane.
    Vector3 at = s.flat ? Vector3(p.x, p.y, transform()->position().z) : p;
    // The inverse matrix removes scale as well, so the comparison uses the unscaled half size. At
    // scale 4, a point 1.9 from the center of a unit box becomes 0.475, within 0.5.
    Vector3 l = Vector3(transform()->worldToLocalMatrix() * Vector4(at, 1)) - s.center;
    Vector3 h = s.size * 0.5f;
    return std::abs(l.x) <= h.x && std::abs(l.y) <= h.y && (s.flat || std::abs(l.z) <= h.z);
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
    const Shape s = shape();
    if (!s.box) {
        Vector3 d = p - s.center;
        if (s.flat) d.z = 0;
        float len = glm::length(d);
        // Returning here also keeps a zero length out of the division below.
        if (len <= s.radius) return p;
        Vector3 q = s.center + d / len * s.radius;
        return s.flat ? Vector3(q.x, q.y, p.z) : q;
    }
    Vector3 at = s.flat ? Vector3(p.x, p.y, transform()->position().z) : p;
    Vector3 l = Vector3(transform()->worldToLocalMatrix() * Vector4(at, 1));
    // Clamping per axis in local space leaves an inside point unchanged and moves an outside one
    // onto the surface.
    Vector3 c = glm::clamp(l, s.center - s.size * 0.5f, s.center + s.size * 0.5f);
    if (s.flat) c.z = l.z;  // a flat box keeps the point's depth
    Vector3 w = Vector3(transform()->localToWorldMatrix() * Vector4(c, 1));
    return s.flat ? Vector3(w.x, w.y, p.z) : w;
}

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }
// The largest axis scale is used so the shape stays a ball: radius 0.5 at scale (1, 3, 2) gives
// 1.5.
float SphereCollider::worldRadius() const { return radius * MaxAbs(transform()->lossyScale()); }

Vector2 CircleCollider2D::worldCenter() const { return Vector2(transform()->TransformPoint(Vector3(offset, 0))); }
float CircleCollider2D::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    // Depth scale has no effect on a flat circle, so z is left out.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

LUMORA_REGISTER_AS(BoxCollider, "BoxCollider");
LUMORA_REGISTER_AS(SphereCollider, "SphereCollider");
LUMORA_REGISTER_AS(BoxCollider2D, "BoxCollider2D");
LUMORA_REGISTER_AS(CircleCollider2D, "CircleCollider2D");

}  // namespace engine
