#pragma once
// A walking agent: follows a path on the current NavSurface with speed, acceleration
// and a stopping distance; agents keep apart, the lower avoidance priority number
// giving way less, and a standing agent that is pushed aside reports that as its velocity.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class NavAgent : public Behaviour {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    int avoidancePriority = 50;
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = false;

    // How far Warp looks for the surface around a point off it.
    static constexpr float kWarpReach = 3.0f;

    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool Warp(Vector3 position);
    void ResetPath();
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    bool hasPath() const { return !path_.empty(); }
    bool pathPending() const { return false; }
    float remainingDistance() const;
    bool isOnNavMesh() const;
    const std::vector<Vector3>& path() const { return path_; }

    void OnEnable() override;
    void OnDisable() override;
    // Moves every agent one step (called once per frame by the engine).
    static void StepAll(float dt);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("speed", speed);
        v("acceleration", acceleration);
        v("angularSpeed", angularSpeed);
        v("stoppingDistance", stoppingDistance);
        v("radius", radius);
        v("avoidancePriority", avoidancePriority);
    }

private:
    void Step(float dt);
    // Moved aside by another agent.
    void Shove(Vector3 by, float dt);
    std::vector<Vector3> path_;
    size_t corner_ = 0;
    Vector3 destination_{0};
    Vector3 velocity_{0};
};

}  // namespace engine
