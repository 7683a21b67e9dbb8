/*
 * Names the glm types used by the engine and adds small value types for colours, rectangles, rays
 * and planes, plus scalar and rotation helpers. GLM_FORCE_XYZW_ONLY is defined ahead of the glm
 * includes because glm reads it while being included, so including glm earlier elsewhere would
 * bypass it.
 */
#pragma once
// Vector, colour and rectangle types shared by the whole engine (glm underneath).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    bool operator==(const Color&) const = default;
    // Alpha is multiplied as well: two half-transparent colours give 0.25.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    // The upper edges are excluded, so a point on the border of two adjoining rectangles belongs
    // to one of them only.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely share an edge do not overlap.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    // d counts in lengths of direction, which is not normalized here.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

struct Plane {
    Vector3 normal{0, 0, -1};
    float distance = 0;
    Plane() = default;
    // normal is declared before distance and so is set first; distance relies on the normalized
    // value. inNormal must not be zero.
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}
    // Distance along the ray to the plane; false when parallel or behind.
    bool Raycast(const Ray& ray, float& enter) const {
        // Example: a plane through (0, 0, 5) with normal (0, 0, -1) has distance 5. A ray from the
        // origin along +z gives vdot -1 and ndot -5, so enter is 5.
        float vdot = glm::dot(ray.direction, normal);
        float ndot = -glm::dot(ray.origin, normal) - distance;
        if (std::abs(vdot) < 1e-6f) {
            enter = 0;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0;
    }
};

namespace math {
constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
constexpr float Rad2Deg = 180.0f / 3.14159265358979f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values: 1000 and 1000.0005 match, 0 and 1e-7 do not. The tiny
    // floor lets 0 equal 0 under the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-45f * 8);
}
// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
inline Quaternion Euler(Vector3 deg) {
    Quaternion qx = glm::angleAxis(deg.x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(deg.y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(deg.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
// May return other angles than Euler was given, for the same rotation: (100, 0, 0) comes back as
// about (80, 180, 180).
Vector3 EulerAngles(const Quaternion& q);
}  // namespace math

}  // namespace engine
