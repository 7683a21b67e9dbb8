/*
 * Runs an effect's life on two countdowns, one for the callback and one for leaving play. Play
 * starts both and activates the object, which makes OnEnable restart the particles. When life runs
 * out, EnterTheCache hands the effect to EffectManager, which calls Release here before storing
 * it.
 */
#include "game/framework/fx/EffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/fx/EffectManager.h"

#include <algorithm>

LUMORA_REGISTER(EffectBase);

void EffectBase::Init(EffectManagerName name, float live, float callbackAt) {
    effectName = name;
    liveTime = live;
    callbackTime = callbackAt;
    gameObject()->SetActive(false);
}

void EffectBase::Play(Callback cb) {
    callback = std::move(cb);
    if (IsLive()) return;
    now_liveTime = liveTime;
    now_callbackTime = callbackTime;
    gameObject()->SetActive(true);
}

void EffectBase::StopImmediately() { EnterTheCache(); }

void EffectBase::Release() {
    if (callback) {
        // Moved out and cleared before the call, so a callback that sets a new one does not have
        // it wiped afterwards.
        Callback cb = std::move(callback);
        callback = nullptr;
        cb(this);
    }
    gameObject()->SetActive(false);
}

void EffectBase::Update() {
    float dt = engine::Time::deltaTime();
    // A callbackTime of 0 fires on the first Update with time elapsed; a negative one waits for
    // Release.
    if (callback && now_callbackTime >= 0) {
        now_callbackTime -= dt;
        if (now_callbackTime < 0) {
            Callback cb = std::move(callback);
            callback = nullptr;
            cb(this);
        }
    }
    // A negative life time never counts down, so such an effect plays until it is stopped.
    if (now_liveTime >= 0) {
        now_liveTime -= dt;
        if (now_liveTime < 0) EnterTheCache();
    }
}

void EffectBase::OnEnable() {
    if (!particlesFound_) {
        particlesFound_ = true;
        for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles_.emplace_back(ps);
    }
    for (auto& ref : particles_) {
        engine::ParticleSystem* ps = ref.get();
        if (!ps || !ps->playOnAwake) continue;
        ps->Stop(true);
        ps->Play();
    }
}

void EffectBase::RestartParticles(engine::GameObject* go) {
    if (!go) return;
    for (engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (!ps->playOnAwake) continue;
        ps->Stop(true);
        ps->Play();
    }
}

void EffectBase::EnterTheCache() {
    // A second call finds the object inactive and returns, which keeps an effect from entering the
    // pool twice.
    if (!IsLive()) return;
    EffectManager* pool = EffectManager::Instance.get();
    if (!pool || IsPendingDestroy() || gameObject()->IsPendingDestroy()) return;
    engine::Ref<EffectBase> self(this);
    if (onDestory) onDestory();
    // onDestory may have destroyed this effect, so the Ref is checked before any member is touched
    // again.
    if (!self) return;
    if (IsCanCache) pool->EnterToCache(this);
    else Destroy(gameObject());
}

bool EffectBase::IsLive() const { return gameObject() && gameObject()->activeSelf(); }

float EffectBase::LiveTimePercentage() const {
    if (liveTime == 0) return 0;
    return std::clamp(now_liveTime / liveTime, 0.0f, 1.0f);
}

void EffectBase::SetLiveTime(float t) {
    if (!IsLive()) return;
    now_liveTime = t;
    // Both countdowns now end in the same Update, where the callback is handled first.
    now_callbackTime = t;
}

void EffectBase::SetMaxLiveTime(float t) {
    // Changes the full length, not the running countdown: with 1 second left, a maximum of 4 makes
    // LiveTimePercentage 0.25.
    if (IsLive()) liveTime = t;
}
