// The effect pool's pre-loads from the effect bundle: a template that has to be read
// costs a frame, one already at hand (in the loader's cache, or loaded by the bundle
// before the last scene's tear-down emptied that cache) costs none.
#include "game/framework/fx/EffectManager.h"

#include "engine/core/GameObject.h"
#include "tests/game/data/assets/AssetFlowSupport.h"

#include <gtest/gtest.h>

using namespace asset_test;
using Name = EffectManager::Name;
using Type = AssetLoader::Type;

namespace {

const std::string kEffects = "assets/resources/effect.cat_asset.0";

std::string TemplateJson(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": []})";
}

class EffectPreloadTest : public AssetFlowTest {
protected:
    void SetUp() override {
        AssetFlowTest::SetUp();
        const std::string folder = served + "/1.0.0/Android_ja";
        std::filesystem::create_directories(folder);
        TestBundle effects{kEffects, {}, {}};
        for (const char* n : {"HitEffect", "ClearLogo", "SkillCutin_Cat_1", "SkillCutin_Cat_2"})
            effects.assets[std::string("assets/resources/effect/") + n + ".prefab"] = TemplateJson(n);
        WriteBundleSet(folder, {effects});
        StartServer(served);
        StartEngine();
        AssetBundleProcessor::IsAssetUpdated("1.0.0");
        bool over = false;
        AssetBundleProcessor* p = AssetBundleProcessor::Instance();
        p->StartCoroutine(p->DownloadManifest(false, [&] { over = true; }));
        ASSERT_TRUE(RunUntil([&] { return over; }));
        AssetLoader::Instance()->InitNameDic();
        ASSERT_TRUE(DataManager::Instance()->UseAssetBundle());
        manager = NewManager();
    }

    // A scene's pool, configured with rows whose templates carry the effects' names.
    static EffectManager* NewManager() {
        auto* m = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        for (auto [name, text] : {std::pair{Name::HitEffect, "HitEffect"}, std::pair{Name::ClearLogo, "ClearLogo"},
                                  std::pair{Name::SkillCutin_Cat_1, "SkillCutin_Cat_1"},
                                  std::pair{Name::SkillCutin_Cat_2, "SkillCutin_Cat_2"}}) {
            EffectPrefabData row;
            row.Name = name;
            row.Prefab = engine::Prefab::FromJson(engine::Json::parse(TemplateJson(text)));
            row.LiveTime = 1;
            m->EffectPrefabs.push_back(std::move(row));
        }
        m->Init();
        return m;
    }

    // Frames the pre-load takes to end (0: it ended within the call).
    int FramesOf(engine::Routine preload) {
        engine::RoutineHandle h = manager->StartCoroutine(std::move(preload));
        int frames = 0;
        while (h && !h->IsFinished() && frames < 100) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    static size_t Cached(Type t) { return AssetLoader::Instance()->cache[t].size(); }

    EffectManager* manager = nullptr;
};

TEST_F(EffectPreloadTest, OnlyTemplatesThatAreReadCostAFrame) {
    // The first island start after the download: every template is read, one a frame.
    EXPECT_EQ(FramesOf(manager->PrepareCache_LoadFromAB_Map()), 4);
    EXPECT_EQ(Cached(Type::MapResources), 4u);
    EXPECT_NE(manager->PlayAndGet(Name::HitEffect, {}), nullptr) << "played from the map cache";

    // The same scene again: all in the map cache.
    EXPECT_EQ(FramesOf(manager->PrepareCache_LoadFromAB_Map()), 0);

    // The island's tear-down empties the map cache, not the bundle: the puzzle's pre-load
    // and the island's after it find everything loaded.
    AssetLoader::Instance()->ClearResources(Type::MapResources);
    ASSERT_EQ(Cached(Type::MapResources), 0u);
    EXPECT_EQ(FramesOf(manager->PrepareCache_LoadFromAB_Puzzle(2)), 0);
    EXPECT_EQ(Cached(Type::PuzzleResources), 3u) << "of the cut-ins only the partner's";
    AssetLoader::Instance()->ClearResources(Type::PuzzleResources);
    EXPECT_EQ(FramesOf(manager->PrepareCache_LoadFromAB_Map()), 0);
    EXPECT_EQ(Cached(Type::MapResources), 4u) << "the cache is filled all the same";

    // A bundle opened anew has nothing loaded: a frame per template once more, and only
    // for those not yet read since.
    AssetLoader::Instance()->ClearResources(Type::MapResources);
    AssetBundleProcessor::Instance()->UnloadAssetBundle(kEffects);
    AssetLoader::Instance()->GetImmediateSec<engine::Prefab>(Type::ADVResources, "effect/ClearLogo", "ClearLogo",
                                                           EffectManager::EFFECT_FOLDER, true);
    EXPECT_EQ(FramesOf(manager->PrepareCache_LoadFromAB_Map()), 3);
    EXPECT_EQ(Cached(Type::MapResources), 4u);
}

}  // namespace
