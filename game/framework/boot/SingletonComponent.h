#pragma once
// The rules the two component singletons share: the instance is found in the loaded
// scenes or created on first use, the first instance wins, a later duplicate destroys
// its whole object, Initialize runs once per object, and nothing new is handed out once
// the application is quitting.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

template <class T>
class SingletonComponent : public engine::Behaviour {
public:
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
        } else {
            found->InitializeOnce();
        }
        return instance.get();
    }
    static bool IsQuit() { return m_IsQuit; }

    void Awake() override {
        ResetWithEngine();
        if (!instance) instance = static_cast<T*>(this);
        if (instance.get() != this) {
            Destroy(gameObject());
            return;
        }
        InitializeOnce();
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
    void InitializeOnce() {
        if (m_IsAwake) return;
        m_IsAwake = true;
        Initialize();
    }
    bool m_IsAwake = false;
    static inline engine::Ref<T> instance;
    static inline bool m_IsQuit = false;

private:
    static void ResetWithEngine() {
        if (resetHooked) return;
        resetHooked = true;
        engine::Engine::AddResetHook([] {
            instance.Reset();
            m_IsQuit = false;
        });
    }
    static inline bool resetHooked = false;
};
