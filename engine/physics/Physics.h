#pragma once
// Queries against the live colliders, the trigger pass and collider taps.
#include "engine/physics/Collider.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr int AllLayers = ~0;
    // Whether queries report trigger colliders.
    static inline bool queriesHitTriggers = true;
    // Collider taps skip a pointer that is over a UI element.
    static inline bool tapsIgnoreUI = false;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers);
    // Every collider the ray hits, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = AllLayers);
    // A sphere of radius swept along the ray.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = AllLayers);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                                 int layerMask = AllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);
    // 2D: the first collider under a point of the XY plane.
    static Collider* OverlapPoint2D(Vector2 point, int layerMask = AllLayers);

    // Where pointer rays come from; the main camera when none is set.
    static void SetPointerRayProvider(std::function<std::optional<Ray>(Vector2 screenPoint)> provider);

    // Engine side.
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static const std::vector<Collider*>& colliders();
    static void StepTriggers();
    static void StepPointer();
    static void Install();
};

}  // namespace engine
