/*
 * Drives the loading scene from the camera setup to the moment it may be left. The download's
 * start signal can lay an ADVManager over the loading window, and isPlayingStory then bars the way
 * out: AfterStory keeps its callback in afterStory_ until OnStoryOver releases it.
 * OpeningStorySeen is static, so it outlives this object and the scene.
 */
#include "game/framework/scenes/LoadingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/scenes/LoadingUIManager.h"
#include "game/data/store/KindTutorial.h"
#include "game/island/ADVManager.h"
#include "game/island/MapActionExecutor.h"

LUMORA_REGISTER(LoadingManager);

LoadingManager* LoadingManager::Instance() { return engine::FindObjectOfType<LoadingManager>(); }

std::string LoadingManager::OpeningStoryName() {
    DataManager* dm = DataManager::Instance();
    // Only a stored user whose sex is 1 gives the boy's story; with no data manager or no user the
    // name starts with "girl_".
    auto user = dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    return std::string(user && user->sex == 1 ? "boy_" : "girl_") + "Opening_Story";
}

void LoadingManager::Awake() {
    if (cameraSetting) cameraSetting->Init(mainCamera ? mainCamera.get() : engine::Camera::main());
}

void LoadingManager::Start() {
    SceneSwitch::Instance()->Init();
    // The manager is searched for by type because LoadingUIManager::Instance() returns null until
    // Init below has registered it.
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

void LoadingManager::OnDownloadStart() {
    DataManager* dm = DataManager::Instance();
    // No story starts while one is playing, after one was seen in this run, without a data
    // manager, or when the Opening tutorial is not pending. Repeated start signals are therefore
    // harmless.
    if (isPlayingStory || OpeningStorySeen || !dm || !dm->IsTutorial(static_cast<int>(KindTutorial::Opening))) return;
    LoadingUIManager* ui = LoadingUIManager::Instance();
    engine::Transform* parent = ui && ui->MiddleCanvas() ? ui->MiddleCanvas()->transform() : transform();
    engine::GameObject* go = engine::GameObject::Create("ADVCanvas");
    auto* rt = go->ReplaceTransform<engine::RectTransform>();
    go->transform()->SetParent(parent, false);
    // Anchors in opposite corners with a zero size delta stretch the story's object over its whole
    // parent.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    ADVManager* player = go->AddComponent<ADVManager>();
    player->Init();
    adv = player;
    // The flag must be set before PlayDirectly, because OnStoryOver ignores a call that comes
    // while it is false.
    isPlayingStory = true;
    engine::Ref<LoadingManager> self(this);
    // Outside the island only the actions that need none of it do anything.
    player->PlayDirectly(
        OpeningStoryName(), [](ADVParam p) { MapActionExecutor(nullptr, nullptr, nullptr).OnADVCall(p); },
        [self](ADVOverParam) {
            if (self) self->OnStoryOver();
        });
    // A story that failed to start may never report its end. Ending it by hand keeps a callback
    // given to AfterStory from waiting forever, and a second report is stopped by the flag.
    if (!player->isPlay || !player->Engine()) {
        engine::Log::Error("LoadingManager : the opening story could not start");
        OnStoryOver();
    }
}

void LoadingManager::OnStoryOver() {
    if (!isPlayingStory) return;
    isPlayingStory = false;
    OpeningStorySeen = true;
    // The story's screen goes; the loading window under it shows again.
    if (ADVManager* player = adv.get()) player->ClearAll();
    // The callback is moved out and the member emptied before it runs, so it cannot run twice.
    // isPlayingStory is already false here, so an AfterStory call made from inside it runs at
    // once.
    if (NoParameterDel next = std::move(afterStory_)) {
        afterStory_ = nullptr;
        next();
    }
}

void LoadingManager::AfterStory(NoParameterDel next) {
    if (!isPlayingStory) {
        if (next) next();
        return;
    }
    // There is one slot: a later call during the same story replaces the callback kept before.
    afterStory_ = std::move(next);
}

void LoadingManager::OnDestroy() {
    if (ADVManager* player = adv.get()) player->ClearAll();
}
