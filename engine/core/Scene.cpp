/*
 * Queues scene loads by name and carries them out later in one place. LoadSceneAsync only records
 * the request and returns an operation; ProcessPendingLoads then replaces the scenes, runs the
 * registered builder, calls the one-time hook and the listeners, and completes the operation last.
 * All of it shares a single static state.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <map>

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<PendingLoad> pending;
    std::function<void()> afterFirst;
    bool firstDone = false;
    int nextListener = 1;
    std::map<int, std::function<void(const std::string&)>> loaded;
};

SceneState& S() {
    static SceneState s;
    return s;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Errorf("LoadSceneAsync: unknown scene '{}'; staying in '{}'", name, GetActiveScene().name);
        // Completed at once and never queued, so the caller still gets a usable operation. The
        // flag is true here and false after a real load.
        op->Complete(true);
        return op;
    }
    if (mode == LoadSceneMode::Additive) Log::Warningf("LoadSceneAsync: additive loads are done as single ('{}')", name);
    S().pending.push_back({name, op});
    op->SetProgress(0.9f);
    return op;
}

Scene& SceneManager::GetActiveScene() { return World::Get().activeScene(); }

void SceneManager::SetAfterFirstSceneLoad(std::function<void()> hook) { S().afterFirst = std::move(hook); }

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> fn) {
    int id = S().nextListener++;
    S().loaded[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) { S().loaded.erase(id); }

bool SceneManager::HasPendingLoads() { return !S().pending.empty(); }

void SceneManager::ProcessPendingLoads() {
    // Loads asked for while these run (by Awake or the start-up hook) wait for the next frame.
    auto batch = std::move(S().pending);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    S().pending.clear();
    for (auto& load : batch) {
        // The lookup finds a builder because LoadSceneAsync queues only registered names and
        // entries are never removed.
        auto builder = S().builders[load.name];
        World& w = World::Get();
        w.ReplaceScenes(load.name);
        Time::MarkLevelLoad();
        w.BeginBatch();
        builder();
        w.EndBatch();
        Log::Infof("scene loaded: {}", load.name);
        if (!S().firstDone) {
            // Set before the hook runs, so the hook is called for the first load only.
            S().firstDone = true;
            if (S().afterFirst) S().afterFirst();
        }
        // Iterates over a copy so listeners may add or remove entries; one removed during this
        // round is still called.
        auto listeners = S().loaded;
        for (auto& [id, fn] : listeners) fn(load.name);
        load.op->Complete(false);
    }
}

// Builders stay registered, and nextListener keeps counting so that an old id cannot remove a
// newer listener.
void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    s.afterFirst = nullptr;
    s.firstDone = false;
    s.loaded.clear();
}

}  // namespace engine
