#pragma once
// A service that lives across scene loads (see SingletonComponent for the shared rules).
#include "engine/core/Log.h"
#include "game/framework/boot/SingletonComponent.h"

template <class T>
class SingletonDontDestroyMonoBehaviour : public SingletonComponent<T> {
    using Base = SingletonComponent<T>;

public:
    static T* Instance() { return Base::GetInstance(); }
    // Searches the loaded scenes when nothing is cached, but never creates or initialises.
    static bool IsExist() {
        if (Base::instance) return true;
        if (T* found = engine::FindObjectOfType<T>()) {
            Base::instance = found;
            return true;
        }
        return false;
    }
    static bool IsExistNoCreate() { return static_cast<bool>(Base::instance); }

    // The one-time initialisation: keeps the object across scene loads.
    void Initialize() override { engine::Object::DontDestroyOnLoad(this->gameObject()); }
    void Release() override {
        if (Base::instance.get() != this) return;
        engine::Log::Info(" Release(" + this->ToString() + ")");
        Base::instance.Reset();
        engine::Object::Destroy(this->gameObject());
    }
};
