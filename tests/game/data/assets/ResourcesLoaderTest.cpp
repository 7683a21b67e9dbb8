// The resource loader on the built-in resources: its caches, the scene rule for the cache
// kind, built-in icons and sounds.
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/ui/Image.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "support/HeadlessTest.h"

#include <filesystem>

namespace {

// Runs the resource loader against the built-in resources and checks what it remembers between
// calls: sprites, misses and sounds, each under its path. The loader is a singleton, so its caches
// outlive a test; TearDown empties them before the base class cleans up, and one test calls
// ClearAll itself to show that a remembered miss goes away. The scene test sets the next scene by
// hand and reads the asset kind chosen from it. Failures show up as null results plus a log text,
// which is why an engine::LogCapture is opened around them.
class ResourcesLoaderBuiltIn : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        DataManager::Instance()->Init();
    }
    void TearDown() override {
        ResourcesLoader::ClearAll();
        HeadlessTest::TearDown();
    }
};

TEST_F(ResourcesLoaderBuiltIn, AMissingSpriteIsNotLookedUpAgainUntilClearAll) {
    const std::string extra = tempDir() + "/extra";
    // The extra folder is added to the existing roots, so the built-in resources stay reachable.
    auto roots = engine::Resources::roots();
    roots.push_back(extra);
    engine::Resources::SetRoots(roots);
    engine::LogCapture log;

    // Nothing exists at that path yet, so this first lookup is the one that gets remembered.
    EXPECT_EQ(ResourcesLoader::Instance()->GetSprite("Late/Arrival"), nullptr);
    // The picture turns up afterwards: the remembered miss still answers.
    std::filesystem::create_directories(extra + "/Late");
    ASSERT_TRUE(engine::WriteFileAtomic(extra + "/Late/Arrival.png", engine::Texture::Create(4, 4)->EncodeToPNG()));
    EXPECT_EQ(ResourcesLoader::Instance()->GetSprite("Late/Arrival"), nullptr);
    // The miss is an entry of its own in the map, with a null sprite. A present key therefore does
    // not mean a present picture.
    EXPECT_EQ(ResourcesLoader::Instance()->sprites.count("Late/Arrival"), 1u);

    ResourcesLoader::ClearAll();
    auto sprite = ResourcesLoader::Instance()->GetSprite("Late/Arrival");
    // With the entry gone, the loader searches the roots again and finds the file written above.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ResourcesLoader::Instance()->GetSprite("Late/Arrival"), sprite) << "loaded once per path";
}

TEST_F(ResourcesLoaderBuiltIn, AMissingTemplateGivesNothingTwice) {
    engine::LogCapture log;
    auto* rl = ResourcesLoader::Instance();
    EXPECT_EQ(rl->GetGameObject("UI/NoSuchWindow", nullptr), nullptr);
    // The second call must behave like the first, whatever the first one left behind.
    EXPECT_EQ(rl->GetGameObject("UI/NoSuchWindow", nullptr), nullptr);
    EXPECT_EQ(rl->LoadGameObject("UI/NoSuchWindow", nullptr, AssetLoader::Type::MapResources), nullptr);
    EXPECT_TRUE(log.Contains("ResourcesLoader LoadGameObjectNotChangePos() error : can't find UI/NoSuchWindow"));
}

TEST_F(ResourcesLoaderBuiltIn, UnspecifiedFollowsTheSceneBeingEntered) {
    using T = AssetLoader::Type;
    // The rule reads the scene being entered, so the choice is already right while the old scene
    // is still leaving.
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Puzzle;
    EXPECT_EQ(ResourcesLoader::GetAssetLoaderType(T::Unspecified), T::PuzzleResources);
    // A kind named by the caller passes through unchanged, even with the puzzle scene set.
    EXPECT_EQ(ResourcesLoader::GetAssetLoaderType(T::ADVResources), T::ADVResources);
    // Puzzle is the exception; these three scenes share the map kind.
    for (auto scene : {SceneSwitch::SceneID::Map, SceneSwitch::SceneID::Title, SceneSwitch::SceneID::Loading}) {
        SceneSwitch::Instance()->nextSceneID = scene;
        EXPECT_EQ(ResourcesLoader::GetAssetLoaderType(T::Unspecified), T::MapResources);
    }
    EXPECT_EQ(ResourcesLoader::GetAssetLoaderType(T::Model3d), T::Model3d);
}

TEST_F(ResourcesLoaderBuiltIn, SoundsAreRememberedAndMissingOnesReported) {
    auto* rl = ResourcesLoader::Instance();
    // This overload takes a music number, while the one with the extra bool below picks a sound
    // effect from the local resources.
    auto music = rl->LoadAudioClip(1, AssetLoader::Type::MapResources);  // map_adv_testpro/Sound/BGM/bgm_001
    ASSERT_NE(music, nullptr);
    // Comparing pointers shows that the clip came from the cache and was not loaded twice.
    EXPECT_EQ(rl->LoadAudioClip(1, AssetLoader::Type::MapResources), music);
    auto local = rl->LoadAudioClip(15, true, AssetLoader::Type::MapResources);  // Sound/SE/se_015
    ASSERT_NE(local, nullptr);
    // The key is the full resource name with its padded number, not the number itself.
    EXPECT_EQ(rl->audioClips.count("Sound/SE/se_015"), 1u);

    engine::LogCapture log;
    EXPECT_EQ(rl->LoadAudioClip(987, AssetLoader::Type::MapResources), nullptr);
    EXPECT_TRUE(log.Contains(
        "ResourcesLoader.LoadAudioClip(...) error can't find AudioClip :map_adv_testpro/Sound/BGM/bgm_987, isLocalRes : False"));
}

TEST_F(ResourcesLoaderBuiltIn, BuiltInIconsFromTheObjectRules) {
    auto* rl = ResourcesLoader::Instance();
    auto coin = rl->GetIconSprite(ObjData(ObjKind::KIND_CREDIT, 0, 10));
    ASSERT_NE(coin, nullptr);
    // The icon goes through the same cache as a plain sprite lookup, so both give one object.
    EXPECT_EQ(coin, rl->GetSprite("Images/Icons_ja/UI_Icon01_coin"));

    engine::GameObject* go = engine::GameObject::Create("icon");
    auto* image = go->AddComponent<engine::Image>();
    rl->LoadIconSprite(image, ObjData(ObjKind::KIND_HEART, 0, 1));
    EXPECT_EQ(image->sprite, rl->GetSprite("Images/Icons_ja/UI_Icon02_life"));
    // A kind without an icon clears the target.
    engine::LogCapture log;
    // The image still shows the heart from above, so a null sprite proves that it was cleared and
    // not just left alone.
    rl->LoadIconSprite(image, ObjData(ObjKind::KIND_ITEM, 0, 1));
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(log.Contains("Getting Sprite is misstake!"));
}

}  // namespace
