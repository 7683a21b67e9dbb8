#pragma once
// Scenes are named builders; one is active, plus the persistent set of objects kept
// across single-mode loads.
#include "engine/core/Yieldable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    std::string name;
    bool isLoaded = false;
    int handle = 0;
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void()>;
    // A builder creates the scene's objects; it runs with Awake held back until all exist.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Completes on a later frame; an unknown name logs an error and completes failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& GetActiveScene();
    // Runs once, after the first scene has loaded (its objects awake, before Start).
    static void SetAfterFirstSceneLoad(std::function<void()> hook);
    // Listeners for every finished load (scene name).
    static int AddSceneLoaded(std::function<void(const std::string&)> fn);
    static void RemoveSceneLoaded(int id);

    // Main loop side.
    static void ProcessPendingLoads();
    static bool HasPendingLoads();
    static void Reset();
};

}  // namespace engine
