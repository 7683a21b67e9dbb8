// Stage files from the packed game bundles: downloaded from the fake server like any
// bundle, the stage loader reads them from the stage-file bundle, byte for byte the files
// of the built-in resources.
#include "engine/storage/Files.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"
#include "tests/game/data/assets/AssetFlowSupport.h"

#include <gtest/gtest.h>

using namespace asset_test;

namespace {

class StageBundleTest : public AssetFlowTest {};

}  // namespace

TEST_F(StageBundleTest, StagesAreReadFromThePackedStageBundle) {
    StartServer(LUMORA_GAME_BUNDLES_DIR);
    StartEngine();
    AssetBundleProcessor::IsAssetUpdated(LUMORA_GAME_BUNDLE_VERSION);
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60));
    ASSERT_TRUE(DataManager::Instance()->UseAssetBundle());
    // A main, a hard-mode, an event and a feature stage.
    for (int id : {1, 40, 201, 31000001, 917}) {
        const std::string name = "stage_" + std::to_string(id);
        bool found = false;
        const std::string fromBundle = StageFileLoader::LoadTextAssetFromAB(name, found);
        ASSERT_TRUE(found) << name;
        auto builtIn = engine::ReadFile(std::string(LUMORA_RESOURCE_DIR) + "/PuzzleStageFiles/" + name + ".txt");
        ASSERT_TRUE(builtIn) << name;
        EXPECT_EQ(fromBundle, *builtIn) << name;
        // The loader's own path takes the bundle in this asset mode.
        Helper::SetRandomSeed(1);
        auto data = StageFileLoader::LoadFromFile(id);
        ASSERT_TRUE(data) << name;
        EXPECT_EQ(data->ClearMission.MoveCount, StageFileLoader::LoadFromText(*builtIn, name, id)->ClearMission.MoveCount)
            << name;
    }
    bool found = true;
    StageFileLoader::LoadTextAssetFromAB("stage_123456", found);
    EXPECT_FALSE(found);
}
