/*
 * Registers the game's scenes with the engine as builder callbacks, so a scene's prefab is looked
 * up only when its builder runs; a name without a prefab builds nothing. SetupGame also hooks
 * EntryPoint::OnSceneStart to the first scene load and the remote-config pump to the start of the
 * frame.
 */
#include "game/framework/boot/GameSetup.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/framework/boot/EntryPoint.h"
#include "game/framework/boot/ResourceRelease.h"
#include "platform/remoteconfig/RemoteConfig.h"

#include <array>

namespace lumora {
namespace {

constexpr std::array<const char*, 6> kScenes = {"Title", "Loading", "Map", "Puzzle", "StageTest", "ResourceRelease"};

// A scene is its prefab under Scenes/ when there is one.
void BuildFromPrefab(const std::string& name) {
    if (auto prefab = engine::Resources::Load<engine::Prefab>("Scenes/" + name)) engine::Instantiate(*prefab);
}

}  // namespace

void SetupGame() {
    for (const char* name : kScenes) {
        std::string n = name;
        if (n == "ResourceRelease") {
            engine::SceneManager::RegisterScene(n, [] {
                engine::GameObject* go = engine::GameObject::Create("ResourceRelease");
                go->AddComponent<ResourceRelease>();
            });
        } else {
            engine::SceneManager::RegisterScene(n, [n] { BuildFromPrefab(n); });
        }
    }
    engine::SceneManager::SetAfterFirstSceneLoad(&EntryPoint::OnSceneStart);
    static bool systems = false;
    // The static flag outlives the call, so a repeated SetupGame does not add a second Pump.
    if (!systems) {
        systems = true;
        engine::Engine::AddSystem(engine::FramePhase::BeginFrame, &platform::RemoteConfig::Pump);
    }
}

// ResourceRelease is registered like the others but refused here, so "Map" gives true and
// "ResourceRelease" false.
bool IsGameScene(const std::string& name) {
    for (const char* n : kScenes)
        if (name == n && name != "ResourceRelease") return true;
    return false;
}

}  // namespace lumora
