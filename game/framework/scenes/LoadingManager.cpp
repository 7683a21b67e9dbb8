#include "game/framework/scenes/LoadingManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/scenes/LoadingUIManager.h"

LUMORA_REGISTER(LoadingManager);

void LoadingManager::Awake() {
    if (cameraSetting) cameraSetting->Init(mainCamera ? mainCamera.get() : engine::Camera::main());
}

void LoadingManager::Start() {
    SceneSwitch::Instance()->Init();
    LoadingUIManager* ui = engine::FindObjectOfType<LoadingUIManager>();
    if (!ui) {
        engine::Log::Error("LoadingManager : the scene has no LoadingUIManager");
        return;
    }
    ui->Init();
    ui->Black();
    ui->OpenMainWindow();
    ui->FadeOut();
}
