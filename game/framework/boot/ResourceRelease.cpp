/*
 * Bridges two scenes: Start launches a coroutine that unloads unused assets, waits 0.3 seconds and
 * then loads the scene that SceneSwitch left in nextSceneID.
 */
#include "game/framework/boot/ResourceRelease.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/framework/boot/SceneSwitch.h"

#include <string>

LUMORA_REGISTER(ResourceRelease);

void ResourceRelease::Start() { StartCoroutine(Release()); }

engine::Routine ResourceRelease::Release() {
    co_await engine::Resources::UnloadUnusedAssets();
    engine::Log::Info("-------in Test scene-----\n");
    co_await engine::WaitForSeconds(0.3f);
    SceneSwitch* sw = SceneSwitch::Instance();
    // Instance gives null once the application is quitting; no further scene is loaded then.
    if (!sw) co_return;
    co_await engine::SceneManager::LoadSceneAsync(std::string(SceneSwitch::SceneName(sw->nextSceneID)),
                                                  engine::LoadSceneMode::Single);
}
