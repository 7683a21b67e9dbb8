#pragma once
// Small sprite particles: emitted over time and in bursts from a point, circle, cone or
// sphere, moved by their speed and gravity, faded and scaled over their life, drawn as
// camera-facing sprites. Simulated once per frame in the Animation phase.
//
// Shapes: Circle emits outwards in the local XY plane from a ring of `radius` (the 2D
// default); Cone emits along local +y within `angle` degrees each side; Sphere in every
// direction; Point like Sphere from the centre.
#include "engine/render/Renderer.h"

#include <cstdint>
#include <random>

namespace engine {

class Sprite;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleShapeType { Point = 0, Circle = 1, Cone = 2, Sphere = 3 };

struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycleCount = 1;     // 0: for ever
    float repeatInterval = 0.01f;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
        v("cycleCount", cycleCount);
        v("repeatInterval", repeatInterval);
    }
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("rateOverTime", rateOverTime);
        v("bursts", bursts);
    }
};

struct ParticleShape {
    ParticleShapeType shapeType = ParticleShapeType::Circle;
    float radius = 0;
    float angle = 25;
    template <class V>
    void Fields(V& v) {
        v("shapeType", shapeType);
        v("radius", radius);
        v("angle", angle);
    }
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position{0};  // world, or local to the system (simulationSpace)
        Vector3 velocity{0};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;   // degrees
        Color color = Color::white();
    };

    ~ParticleSystem() override;

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float startRotation = 0;  // degrees
    Color startColor = Color::white();
    float gravityModifier = 0;  // times 9.81 world units/s² downwards (-y)
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useUnscaledTime = false;
    ParticleEmission emission;
    ParticleShape shape;
    // Colour and size over the life: start values are multiplied by a blend from white / 1
    // to these (off unless the flags are set).
    bool colorOverLifetime = false;
    Color endColor{1, 1, 1, 0};
    bool sizeOverLifetime = false;
    float endSize = 0;
    std::shared_ptr<Sprite> sprite;  // null: a soft round dot
    uint32_t randomSeed = 0;         // 0: derived from the object's name (repeatable runs)

    void Play();
    // Stops emitting; live particles finish unless clear is set.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && !finishedEmitting_; }
    bool IsAlive() const { return playing_ ? !finishedEmitting_ || !particles_.empty() : !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }
    // Advances by dt seconds (the Animation phase does this each frame).
    void Simulate(float dt);

    Bounds bounds() const override;
    void Render(const CameraView& view) override;

    // Steps every playing system by its frame time.
    static void StepAll();

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("startDelay", startDelay);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startRotation", startRotation);
        v("startColor", startColor);
        v("gravityModifier", gravityModifier);
        v("maxParticles", maxParticles);
        v("simulationSpace", simulationSpace);
        v("useUnscaledTime", useUnscaledTime);
        v("emission", emission);
        v("shape", shape);
        v("colorOverLifetime", colorOverLifetime);
        v("endColor", endColor);
        v("sizeOverLifetime", sizeOverLifetime);
        v("endSize", endSize);
        v("sprite", sprite);
        v("randomSeed", randomSeed);
    }

protected:
    void InternalAwake() override;
    void InternalDestroy() override;

private:
    void Unregister();
    void Spawn(int count);
    void Seed();
    float Random01();

    std::vector<Particle> particles_;
    std::vector<int> burstCycles_;
    bool playing_ = false;
    bool paused_ = false;
    bool finishedEmitting_ = false;
    float time_ = 0;        // since Play, minus the start delay
    float delayLeft_ = 0;
    float emitCarry_ = 0;   // fractional particles owed by rateOverTime
    bool seeded_ = false;
    std::mt19937 rng_;
};

}  // namespace engine
