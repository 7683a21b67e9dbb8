// The island with the packed game bundles downloaded from the fake server like any bundle:
// the base map, every map object of the master table and the cloud layer, the characters,
// the effects and the story's pictures come out of the bundles the island's loaders name
// (not from the application's own copies), and the island and a story stand on them. The
// opening story's pictures are read while the rest of the first download still comes.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/Helper.h"
#include "game/island/ADVManager.h"
#include "game/island/Area.h"
#include "game/island/CharaManager.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
#include "game/island/UtageCustomFile.h"
#include "tests/game/data/assets/AssetFlowSupport.h"

#include <gtest/gtest.h>

using namespace asset_test;

namespace {

class IslandBundleModeTest : public AssetFlowTest {
protected:
    static bool Bundled(const std::string& bundle) {
        return AssetBundleProcessor::Instance()->IsAssetBundleExist(bundle);
    }
    // A template instance from a bundle, as the map-object manager loads them.
    static engine::GameObject* FromBundle(const std::string& resName, const std::string& asset,
                                          const std::string& bundle) {
        return ResourcesLoader::Instance()->LoadGameObjectNotChangePos(resName, asset, bundle, nullptr,
                                                                      AssetLoader::Type::MapResources);
    }
};

// One download serves every check: it is the slow part.
TEST_F(IslandBundleModeTest, TheIslandAndAStoryStandOnTheDownloadedBundles) {
    StartServer(LUMORA_GAME_BUNDLES_DIR);
    StartEngine();
    DataManager* dm = DataManager::Instance();
    // A new player: the opening story's bundles come first, and it plays meanwhile.
    auto opening = std::make_shared<TutorialStatusData>();
    opening->status = {1, 2, 3};
    dm->SetData<TutorialStatusData>(opening);
    AssetBundleProcessor::IsAssetUpdated(LUMORA_GAME_BUNDLE_VERSION);
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    const std::string backgrounds = UtageCustomFile::BundleNameOf(
        UtageCustomFile::MakeLoadPath("map_adv_testpro/Texture/BG/bg_port.png"), engine::vn::AdvFileType::Texture);
    ASSERT_TRUE(RunUntil([&] { return *finished || AssetBundleProcessor::Instance()->IsBundleLoaded(backgrounds); }, 60));
    ASSERT_FALSE(*finished) << "the story's pictures came first";
    {
        engine::vn::AdvFileManager files;
        UtageCustomFile early(files, "map_adv_testpro/Texture/BG/bg_port.png", engine::vn::AdvFileType::Texture);
        bool loaded = false;
        AssetLoader::Instance()->StartCoroutine(early.Load([&] { loaded = true; }, [] {}));
        EXPECT_TRUE(loaded && early.texture) << "read from the bundle that has arrived, the download still running";
        EXPECT_FALSE(AssetBundleProcessor::Instance()->m_Prepared);
    }
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60));
    ASSERT_TRUE(dm->UseAssetBundle());
    ASSERT_TRUE(dm->isLoadedMasterData);
    const std::string root = MapObjManager::resPath;
    const std::string tag = AssetLoader::AssetExtensionAndTag;

    // The base map with its areas, from its own bundle.
    const std::string mapAsset = Lower(root + "/Map.prefab");
    ASSERT_TRUE(Bundled(mapAsset + tag));
    engine::GameObject* map = FromBundle("Map", mapAsset, mapAsset + tag);
    ASSERT_TRUE(map);
    engine::GameObject* ground = Helper::FindChild(map->transform(), "ground", false);
    ASSERT_TRUE(ground);
    EXPECT_FALSE(Helper::GetAllComponents<Area>(ground).empty());
    engine::Object::Destroy(map);

    // Every map object of the master table, and the clouds, from the map-object bundle.
    const std::string objects = Lower(root + "/MapObjs" + tag);
    ASSERT_TRUE(Bundled(objects));
    auto rows = dm->GetDataList<MasterMapobject>();
    ASSERT_TRUE(rows && !rows->empty());
    for (const auto& row : *rows) {
        const std::string res = "MapObjs/" + row->file_name;
        engine::GameObject* go = FromBundle(res, Lower(root + "/" + res + ".prefab"), objects);
        EXPECT_TRUE(go) << row->file_name;
        if (go) engine::Object::Destroy(go);
    }
    engine::GameObject* cloudLayer = FromBundle("MapObjs/Clouds", Lower(root + "/MapObjs/Clouds.prefab"), objects);
    EXPECT_TRUE(cloudLayer);
    if (cloudLayer) engine::Object::Destroy(cloudLayer);

    // The characters, as the character manager asks for them.
    for (const std::string name : {"cat_1", "player_boy", "player_girl", "character_maid"}) {
        const std::string asset = "assets/resources/map_charas/" + name + ".prefab";
        ASSERT_TRUE(Bundled(asset + tag)) << name;
        engine::GameObject* go =
            AssetLoader::Instance()->GetImmediate<engine::GameObject>(AssetLoader::Type::Model3d, name, asset, asset + tag,
                                                                     false);
        EXPECT_TRUE(go) << name;
        if (go) engine::Object::Destroy(go);
    }

    // An effect of the pool, from the effect folder's bundle (its folder name is lower case).
    ASSERT_TRUE(Bundled("assets/resources/effect" + tag));
    engine::GameObject* effect = AssetLoader::Instance()->GetImmediateSec<engine::GameObject>(
        AssetLoader::Type::MapResources, "effect/MapObjAppear_Normal", "MapObjAppear_Normal",
        EffectManager::EFFECT_FOLDER, false);
    EXPECT_TRUE(effect);
    if (effect) engine::Object::Destroy(effect);

    // The island characters' own effects, from the same bundle, kept where the pool looks.
    for (const std::string name : {"Map3DMood", "WaterSpray", "PlayerSingEffect"}) {
        EXPECT_TRUE(CharaManager::TemplateOfEffect(name)) << name;
        EXPECT_TRUE(AssetBundleProcessor::Instance()->LoadAsset<engine::Prefab>(name, "assets/resources/effect" + tag))
            << name;
        engine::GameObject* go =
            AssetLoader::Instance()->GetFromCache<engine::GameObject>(AssetLoader::Type::MapResources, "effect/" + name, false);
        EXPECT_TRUE(go) << name;
        if (go) engine::Object::Destroy(go);
    }

    // A story's background and still picture, by the names the story's file loader makes.
    for (const std::string picture :
         {"map_adv_testpro/Texture/BG/bg_port.png", "map_adv_testpro/Texture/Character/cat002_pic.png"}) {
        const std::string load = UtageCustomFile::MakeLoadPath(picture);
        const std::string bundle = UtageCustomFile::BundleNameOf(load, engine::vn::AdvFileType::Texture);
        ASSERT_TRUE(Bundled(bundle)) << bundle;
        EXPECT_TRUE((AssetLoader::Instance()->GetImmediate<engine::Sprite>(
            AssetLoader::Type::ADVResources, load, UtageCustomFile::AssetNameOf(load, engine::vn::AdvFileType::Texture),
            bundle, true)))
            << picture;
    }
    Frames(1);

    // The island itself, built by its manager on those bundles.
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
    auto* manager = engine::GameObject::Create("MapObjManager")->AddComponent<MapObjManager>();
    manager->Init(controller);
    EXPECT_TRUE(manager->map);
    EXPECT_EQ(manager->AllArea.size(), 20u);
    EXPECT_TRUE(manager->clouds);
    int standing = 0, expected = 0;
    for (auto& [id, area] : manager->AllArea) standing += area ? static_cast<int>(area->MapObj.size()) : 0;
    for (auto& r : *rows) expected += MapObjManager::StandsAt(*r, 9);
    EXPECT_EQ(standing, expected);
    EXPECT_GT(standing, 5);

    // A story's engine loads on them too.
    auto* adv = engine::GameObject::Create("ADVCanvas")->AddComponent<ADVManager>();
    adv->Init();
    adv->PlayDirectly("boy_Opening_Story", nullptr, nullptr);
    EXPECT_TRUE(adv->utageObj) << "the story's template";
    ASSERT_NE(adv->Engine(), nullptr);
    adv->ClearAll();
}

}  // namespace
