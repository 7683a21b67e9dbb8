/*
 * Builds a T on the first Instance call, keeps it in an owning vector and hands out a raw pointer.
 * Release only clears that pointer, so the next Instance call builds a new T, while the engine's
 * reset hook frees all of them.
 */
#pragma once
// A process-wide plain object, created on first use.
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <vector>

template <class T>
class SingletonBase {
public:
    virtual ~SingletonBase() = default;
    static T* Instance() {
        if (!instance) {
            ResetWithEngine();
            engine::Log::Info(engine::GetTypeName<T>() + ":GetInstance()");
            owned().push_back(std::make_unique<T>());
            instance = owned().back().get();
            // The pointer is set before this call, so an Initialize that asks for Instance gets
            // this object instead of building another.
            static_cast<SingletonBase*>(instance)->Initialize();
        }
        return instance;
    }
    virtual void Release() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
        engine::Resources::UnloadUnusedAssets();
    }

protected:
    virtual void Initialize() = 0;

private:
    // Released instances stay allocated until the engine resets (callers may still hold them).
    static std::vector<std::unique_ptr<T>>& owned() {
        static std::vector<std::unique_ptr<T>> v;
        return v;
    }
    static void ResetWithEngine() {
        if (resetHooked) return;
        resetHooked = true;
        engine::Engine::AddResetHook([] {
            instance = nullptr;
            owned().clear();
        });
    }
    static inline T* instance = nullptr;
    static inline bool resetHooked = false;
};
