#pragma once
// The live object set: scenes, the per-frame list of behaviours, deferred destroys.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World {
public:
    static World& Get();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    std::vector<Scene*> loadedScenes();

    // Creation: while a batch is open, Awake/OnEnable wait until the batch closes.
    // `components` is how many the object will have with its transform (room is made).
    GameObject* NewGameObject(std::string name, Scene* scene, size_t components = 1);
    void BeginBatch() { ++batch_; }
    void EndBatch();
    bool inBatch() const { return batch_ > 0; }

    // Component life.
    void Activate(Component* c);  // Awake (once), then OnEnable when active and enabled
    void Deactivate(Component* c);
    void RegisterRunning(Behaviour* b);
    void UnregisterRunning(Behaviour* b);

    // Destruction.
    void QueueDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void ProcessDestroys();

    // Scene switching: destroys every object outside the persistent set.
    Scene& ReplaceScenes(const std::string& name);
    void MoveToScene(GameObject* root, Scene* target);

    // Frame phases.
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    size_t behaviourCount() const { return running_.size() - holes_; }
    // Drops everything (tests, shutdown). No callbacks run.
    void Clear();

    template <class F>
    void ForEachObject(F&& f, bool includeInactive = false);

private:
    World();
    void DestroyGameObjectNow(GameObject* go);
    void Compact();
    template <class Fn>
    void ForRunning(Fn fn);

    Scene persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    int nextSceneHandle_ = 1;
    int batch_ = 0;
    std::vector<Ref<GameObject>> batchObjects_;
    std::vector<Behaviour*> running_;
    size_t holes_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    size_t pendingStartPruneAt_ = 256;  // pendingStart_'s size at which its dead entries go
    struct Pending {
        std::shared_ptr<Life> life;
        Object* object;
        double at;
        bool unscaled;
    };
    std::vector<Pending> pendingDestroy_;
};

template <class F>
void World::ForEachObject(F&& f, bool includeInactive) {
    // By index, not over a copy of the list: lookups run many times a frame.
    for (size_t k = 0; k <= scenes_.size(); ++k) {
        Scene* s = k < scenes_.size() ? scenes_[k].get() : &persistent_;
        for (size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject* go = s->objects_[i].get();
            if (go->IsPendingDestroy()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (f(go)) return;
        }
    }
}

// First live component of type T on an active object in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Get().ForEachObject(
        [&](GameObject* go) {
            for (auto& c : go->components()) {
                if (auto* t = FastCast<T>(c.get()); t && !c->IsPendingDestroy()) {
                    if (!includeInactive) {
                        if constexpr (std::is_base_of_v<Behaviour, T>) {
                            if (!static_cast<Behaviour*>(t)->enabled()) continue;
                        }
                    }
                    found = t;
                    return true;
                }
            }
            return false;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Get().ForEachObject(
        [&](GameObject* go) {
            for (auto& c : go->components())
                if (auto* t = FastCast<T>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
            return false;
        },
        includeInactive);
    return out;
}

}  // namespace engine
