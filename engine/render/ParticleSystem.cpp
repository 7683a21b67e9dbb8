/*
 * Emits, moves and draws particles held by value in one vector per system. Play or Emit enters the
 * system in a global list, StepAll walks that list and calls Simulate, and Simulate ages the
 * particles before it spawns new ones from the rate and the bursts. Render then projects each
 * particle and draws it as a square facing the camera. A system stays listed after it stops, so
 * its last particles can finish, and leaves the list when it is destroyed.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldMatrices.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Holds plain pointers without owning them, so each system must take itself out before it goes
// away.
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> l;
    return l;
}

// A white dot with a soft edge, for systems without a sprite.
const std::shared_ptr<Texture>& DotTexture() {
    // Built on first use and shared by the systems that have no sprite texture.
    static std::shared_ptr<Texture> dot = [] {
        const int n = 32;
        auto t = Texture::Create(n, n, Color::clear());
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque up to two thirds of the radius, then a linear fade to zero at the rim: d
                // = 0.8 gives alpha 0.6.
                float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
                t->SetPixel(x, y, Color(1, 1, 1, a));
            }
        t->name = "ParticleDot";
        return t;
    }();
    return dot;
}

constexpr float kGravity = 9.81f;

}  // namespace

LUMORA_REGISTER_AS(engine::ParticleSystem, "ParticleSystem");

// Repeats the removal done in InternalDestroy, for an object deleted without that call; removing
// an absent pointer does nothing.
ParticleSystem::~ParticleSystem() { Unregister(); }

void ParticleSystem::Unregister() {
    auto& l = Systems();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void ParticleSystem::InternalDestroy() {
    Renderer::InternalDestroy();
    Unregister();
}

void ParticleSystem::InternalAwake() {
    Renderer::InternalAwake();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Emit can have listed the system already, and a second entry would step it twice per frame.
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
    // Resuming returns before the resets below, so time, delay and burst counts carry on where
    // they were.
    if (paused_) {
        paused_ = false;
        return;
    }
    // Calling Play on a system that is still emitting does not restart it.
    if (playing_ && !finishedEmitting_) return;
    playing_ = true;
    finishedEmitting_ = false;
    time_ = 0;
    delayLeft_ = startDelay;
    emitCarry_ = 0;
    burstCycles_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Pause() {
    // With nothing playing and no live particles there is nothing to hold, so the flag stays off.
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Listed even if Play was never called, as otherwise StepAll would not age these particles.
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
    Spawn(count);
}

void ParticleSystem::Seed() {
    // Seeds once per system, so Stop and Play continue the random sequence, and changing
    // randomSeed after the first spawn has no effect.
    if (seeded_) return;
    uint32_t s = randomSeed;
    if (s == 0) {
        s = 2166136261u;
        // Hashes the name byte by byte, so systems with equal names and no seed of their own draw
        // the same numbers.
        for (char c : gameObject()->name) s = (s ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    rng_.seed(s);
    seeded_ = true;
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

void ParticleSystem::Spawn(int count) {
    if (count <= 0) return;
    Seed();
    // Trims the request to the free room: with a limit of 1000 and 995 alive, 10 become 5. The
    // inner max covers a limit lowered below the live count.
    count = std::min(count, std::max(0, maxParticles - particleCount()));
    const float twoPi = 6.2831853f;
    Transform* t = transform();
    for (int i = 0; i < count; ++i) {
        Vector3 dir{0, 1, 0}, pos{0};
        switch (shape.shapeType) {
            case ParticleShapeType::Circle: {
                float a = Random01() * twoPi;
                dir = Vector3(std::cos(a), std::sin(a), 0);
                pos = dir * shape.radius;
                break;
            }
            case ParticleShapeType::Cone: {
                // Spreads evenly from -angle to +angle around local +y, within the XY plane.
                float a = (Random01() * 2 - 1) * shape.angle * math::Deg2Rad;
                dir = Vector3(-std::sin(a), std::cos(a), 0);
                pos = Vector3((Random01() * 2 - 1) * shape.radius, 0, 0);
                break;
            }
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Point: {
                // An even z with an even angle spreads directions evenly over the sphere, without
                // crowding at the poles.
                float z = Random01() * 2 - 1, a = Random01() * twoPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = Vector3(r * std::cos(a), r * std::sin(a), z);
                // The cube root fills the volume evenly; a plain random factor would crowd the
                // centre. A draw of 0.125 lands at half the radius.
                if (shape.shapeType == ParticleShapeType::Sphere) pos = dir * (shape.radius * std::cbrt(Random01()));
                break;
            }
        }
        Particle p;
        // Start values are copied at birth, so later edits affect new particles only. The minimum
        // keeps age / lifetime in Render from dividing by zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.rotation = startRotation;
        p.color = startColor;
        if (simulationSpace == ParticleSystemSimulationSpace::World) {
            // World particles are placed once, here, and do not follow the transform afterwards.
            // The velocity takes only the rotation, so the object's scale does not change the
            // speed.
            p.position = t->TransformPoint(pos);
            p.velocity = t->rotation() * dir * startSpeed;
        } else {
            p.position = pos;
            p.velocity = dir * startSpeed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt < 0) return;
    // Live particles first, so that new ones start at age 0 this frame.
    Vector3 g(0, -kGravity * gravityModifier, 0);
    if (simulationSpace == ParticleSystemSimulationSpace::Local)
        g = glm::inverse(transform()->rotation()) * g;  // gravity stays world-down
    // Survivors move down over the expired ones in place, which keeps their order and needs no
    // second vector.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);

    // Comes after the movement, so particles of a stopped or finished system live out their time.
    if (!playing_ || finishedEmitting_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the part of the step after the delay emits: 0.25 s left and a step of 0.5 s leave
        // 0.25 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    float t1 = time_ + dt;
    if (emission.enabled) {
        // The fraction carries over between steps: at rate 10 and 0.016 s each step adds 0.16, so
        // the seventh reaches 1.12, spawns one and keeps 0.12.
        emitCarry_ += std::max(0.0f, emission.rateOverTime) * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Spawn(n);
        // The burst list may have been edited since Play; matching sizes keep the index below in
        // range.
        if (burstCycles_.size() != emission.bursts.size()) burstCycles_.assign(emission.bursts.size(), 0);
        for (size_t b = 0; b < emission.bursts.size(); ++b) {
            const auto& burst = emission.bursts[b];
            // The minimum makes each cycle later than the last, so an endless burst still reaches
            // the break.
            float interval = std::max(burst.repeatInterval, 1e-3f);
            while (burst.cycleCount <= 0 || burstCycles_[b] < burst.cycleCount) {
                // Fires each cycle that is due by the end of this step, so a long step catches up:
                // time 1 and interval 0.5 give 1, 1.5 and 2.
                float at = burst.time + static_cast<float>(burstCycles_[b]) * interval;
                if (at > t1 || at > duration) break;
                Spawn(burst.count);
                ++burstCycles_[b];
            }
        }
    }
    time_ = t1;
    if (time_ >= duration) {
        if (loop) {
            // Keeps the overshoot: with duration 5, a time of 5.01 wraps to 0.01. Bursts that fall
            // within the overshoot fire on the next step, since their counts restart.
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
            burstCycles_.assign(emission.bursts.size(), 0);
        } else {
            finishedEmitting_ = true;
            playing_ = false;
        }
    }
}

void ParticleSystem::StepAll() {
    // Systems may be destroyed while stepping, so the walk goes over a copy; the copy keeps
    // its room for the next frame, so a frame allocates nothing here.
    thread_local std::vector<ParticleSystem*> list;
    list.assign(Systems().begin(), Systems().end());
    for (ParticleSystem* s : list) {
        // Looks the pointer up before using it, because an earlier system's step may have
        // destroyed this one.
        if (std::find(Systems().begin(), Systems().end(), s) == Systems().end()) continue;
        if (!s->isActiveAndEnabled()) continue;
        s->Simulate(s->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    list.clear();
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    Matrix4x4 m = simulationSpace == ParticleSystemSimulationSpace::Local ? transform()->localToWorldMatrix() : Matrix4x4(1);
    Bounds b(Vector3(m * Vector4(particles_[0].position, 1)), Vector3(0));
    for (auto& p : particles_) {
        Vector3 c = Vector3(m * Vector4(p.position, 1));
        // Padded by half the size on each axis, so the box holds the sprite and not just its
        // centre.
        b.Encapsulate(c - Vector3(p.size * 0.5f));
        b.Encapsulate(c + Vector3(p.size * 0.5f));
    }
    return b;
}

void ParticleSystem::Render(const CameraView& view) {
    if (particles_.empty()) return;
    const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : DotTexture().get();
    Rect src = sprite && sprite->texture ? sprite->rect : Rect();
    bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
    // World particles already hold world positions, so they take the identity matrix and no object
    // scale.
    Matrix4x4 m = local ? WorldMatrices::Of(transform()) : Matrix4x4(1);
    float scale = local ? std::abs(transform()->lossyScale().x) : 1.0f;
    const Material* mat = sharedMaterial().get();
    Graphics::SetLabel(gameObject()->name);
    bool any = false;
    for (auto& p : particles_) {
        Vector3 w = Vector3(m * Vector4(p.position, 1));
        Vector2 c;
        float depth = 0;
        if (!view.Project(w, c, &depth)) continue;
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * (sizeOverLifetime ? math::LerpUnclamped(1.0f, endSize, life) : 1.0f) * scale;
        // Half the side in pixels at this depth: size 1, scale 2 and 50 pixels per unit give 50.
        float half = size * view.PixelsPerUnit(depth) * 0.5f;
        if (half <= 0.01f) continue;
        if (!Rect(c.x - half, c.y - half, half * 2, half * 2).Overlaps(view.viewport)) continue;
        Color col = p.color;
        if (colorOverLifetime) col = col * Color::Lerp(Color::white(), endColor, life);
        Vector2 corners[4];
        if (std::abs(p.rotation) < 1e-3f) {
            // Both branches list the corners in the same order, clockwise on screen from the top
            // left.
            corners[0] = c + Vector2(-half, -half);
            corners[1] = c + Vector2(half, -half);
            corners[2] = c + Vector2(half, half);
            corners[3] = c + Vector2(-half, half);
        } else {
            // Counter-clockwise on screen for positive angles (y points down here).
            float a = -p.rotation * math::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
            Vector2 off[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
            for (int k = 0; k < 4; ++k)
                corners[k] = c + Vector2(off[k].x * cs - off[k].y * sn, off[k].x * sn + off[k].y * cs);
        }
        Graphics::DrawTexture(tex, src, corners, col, mat);
        any = true;
    }
    // Only particles that passed the tests above count as visible, not the mere existence of some.
    if (any) MarkVisible();
}

}  // namespace engine
