#pragma once
// A service that lives across scene loads: found in the loaded scenes or created on
// first use; the first instance wins and later duplicates destroy themselves; nothing
// is handed out once the application is quitting.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

template <class T>
class SingletonDontDestroyMonoBehaviour : public engine::Behaviour {
public:
    static T* Instance() { return GetInstance(); }
    static T* GetInstance() {
        ResetWithEngine();
        if (T* live = instance.get()) return live;
        if (m_IsQuit) return nullptr;
        T* found = engine::FindObjectOfType<T>();
        instance = found;
        if (!found) {
            engine::GameObject* go = engine::GameObject::Create(engine::GetTypeName<T>());
            // Adding the component runs its creation hook, which registers and initialises it.
            T* created = go->AddComponent<T>();
            if (!instance) instance = created;
        } else if (!found->m_IsAwake) {
            found->m_IsAwake = true;
            found->Initialize();
        }
        return instance.get();
    }
    static bool IsQuit() { return m_IsQuit; }
    static bool IsExist() {
        ResetWithEngine();
        if (instance) return true;
        if (T* found = engine::FindObjectOfType<T>()) {
            instance = found;
            return true;
        }
        return false;
    }
    static bool IsExistNoCreate() { return static_cast<bool>(instance); }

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
    // The one-time initialisation: keeps the object across scene loads.
    virtual void Initialize() { DontDestroyOnLoad(gameObject()); }
    virtual void Release() {
        if (instance.get() != this) return;
        engine::Log::Info(" Release(" + ToString() + ")");
        instance.Reset();
        Destroy(gameObject());
    }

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
