#pragma once
// A pooled visual effect: played at a position for its life time, then parked in the
// effect pool for reuse. Its end callback runs at callbackTime after play or, at the
// latest, when it leaves play. An effect is live exactly while its object is active.
#include "engine/core/Component.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/fx/EffectName.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleSystem;
}

class EffectBase : public engine::Behaviour {
public:
    using Callback = std::function<void(EffectBase*)>;

    EffectManagerName EffectName() const { return effectName; }

    float liveTime = 0;
    float callbackTime = 0;
    float now_liveTime = 0;
    float now_callbackTime = 0;
    Callback callback;
    NoParameterDel onDestory;  // runs whenever the effect leaves play
    bool IsCanCache = true;    // false: destroyed instead of pooled

    // Stores the three values and deactivates the object.
    virtual void Init(EffectManagerName name, float liveTime, float callbackTime);
    // A live effect only takes the new callback; otherwise both countdowns restart.
    virtual void Play(Callback callback);
    virtual void StopImmediately();
    // Runs and clears a pending callback, then deactivates the object.
    virtual void Release();
    void Update() override;
    void OnEnable() override;
    // Leaving play: back to the pool, or destroyed when it may not be pooled.
    virtual void EnterTheCache();

    float LiveTime() const { return liveTime; }
    float CallbackTime() const { return callbackTime; }
    bool IsLive() const;
    // Share of life left, 0..1.
    float LiveTimePercentage() const;
    void SetLiveTime(float t);
    void SetMaxLiveTime(float t);
    // Particle systems below go (from the start) whenever an effect is shown again.
    static void RestartParticles(engine::GameObject* go);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("liveTime", liveTime);
        v("callbackTime", callbackTime);
        v("IsCanCache", IsCanCache);
    }

protected:
    EffectManagerName effectName = EffectManagerName::None;

private:
    // The particle systems below, found once: an effect is shown again and again from the
    // pool, and looking them up each time allocated on every play.
    std::vector<engine::Ref<engine::ParticleSystem>> particles_;
    bool particlesFound_ = false;
};
