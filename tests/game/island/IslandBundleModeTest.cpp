// The island with the packed game bundles downloaded from the fake server like any bundle:
// the base map, every map object of the master table and the cloud layer, the characters,
// the effects and the story's pictures come out of the bundles the island's loaders name
// (not from the application's own copies), and the island and a story stand on them. The
// opening story's pictures are read while the rest of the first download still comes. The
// puzzle's partner cat is drawn from its bundles, animated and as the still picture.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/chara2d/CharaModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoSystem.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/net/LocalData.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/Helper.h"
#include "game/island/ADVManager.h"
#include "game/island/Area.h"
#include "game/island/CharaManager.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/island/dress/Live2DDressedParam.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
#include "game/island/UtageCustomFile.h"
#include "game/puzzle_view/PuzzleCatAniOffMode.h"
#include "tests/game/data/assets/AssetFlowSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    // Pixels of the cat's render texture that something was drawn on, one in ten each way
    // (1600 of a 400 x 400 texture).
    static int DrawnInCatTexture() {
        auto rt = engine::Resources::Load<engine::RenderTexture>("RenderTextures/Live2DTex_puzzle");
        int drawn = 0;
        for (int y = 0; rt && y < rt->height(); y += 10)
            for (int x = 0; x < rt->width(); x += 10) drawn += rt->ReadPixel(x, y).a > 0.5f;
        return drawn;
    }
};

// Counts the errors logged while it lives.
class ErrorCount {
public:
    ErrorCount() {
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~ErrorCount() { engine::Log::RemoveSink(id_); }
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;
    std::vector<std::string> lines;

private:
    int id_ = 0;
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

    // Every cat model template (plain, costume and cut-in) by the name the character display
    // asks the loader for, each from a bundle of its own.
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMORA_RESOURCE_DIR) + "/Chara2D/Prefabs")) {
        if (entry.path().extension() != ".prefab") continue;
        const std::string res = "chara2d/prefabs/" + Lower(entry.path().stem().string());
        EXPECT_TRUE(Bundled("assets/resources/" + res + ".prefab" + tag)) << res;
        engine::GameObject* go =
            AssetLoader::Instance()->GetImmediate<engine::GameObject>(AssetLoader::Type::Live2DResources, res, false);
        ASSERT_TRUE(go) << res;
        EXPECT_TRUE(go->GetComponent<engine::chara2d::CharaModel>() && go->GetComponent<Live2DDressedParam>()) << res;
        engine::Object::Destroy(go);
        ++models;
    }
    EXPECT_GE(models, 40);
    AssetLoader::Instance()->ClearResources(AssetLoader::Type::Live2DResources);

    // The partner cat beside the board, in its costume, drawn into the puzzle's render
    // texture: the animated model, and the still picture when the animation is off (as it
    // is for every player from the title on). Nothing is missing from the bundles.
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Puzzle;
    auto cat = std::make_shared<CharacterList>();
    cat->master_id = 3;
    cat->status = 1;
    cat->costume_id = 21;  // the costume with model number 1
    dm->SetDataList<CharacterList>({cat});
    for (bool aniOff : {false, true}) {
        SCOPED_TRACE(aniOff ? "animation off" : "animated");
        LocalData::SetIsAniOffMode_Puzzle(aniOff);
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("UI/PuzzleCat/PuzzleCatDisplay"), nullptr, false);
        ASSERT_TRUE(go);
        auto* display = go->GetComponent<Live2DCharaManager>();
        ASSERT_TRUE(display);
        display->Init();
        ErrorCount errors;
        display->PlayAni(Live2DCharaManager::Ani_Cat_Idle, std::string("3"), 0.1f);
        ASSERT_TRUE(display->Model());
        EXPECT_TRUE(AssetLoader::Instance()->GetFromCache<engine::Prefab>(AssetLoader::Type::Live2DResources,
                                                                          "chara2d/prefabs/cat_003_01", true))
            << "the costume's model, from its bundle";
        auto* still = go->GetComponent<PuzzleCatAniOffMode>();
        ASSERT_TRUE(still);
        if (aniOff) {
            ASSERT_TRUE(still->Picture());
            EXPECT_TRUE(still->Picture()->sprite) << "the costume's still picture, from its bundle";
            EXPECT_FALSE(display->IsHide());
        } else {
            EXPECT_FALSE(still->Picture()) << "the still picture is for the animation-off mode only";
        }
        Frames(3);
        engine::VideoSystem::RequestCapture();
        Frames(1);
        EXPECT_GT(DrawnInCatTexture(), 200) << "the cat covers an eighth or more of its render texture";
        // The cut-in's model comes from its bundle too.
        display->PlayAni("cat cutin", std::string("103"), 0.1f);
        EXPECT_TRUE(display->Model());
        EXPECT_TRUE(AssetLoader::Instance()->GetFromCache<engine::Prefab>(AssetLoader::Type::Live2DResources,
                                                                          "chara2d/prefabs/cat_003_cutin_01", true));
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        engine::Object::DestroyImmediate(go);
        AssetLoader::Instance()->ClearResources(AssetLoader::Type::Live2DResources);
    }
    LocalData::SetIsAniOffMode_Puzzle(false);
}

}  // namespace
