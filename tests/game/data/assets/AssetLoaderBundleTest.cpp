// The asset loader and the resource loader on bundles loaded on demand from the fake
// server: templates and instances, names, icons per object rule, sounds of the story
// project, dependencies, blanks in bundle names, emptying a cache kind.
#include "AssetFlowSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/LoadABSpriteToImage.h"
#include "game/data/assets/LoadABSpriteToSprite.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterCharacter.h"
#include "game/puzzle_view/PuzzleCatAniOffMode.h"

using namespace asset_test;

namespace {

// These names double as file paths below the served folder and as the values the name table holds,
// so tests compare them directly with lookups and with logged requests.
const std::string kWindow = "assets/resources/ui/banner.prefab.cat_asset.0";
const std::string kIcons = "assets/resources/images/icons_ja.cat_asset.0";
const std::string kCharaIcons = "assets/resources/images/charactericon.cat_asset.0";
const std::string kStoryBgm = "assets/tale_projects/map_adv_testpro/resources/map_adv_testpro/sound/bgm.cat_asset.1";
const std::string kStoryChara =
    "assets/tale_projects/map_adv_testpro/resources/map_adv_testpro/texture/character.cat_asset.1";
// The blank is deliberate: it has to survive the manifest, yet be encoded in the request path.
const std::string kBlank = "assets/resources/images/my pic.png.cat_asset.0";
// The last three form a dependency chain: kShared needs kDeep, and kUser needs both.
const std::string kShared = "assets/resources/images/shared.cat_asset.0";
const std::string kDeep = "assets/resources/images/deep.cat_asset.0";
const std::string kUser = "assets/resources/images/user.png.cat_asset.0";

// 2205 zero samples on one channel at 22050 per second give a tenth of a second of silence. A
// failed create gives an empty string.
std::string Wav() {
    auto clip = engine::AudioClip::Create("t", std::vector<float>(2205, 0.0f), 1, 22050);
    return clip ? clip->bytes() : std::string();
}

// Each test begins with a running server and engine, the manifest loaded and the name table
// filled, but no bundle requested yet. Counts of bundle requests therefore start from zero.
class AssetLoaderBundles : public AssetFlowTest {
protected:
    // The order matters: the base class makes the served folder, the bundles and manifest go into
    // it, and the server starts before the engine because StartEngine writes the server's address
    // into the settings.
    void SetUp() override {
        AssetFlowTest::SetUp();
        // Version and platform folder must match the prefix that BundleRequests strips, here
        // /assets/1.0.0/Android_ja/.
        const std::string folder = served + "/1.0.0/Android_ja";
        std::filesystem::create_directories(folder);
        // The manifest keeps this order, and the duplicate-key test relies on kWindow being its
        // first entry. Dependencies are written as listed, with nothing worked out from other
        // bundles, so kUser has to name kDeep itself although kShared already needs it.
        WriteBundleSet(folder,
                       {
                           {kWindow,
                            {{"assets/resources/ui/banner.prefab",
                              R"({"name": "Banner", "components": [], "children": [{"name": "Label"}]})"}},
                            {}},
                           {kIcons,
                            {{"assets/resources/images/icons_ja/ui_icon01_coin.png", Png(1)},
                             {"assets/resources/images/icons_ja/ui_icon03_cost.png", Png(2)},
                             {"assets/resources/images/icons_ja/ui_icon02_life.png", Png(3)}},
                            {}},
                           {kCharaIcons,
                            {{"assets/resources/images/charactericon/icon_cat_003.png", Png(4)},
                             {"assets/resources/images/charactericon/icon_chara_01.png", Png(5)}},
                            {}},
                           {kStoryBgm,
                            {{"assets/tale_projects/map_adv_testpro/resources/map_adv_testpro/sound/bgm/bgm_012.ogg", Wav()}},
                            {}},
                           {kStoryChara,
                            {{"assets/tale_projects/map_adv_testpro/resources/map_adv_testpro/texture/character/boy.png",
                              Png(10, 3, 3)},
                             {"assets/tale_projects/map_adv_testpro/resources/map_adv_testpro/texture/character/cat001_pic.png",
                              Png(11, 5, 5)}},
                            {}},
                           {kBlank, {{"assets/resources/images/my pic.png", Png(6)}}, {}},
                           {kDeep, {{"assets/resources/images/deep/d.png", Png(7)}}, {}},
                           {kShared, {{"assets/resources/images/shared/s.png", Png(8)}}, {kDeep}},
                           {kUser, {{"assets/resources/images/user.png", Png(9)}}, {kDeep, kShared}},
                       });
        StartServer(served);
        StartEngine();
        // Only the manifest: every bundle loads when first needed.
        AssetBundleProcessor::IsAssetUpdated("1.0.0");
        bool over = false;
        // The routine only advances while frames are stepped, so RunUntil drives it until the
        // callback sets the flag.
        Processor()->StartCoroutine(Processor()->DownloadManifest(false, [&] { over = true; }));
        ASSERT_TRUE(RunUntil([&] { return over; }));
        // The callback only says that the routine ended; the manifest pointer tells whether there
        // is something to build the name table from.
        ASSERT_NE(Processor()->m_OriginalManifest, nullptr);
        // Must follow the download, since the table is derived from the manifest's bundle names.
        AssetLoader::Instance()->InitNameDic();
    }
    // The resource loader lets go of what it holds while the engine is still up; the base class
    // then shuts the engine down.
    void TearDown() override {
        ResourcesLoader::ClearAll();
        AssetFlowTest::TearDown();
    }
    AssetLoader* Loader() { return AssetLoader::Instance(); }
};

// Covers the two kinds of result: a prefab is cached and copied for each caller, while a texture
// is shared. The last argument chooses between the cached template (true) and a new instance
// (false).
TEST_F(AssetLoaderBundles, TemplatesAreCachedOnceAndInstantiatedEachTime) {
    using T = AssetLoader::Type;
    engine::GameObject* a = Loader()->GetImmediate<engine::GameObject>(T::MapResources, "UI/Banner", false);
    // Case and outer blanks differ on purpose: both spellings must reach the same bundle.
    engine::GameObject* b = Loader()->GetImmediate<engine::GameObject>(T::MapResources, " ui/banner ", false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "Banner");
    EXPECT_NE(a->transform()->Find("Label"), nullptr);
    auto& cache = Loader()->cache[T::MapResources];
    // The key is the name as it was asked for, not its normalised form, so two spellings of one
    // prefab make two entries. The comparison below shows that both hold the same template.
    EXPECT_EQ(cache.size(), 2u) << "cached under each name asked for";
    auto prefab = Loader()->GetFromCache<engine::Prefab>(T::MapResources, "UI/Banner", true);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab, Loader()->GetImmediate<engine::Prefab>(T::MapResources, " ui/banner ", true));
    // Another kind has its own cache.
    engine::LogCapture log;
    // GetFromCache only looks and does not load: the banner is cached under MapResources, yet
    // asking under another kind gives null and a log line.
    EXPECT_EQ(Loader()->GetFromCache<engine::Prefab>(T::PuzzleResources, "UI/Banner", true), nullptr);
    EXPECT_TRUE(log.Contains("GetFromCache<T> :  resName'UI/Banner' not in cache'PuzzleResources' !!!"));
    // A picture is handed out itself, the same object each time.
    auto pic = Loader()->GetImmediate<engine::Texture>(T::MapResources, "images/user", true);
    ASSERT_NE(pic, nullptr);
    // The flag differs from the call before, which shows that asking for an instance makes no copy
    // of a texture.
    EXPECT_EQ(pic, Loader()->GetImmediate<engine::Texture>(T::MapResources, "images/user", false));
}

TEST_F(AssetLoaderBundles, EachLoadIsLoggedOnce) {
    using T = AssetLoader::Type;
    Loader()->IsLog = true;
    engine::LogCapture log;
    int handed = 0;
    // Adds one only for a non-null handle, so waiting for the count proves that the load
    // succeeded, not merely that the callback ran.
    auto count = [&](AssetLoader::Handle<engine::Prefab> p) { handed += p != nullptr; };
    Loader()->GetAsyncCoroutine<engine::Prefab>(T::MapResources, "UI/Banner", count, true);
    ASSERT_TRUE(RunUntil([&] { return handed == 1; }));
    EXPECT_EQ(log.Count("LoadAsync<T>"), 1) << log.Text();
    Loader()->GetAsyncCoroutine<engine::Prefab>(T::MapResources, "UI/Banner", count, true);
    ASSERT_TRUE(RunUntil([&] { return handed == 2; }));
    // The capture spans both requests, so the counts are running totals: still one load after the
    // second request, and one cache hit.
    EXPECT_EQ(log.Count("LoadAsync<T>"), 1) << "the second comes from the cache";
    EXPECT_EQ(log.Count("GetFromCache"), 1) << log.Text();
}

// Both components look up the same name, and must end up with one shared sprite object rather than
// two sprites over the same picture.
TEST_F(AssetLoaderBundles, TemplatePicturesTakeTheirBundleSprite) {
    auto* go = engine::GameObject::Create("pics");
    auto* image = go->AddComponent<engine::Image>();
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* toImage = go->AddComponent<LoadABSpriteToImage>();
    auto* toSprite = go->AddComponent<LoadABSpriteToSprite>();
    toImage->image = image;
    toSprite->image = renderer;
    toImage->abSpriteName = toSprite->abSpriteName = "images/user";
    // The target and the name have to be set before Awake, which uses them. No frame is stepped,
    // so the sprite must be in place when Awake returns.
    toImage->Awake();
    toSprite->Awake();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite, renderer->sprite);
}

// Walks through the separate ways to miss: a name absent from the name table, an asset absent from
// an existing bundle, a bundle absent from the manifest, and a kind that is not specified. Each
// gives null instead of failing hard.
TEST_F(AssetLoaderBundles, UnknownNamesAndAssetsGiveNothing) {
    using T = AssetLoader::Type;
    engine::LogCapture log;
    EXPECT_EQ(Loader()->GetImmediate<engine::Texture>(T::MapResources, "images/nothing", true), nullptr);
    EXPECT_TRUE(log.Contains("AssetLoader -> resName : images/nothing not exist in nameDic ...."));
    // This overload is given the asset and the bundle directly, so the miss is reported against
    // the bundle and not against the name table.
    EXPECT_EQ(Loader()->GetImmediate<engine::Texture>(T::MapResources, "x", "no.png", kIcons, true), nullptr);
    EXPECT_TRUE(log.Contains("AssetLoader : can't find asset 'no.png', in bundle '" + kIcons + "'"));
    EXPECT_EQ(Loader()->GetImmediate<engine::Texture>(T::MapResources, "y", "a.png", "unlisted.cat_asset.0", true),
              nullptr);
    EXPECT_TRUE(log.Contains("assetbundle name:unlisted.cat_asset.0 not exists !!!"));
    // A cached null would make a later request look answered; with no entry left behind, it starts
    // afresh.
    EXPECT_TRUE(Loader()->cache[T::MapResources].empty()) << "failures are not cached";
    // The same name loads under MapResources in other tests, so here only the kind can be the
    // reason for the null.
    EXPECT_EQ(Loader()->GetImmediate<engine::Texture>(T::Unspecified, "images/user", true), nullptr);
}

// banner.prefab and banner.json both shorten to the key ui/banner, because the extension is
// dropped. The entry that comes first in the manifest wins, and the later one is logged.
TEST_F(AssetLoaderBundles, DuplicateKeysKeepTheFirstBundle) {
    // Works on a copy and then swaps the pointer, so the manifest loaded in SetUp is not changed
    // in place.
    auto manifest = *Processor()->m_OriginalManifest;
    manifest.metas.push_back(manifest.metas[0]);
    manifest.metas.back().bundleName = "assets/resources/ui/banner.json.cat_asset.0";
    Processor()->m_OriginalManifest = std::make_shared<Quarn::AssetBundleOriginalDLManifest>(manifest);
    // SetUp has already filled the table. Without the clear, the old ui/banner entry could cause
    // the logged clash, and the test would say nothing about the order of the two metas.
    Loader()->nameDic.clear();
    engine::LogCapture log;
    Loader()->InitNameDic();
    EXPECT_EQ(Loader()->nameDic["ui/banner"], kWindow);
    EXPECT_TRUE(log.Contains("same key already exists in the dictionary !! :ui/banner"));
}

TEST_F(AssetLoaderBundles, DependenciesLoadFirstAndOnce) {
    ASSERT_TRUE(Processor()->LoadAssetBundleSync(kUser));
    EXPECT_TRUE(Processor()->IsBundleLoaded(kDeep));
    EXPECT_TRUE(Processor()->IsBundleLoaded(kShared));
    std::vector<std::string> order = BundleRequests("1.0.0");
    // The server's log gives the fetch order. kDeep is needed by both kUser and kShared but
    // appears once, ahead of the bundles that need it.
    EXPECT_EQ(order, (std::vector<std::string>{kDeep, kShared, kUser}));
    EXPECT_TRUE(Processor()->LoadAssetBundleSync(kUser));
    // Loading a bundle that is already loaded succeeds without another request, so the total stays
    // at three.
    EXPECT_EQ(BundleRequests("1.0.0").size(), 3u);
}

TEST_F(AssetLoaderBundles, ABlankInABundleNameIsPercentEncoded) {
    engine::LogCapture log;
    auto pic = Loader()->GetImmediate<engine::Texture>(AssetLoader::Type::MapResources, "Images/My Pic", true);
    ASSERT_NE(pic, nullptr);
    // Matches only a logged path that contains %20, so it checks the form in which the request was
    // sent, while the lookup above used a plain blank.
    auto log2 = server->RequestsTo("/assets/1.0.0/Android_ja/assets/resources/images/my%20pic.png.cat_asset.0");
    EXPECT_EQ(log2.size(), 1u);
    EXPECT_TRUE(log.Contains("AssetBundleName Replace:"));
}

TEST_F(AssetLoaderBundles, IconsFollowTheObjectRulesAndIgnoreAGoneTarget) {
    struct Case {
        ObjData data;
        const char* cacheKey;
    };
    // Go by the pairs, not the words: KIND_CREDIT takes the coin picture and KIND_COIN the cost
    // picture. For KIND_CHARACTER the id is padded to three digits, so 3 gives icon_cat_003. These
    // cache keys keep the .png and start after assets/resources/.
    const Case cases[] = {
        {ObjData(ObjKind::KIND_CREDIT, 0, 5), "images/icons_ja/ui_icon01_coin.png"},
        {ObjData(ObjKind::KIND_COIN, 0, 5), "images/icons_ja/ui_icon03_cost.png"},
        {ObjData(ObjKind::KIND_HEART_RQUEST, 0, 1), "images/icons_ja/ui_icon02_life.png"},
        {ObjData(ObjKind::KIND_CHARACTER, 3, 1), "images/charactericon/icon_cat_003.png"},
    };
    auto* rl = ResourcesLoader::Instance();
    for (const auto& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("icon");
        auto* image = go->AddComponent<engine::Image>();
        rl->LoadIconSprite(image, c.data);
        // Holds even when the bundle is already loaded, as it is for the second and third case,
        // which share kIcons with the first.
        EXPECT_EQ(image->sprite, nullptr) << "set on a later frame";
        Frames(2);
        ASSERT_NE(image->sprite, nullptr) << c.cacheKey;
        EXPECT_EQ(Loader()->cache[AssetLoader::Type::MapResources].count(c.cacheKey), 1u) << c.cacheKey;
    }
    engine::GameObject* go = engine::GameObject::Create("hero");
    auto* hero = go->AddComponent<engine::Image>();
    rl->LoadCharaIconSprite(hero, SexType::boy);
    Frames(2);
    EXPECT_NE(hero->sprite, nullptr);

    // The target goes before its sprite arrives: nothing is touched.
    engine::GameObject* gone = engine::GameObject::Create("gone");
    auto* target = gone->AddComponent<engine::Image>();
    rl->LoadIconSprite(target, ObjData(ObjKind::KIND_CHARACTER, 3, 1));
    // Destroyed before any frame is stepped, so the request is still pending when its target goes.
    // The frames that follow would reach a dead image if the loader did not check for it.
    engine::Object::Destroy(gone);
    Frames(3);
    // The entry comes from the character case above; losing the target must not remove it.
    EXPECT_EQ(Loader()->cache[AssetLoader::Type::MapResources].count("images/charactericon/icon_cat_003.png"), 1u);
}

TEST_F(AssetLoaderBundles, StoryMusicComesFromItsBundleAndIsRemembered) {
    auto* rl = ResourcesLoader::Instance();
    // The number is padded to three digits: 12 asks for bgm_012 in the story's music bundle.
    auto clip = rl->LoadAudioClip(12, AssetLoader::Type::ADVResources);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(rl->LoadAudioClip(12, AssetLoader::Type::ADVResources), clip);
    // Unlike the icon keys, this one is the full asset path without its extension.
    EXPECT_EQ(Loader()->cache[AssetLoader::Type::ADVResources].count(
                  "assets/tale_projects/map_adv_testpro/resources/map_adv_testpro/sound/bgm/bgm_012"),
              1u);
    engine::LogCapture log;
    EXPECT_EQ(rl->LoadAudioClip(10, true, AssetLoader::Type::ADVResources) != nullptr, true) << "built-in effect";
    // With false, the effect is looked for in the story's own sound/se bundle. The set has none,
    // so the result is null and the log names the bundle that was tried.
    EXPECT_EQ(rl->LoadAudioClip(40, false, AssetLoader::Type::ADVResources), nullptr);
    EXPECT_TRUE(log.Contains("assetbundle name:" + ResourcesLoader::ADVResourceFolder() +
                             "sound/se.cat_asset.1 not exists !!!"));
}

// The puzzle cat's still pictures lie in the story's own character folder: one bundle, one
// name-table key.
TEST_F(AssetLoaderBundles, TheStillPictureComesFromTheStoryCharacterBundle) {
    // The key is the part of the bundle name after resources/, without the .cat_asset.1 ending.
    EXPECT_EQ(Loader()->nameDic["map_adv_testpro/texture/character"], kStoryChara);
    auto* rl = ResourcesLoader::Instance();
    auto still = rl->LoadSprite(PuzzleCatAniOffMode::FullPath("cat001_pic"), PuzzleCatAniOffMode::localPath,
                                AssetLoader::Type::PuzzleResources);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(still->texture, nullptr);
    // The two pictures differ in size so that a mix-up shows: boy.png is 3 x 3 and cat001_pic.png
    // is 5 x 5.
    EXPECT_EQ(still->texture->width(), 5) << "the still picture, not the story's boy";
    auto boy = rl->LoadSprite(ResourcesLoader::ADVResourceFolder() + "texture/character/boy",
                              "map_adv_testpro/texture/character", AssetLoader::Type::ADVResources);
    ASSERT_NE(boy, nullptr);
    // The two loads use different kinds, and so different caches, but the bundle behind them is
    // shared: one request in all.
    EXPECT_EQ(BundleRequests("1.0.0"), (std::vector<std::string>{kStoryChara})) << "fetched once";
}

// Clearing a kind drops its cache entries and unloads the bundle from memory, but the bundle still
// counts as existing and can be loaded again.
TEST_F(AssetLoaderBundles, EmptyingAKindUnloadsTheBundlesBehindIt) {
    using T = AssetLoader::Type;
    auto pic = Loader()->GetImmediate<engine::Texture>(T::PuzzleResources, "images/user", true);
    ASSERT_NE(pic, nullptr);
    ASSERT_TRUE(Processor()->IsBundleLoaded(kUser));
    Loader()->ClearResources(T::PuzzleResources);
    EXPECT_TRUE(Loader()->cache[T::PuzzleResources].empty());
    EXPECT_FALSE(Processor()->IsBundleLoaded(kUser));
    EXPECT_TRUE(Processor()->IsAssetBundleExist(kUser));
    // The handle was taken before the clear, and 2 is the default width of Png, so the picture's
    // data outlives its bundle.
    EXPECT_EQ(pic->width(), 2) << "objects already handed out stay usable";
    // Loading again comes from the download cache, not the server.
    EXPECT_NE(Loader()->GetImmediate<engine::Texture>(T::PuzzleResources, "images/user", true), nullptr);
    // Counts requests over the whole test, so one means that the load after the clear added none.
    EXPECT_EQ(server->RequestsTo("/assets/1.0.0/Android_ja/" + kUser).size(), 1u);
}

}  // namespace
