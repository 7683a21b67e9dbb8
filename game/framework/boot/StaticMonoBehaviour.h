#pragma once
// A per-scene helper object (the timer, the routine runner): one per scene, created on
// first use, gone with its scene.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

template <class T>
class StaticMonoBehaviour : public engine::Behaviour {
public:
    static T* Instance() { return Instantiate(); }
    static T* instance() { return Instantiate(); }
    static T* Instantiate() {
        ResetWithEngine();
        while (true) {
            if (T* live = _instance.get()) return live;
            if (_isQuit) return nullptr;
            T* found = engine::FindObjectOfType<T>();
            if (!found) {
                engine::GameObject* go = engine::GameObject::Create(engine::GetTypeName<T>());
                go->AddComponent<T>();  // its creation hook caches it
                if (!_instance) return nullptr;  // the hook refused it (cannot happen: none cached)
                continue;
            }
            found->AwakeSingleton();
            return _instance.get();
        }
    }
    static bool isQuit() { return _isQuit; }

    void Awake() override { AwakeSingleton(); }
    // The creation hook: false when this object was a duplicate and destroyed itself.
    virtual bool AwakeSingleton() {
        ResetWithEngine();
        if (!_instance) {
            _instance = static_cast<T*>(this);
        } else if (_instance.get() != this) {
            Destroy(gameObject());
            return false;
        }
        return true;
    }
    void Start() override {}
    void OnApplicationQuit() override { _isQuit = true; }

private:
    static void ResetWithEngine() {
        if (resetHooked) return;
        resetHooked = true;
        engine::Engine::AddResetHook([] {
            _instance.Reset();
            _isQuit = false;
        });
    }
    static inline engine::Ref<T> _instance;
    static inline bool _isQuit = false;
    static inline bool resetHooked = false;
};
