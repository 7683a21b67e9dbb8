#pragma once
// A per-scene service: found or created on first use, dies with its scene.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

template <class T>
class SingletonMonoBehaviour : public engine::Behaviour {
public:
    static T* GetInstance() {
        ResetWithEngine();
        if (T* live = instance.get()) return live;
        if (m_IsQuit) return nullptr;
        T* found = engine::FindObjectOfType<T>();
        instance = found;
        if (!found) {
            engine::GameObject* go = engine::GameObject::Create(engine::GetTypeName<T>());
            T* created = go->AddComponent<T>();
            if (!instance) instance = created;
        } else if (!found->m_IsAwake) {
            found->m_IsAwake = true;
            found->Initialize();
        }
        return instance.get();
    }
    static bool IsQuit() { return m_IsQuit; }
    static bool IsExist() { return static_cast<bool>(instance); }

    void Awake() override {
        ResetWithEngine();
        if (!instance) instance = static_cast<T*>(this);
        if (instance.get() != this) {
            Destroy(gameObject());
            return;
        }
        if (!m_IsAwake) {
            m_IsAwake = true;
            Initialize();
        }
    }
    void OnApplicationQuit() override { m_IsQuit = true; }
    void OnDestroy() override {
        if (instance.get() == this) {
            instance.Reset();
            Release();
        }
    }
    virtual void Initialize() = 0;
    virtual void Release() = 0;

protected:
    bool m_IsAwake = false;

private:
    static void ResetWithEngine() {
        if (resetHooked) return;
        resetHooked = true;
        engine::Engine::AddResetHook([] {
            instance.Reset();
            m_IsQuit = false;
        });
    }
    static inline engine::Ref<T> instance;
    static inline bool m_IsQuit = false;
    static inline bool resetHooked = false;
};
