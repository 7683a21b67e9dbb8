/*
 * Moves agents along paths found by the current NavSurface and pushes overlapping ones apart.
 * Enabled agents sit in one shared list, which StepAll walks during the engine's Update phase. It
 * first lets each active agent Step, turning its path into a desired velocity and then a position,
 * and afterwards settles the agents pair by pair with Shove. SetDestination fills the path and
 * Step consumes it. Distances along the path ignore height.
 */
#include "engine/physics/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/NavSurface.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The list holds plain pointers and owns nothing, so OnDisable must remove an agent before it goes
// away.
std::vector<NavAgent*>& Agents() {
    static std::vector<NavAgent*> v;
    return v;
}

void Install() {
    // Each agent that is enabled calls this, but the system and the reset hook must be added only
    // once, or agents would step several times a frame.
    static bool done = false;
    if (done) return;
    done = true;
    Engine::AddSystem(FramePhase::Update, [] { NavAgent::StepAll(Time::deltaTime()); }, 100);
    Engine::AddResetHook([] { Agents().clear(); });
}

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

void NavAgent::OnEnable() {
    Install();
    Agents().push_back(this);
}

void NavAgent::OnDisable() {
    auto& a = Agents();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
    // The path is kept, so an agent enabled again carries on along it from rest.
    velocity_ = Vector3(0);
}

bool NavAgent::isOnNavMesh() const {
    NavSurface* s = NavSurface::current();
    return s && s->IsWalkable(transform()->position());
}

bool NavAgent::SetDestination(Vector3 target) {
    NavSurface* s = NavSurface::current();
    destination_ = target;
    if (!s) {
        path_.clear();
        return false;
    }
    path_ = s->FindPath(transform()->position(), target);
    // The first path point is the start itself, so walking begins with the second.
    corner_ = path_.size() > 1 ? 1 : 0;
    return !path_.empty();
}

bool NavAgent::Warp(Vector3 position) {
    // Like a placement on a navigation mesh: a point off the surface moves to the nearest
    // walkable one, so an agent never starts inside an obstacle it could not leave.
    if (NavSurface* s = NavSurface::current(); s && !s->IsWalkable(position))
        if (auto on = s->SamplePosition(position, kWarpReach)) position = Vector3(on->x, position.y, on->z);
    // If no walkable point was in reach, the agent is still placed where asked, and the return
    // value reports that it is off the surface.
    transform()->SetPosition(position);
    path_.clear();
    corner_ = 0;
    velocity_ = Vector3(0);
    destination_ = position;
    return isOnNavMesh();
}

void NavAgent::ResetPath() {
    path_.clear();
    corner_ = 0;
}

float NavAgent::remainingDistance() const {
    if (path_.empty()) return 0;
    Vector3 p = transform()->position();
    float d = 0;
    // Adds the leg to the current corner and then the legs between later corners. From (0, 0) with
    // (3, 0) and (3, 4) ahead, this gives 3 + 4 = 7.
    for (size_t i = corner_; i < path_.size(); ++i) {
        d += glm::length(Flat(path_[i] - p));
        p = path_[i];
    }
    return d;
}

void NavAgent::Step(float dt) {
    Vector3 pos = transform()->position();
    Vector3 desired(0);
    if (!isStopped && !path_.empty()) {
        while (corner_ < path_.size() - 1 && glm::length(Flat(path_[corner_] - pos)) < 0.05f) ++corner_;
        float remaining = remainingDistance();
        // The floor of 0.01 lets an agent with a stopping distance of 0 arrive, since it would
        // hardly ever land exactly on the end.
        if (remaining <= std::max(stoppingDistance, 0.01f)) {
            path_.clear();
        } else {
            Vector3 to = Flat(path_[corner_] - pos);
            float len = glm::length(to);
            if (len > 1e-5f) {
                // Slow down for the final stretch so the agent can stop where it should.
                float brake = std::sqrt(2.0f * acceleration * std::max(remaining - stoppingDistance, 0.0f));
                desired = to / len * std::min(speed, std::max(brake, 0.05f));
            }
        }
    }
    Vector3 change = desired - velocity_;
    float maxChange = acceleration * dt;
    // Velocity changes by at most acceleration * dt per step, and this also brakes an agent whose
    // path is gone.
    if (glm::length(change) > maxChange) change = glm::normalize(change) * maxChange;
    velocity_ += change;
    if (path_.empty() && glm::length(velocity_) < 0.01f) velocity_ = Vector3(0);
    // Without updatePosition the velocity is still computed for callers to read, but the transform
    // is left alone.
    if (!updatePosition) return;
    Vector3 next = pos + velocity_ * dt;
    NavSurface* s = NavSurface::current();
    // An agent already off the surface (an obstacle appeared under it) may walk out.
    if (s && !s->IsWalkable(next) && s->IsWalkable(pos)) {
        // Slide along the blocked side instead of leaving the surface.
        Vector3 nx(next.x, next.y, pos.z), nz(pos.x, next.y, next.z);
        if (s->IsWalkable(nx)) next = nx;
        else if (s->IsWalkable(nz)) next = nz;
        else {
            next = pos;
            velocity_ = Vector3(0);
        }
    }
    transform()->SetPosition(next);
    if (updateRotation && glm::length(velocity_) > 0.01f) {
        // Yaw 0 faces +z and moving along +x gives 90, hence x before z. Pitch and roll are reset
        // to 0.
        float yaw = std::atan2(velocity_.x, velocity_.z) * math::Rad2Deg;
        transform()->SetEulerAngles({0, yaw, 0});
    }
}

void NavAgent::Shove(Vector3 by, float dt) {
    if (glm::length(by) < 1e-6f) return;
    transform()->SetPosition(transform()->position() + by);
    // A standing agent that is pushed moves: it reports the push as its velocity.
    if (path_.empty() && glm::length(velocity_) < 1e-4f) {
        Vector3 v = Flat(by) / dt;
        float len = glm::length(v);
        // The push can be large for one short frame: 0.1 in 0.02 seconds would be 5, so it is cut
        // to speed.
        if (len > speed && len > 0) v *= speed / len;
        velocity_ = v;
    }
}

void NavAgent::StepAll(float dt) {
    // Besides skipping idle frames, this protects Shove, which divides by dt.
    if (dt <= 0) return;
    // Works on a copy, so a change to the shared list during the loop cannot invalidate the
    // iteration.
    auto agents = Agents();
    for (NavAgent* a : agents)
        if (a->isActiveAndEnabled()) a->Step(dt);
    // Keep agents apart: the one with the higher priority number gives way.
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j) {
            NavAgent* a = agents[i];
            NavAgent* b = agents[j];
            Vector3 pa = a->transform()->position(), pb = b->transform()->position();
            Vector3 d = Flat(pb - pa);
            float len = glm::length(d);
            float minD = a->radius + b->radius;
            // Agents at the same spot have no direction to be pushed in, so they are left as they
            // are.
            if (len >= minD || len < 1e-5f) continue;
            Vector3 push = d / len * (minD - len);
            // This is the share of the overlap that a takes; b takes the rest. With radii of 0.5
            // and a gap of 0.8 the overlap is 0.2: equal priorities move 0.1 each, while 60
            // against 50 moves only the 60.
            float wa = a->avoidancePriority > b->avoidancePriority ? 1.0f : a->avoidancePriority == b->avoidancePriority ? 0.5f : 0.0f;
            NavSurface* s = NavSurface::current();
            Vector3 na = pa - push * wa, nb = pb + push * (1.0f - wa);
            // Each side is checked on its own, so an agent against a wall stays put while the
            // other still moves its share.
            if (!s || s->IsWalkable(na)) a->Shove(na - pa, dt);
            if (!s || s->IsWalkable(nb)) b->Shove(nb - pb, dt);
        }
}

LUMORA_REGISTER_AS(NavAgent, "NavAgent");

}  // namespace engine
