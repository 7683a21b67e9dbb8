// The island with the packed game bundles downloaded: the base map, every standing map
// object and the cloud layer are built (from their bundles, or from the application's
// own templates when the bundle set lacks them), and a story's engine loads.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/island/ADVManager.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
#include "tests/game/data/assets/AssetFlowSupport.h"

#include <gtest/gtest.h>

namespace {

class IslandBundleModeTest : public asset_test::AssetFlowTest {};

TEST_F(IslandBundleModeTest, TheIslandAndAStoryStandOnTheDownloadedBundles) {
    StartServer(LUMORA_GAME_BUNDLES_DIR);
    StartEngine();
    AssetBundleProcessor::IsAssetUpdated(LUMORA_GAME_BUNDLE_VERSION);
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60));
    DataManager* dm = DataManager::Instance();
    ASSERT_TRUE(dm->UseAssetBundle());
    ASSERT_TRUE(dm->isLoadedMasterData);
    auto user = std::make_shared<UserInfo>();
    user->task_id = 9;
    user->sex = 1;
    dm->SetData<UserInfo>(user);
    dm->SetData<TutorialStatusData>(std::make_shared<TutorialStatusData>());

    engine::GameObject* camObj = engine::GameObject::Create("Map Camera");
    camObj->transform()->SetPosition({8, 20, 6});
    camObj->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->orthographicSize = 6;
    auto* controller = camObj->AddComponent<MapControl::MapCameraController>();
    controller->MapRect = engine::Rect(8.5f, 15.5f, 21, 29);
    controller->Init(MapControl::CameraViewSize(camera));
    auto* objects = engine::GameObject::Create("MapObjManager")->AddComponent<MapObjManager>();
    objects->Init(controller);
    EXPECT_TRUE(objects->map);
    EXPECT_EQ(objects->AllArea.size(), 20u);
    EXPECT_TRUE(objects->clouds);
    int standing = 0, expected = 0;
    for (auto& [id, area] : objects->AllArea) standing += area ? static_cast<int>(area->MapObj.size()) : 0;
    auto rows = dm->GetDataList<MasterMapobject>();
    for (auto& r : *rows) expected += MapObjManager::StandsAt(*r, 9);
    EXPECT_EQ(standing, expected);
    EXPECT_GT(standing, 5);

    auto* adv = engine::GameObject::Create("ADVCanvas")->AddComponent<ADVManager>();
    adv->Init();
    adv->PlayDirectly("boy_Opening_Story", nullptr, nullptr);
    EXPECT_TRUE(adv->utageObj) << "the story's template";
    ASSERT_NE(adv->Engine(), nullptr);
    adv->ClearAll();
}

}  // namespace
