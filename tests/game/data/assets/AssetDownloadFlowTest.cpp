// The loading scene's download against the fake server: the size prompt, the pass with
// its progress, the stored version, the name table and the master tables from their
// bundle; what a second start and a new version fetch; a server that goes away.
#include "AssetFlowSupport.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/Prefs.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCopyright.h"
#include "game/data/master/MasterStage.h"
#include "game/data/master/MasterTask.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/framework/boot/SceneSwitch.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <numeric>

using namespace asset_test;

namespace {

// Bundle names are the asset's path plus ".cat_asset.0". SmallSet relies on that suffix being 12
// characters long, so a name with another ending length would give a wrong asset path.
constexpr const char* kOrdinary[] = {"assets/resources/images/a.png.cat_asset.0", "assets/resources/images/b.png.cat_asset.0",
                                     "assets/resources/images/c.png.cat_asset.0"};

// The master bundle and a handful of picture bundles, one of them for the first download.
std::vector<TestBundle> SmallSet(int changed = 0) {
    std::vector<TestBundle> set = {MasterBundle()};
    int i = 0;
    for (const char* name : kOrdinary) {
        // Cutting 12 characters turns "assets/resources/images/a.png.cat_asset.0" into
        // "assets/resources/images/a.png".
        std::string file = std::string(name).substr(0, std::string(name).size() - 12);
        // The pictures get the values 10, 11 and 12. A non-zero changed touches just the second
        // one: with 50 it becomes 10 + 1 + 50 = 61, while the others keep their content and so
        // their hash.
        set.push_back({name, {{file, Png(10 + i + (i == 1 ? changed : 0))}}, {}});
        ++i;
    }
    // This name ends in 1 where the others end in 0; the two order tests below check where such a
    // bundle lands in the download. It is put last here so that a move to the front shows.
    set.push_back({"assets/resources/images/opening.png.cat_asset.1",
                   {{"assets/resources/images/opening.png", Png(200)}}, {}});
    return set;
}

// Adds up the byte sizes that WriteBundleSet returned by bundle name; an empty map gives 0.
int Total(const std::map<std::string, int>& sizes) {
    int sum = 0;
    for (const auto& [n, s] : sizes) sum += s;
    return sum;
}

class AssetDownloadFlow : public AssetFlowTest {};

TEST_F(AssetDownloadFlow, PackedGameBundlesDownloadOnceAndLoadTheMasterTables) {
    const std::string version = LUMORA_GAME_BUNDLE_VERSION;
    StartServer(LUMORA_GAME_BUNDLES_DIR);
    StartEngine();
    auto manifestText = engine::ReadFile(std::string(LUMORA_GAME_BUNDLES_DIR) + "/" + version + "/Android_ja/original_dl.manifest");
    ASSERT_TRUE(manifestText);
    auto manifest = nlohmann::json::parse(*manifestText);
    std::int64_t bytes = 0;
    // The expected prompt is worked out from the served manifest itself, so the test holds when
    // the packed bundles change. The sum is 64-bit because it runs over the whole set.
    for (const auto& m : manifest["metas"]) bytes += m["byteSize"].get<std::int64_t>();

    EXPECT_TRUE(AssetBundleProcessor::IsAssetUpdated(version));  // the server's answer announces it
    EXPECT_EQ(AssetBundleProcessor::AssetBundleVersion(), "0.0.1");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, "ダウンロードサイズ");
    // Sizes are shown in decimal megabytes: bytes divided by 1e6, not by 1024 squared.
    EXPECT_EQ(prompts[0].text, AssetLoader::SizeText(static_cast<float>(bytes / 1e6)));
    // The status line is written while the size is worked out ("計算中.." once the
    // manifest is in; that and the sum usually fall in one frame).
    EXPECT_FALSE(statusTexts.empty());
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60));

    EXPECT_TRUE(sliderShown);
    ASSERT_FALSE(percents.empty());
    // Progress may stand still but must not go back. The last percentage reported stays under 100,
    // while DLProgress ends at exactly 1.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_LT(percents.back(), 100.0f);
    EXPECT_EQ(AssetLoader::Instance()->DLProgress, 1.0f);
    EXPECT_EQ(engine::Prefs::GetString("bundle_version"), version);
    // One request per manifest entry: nothing was skipped and nothing was fetched twice.
    EXPECT_EQ(BundleRequests(version).size(), manifest["metas"].size());

    AssetLoader* loader = AssetLoader::Instance();
    // The name table maps a short name, without "assets/resources/" and the ".cat_asset.0" ending,
    // to the full bundle name.
    EXPECT_EQ(loader->nameDic["images/icons_ja"], "assets/resources/images/icons_ja.cat_asset.0");
    EXPECT_EQ(loader->nameDic["gamemasterdata_ja"], "assets/resources/gamemasterdata_ja.cat_asset.0");
    DataManager* dm = DataManager::Instance();
    EXPECT_TRUE(dm->isLoadedMasterData);
    EXPECT_NE(dm->Config(), nullptr);
    // Table texts are cached under the lower-case table name plus ".bytes", so a lookup with the
    // name as spelled in the list would miss.
    for (const auto& t : DataManager::GetMasterDataList())
        EXPECT_TRUE(loader->cache[AssetLoader::Type::CommonResources].count(asset_test::Lower(std::string(t.name)) + ".bytes"))
            << t.name;
    ASSERT_NE(dm->GetDataList<MasterCharacter>(), nullptr);
    EXPECT_FALSE(dm->GetDataList<MasterCharacter>()->empty());
    EXPECT_FALSE(dm->GetDataList<MasterStage>()->empty());

    // A second start: nothing to fetch, no prompt, the tables load from the cache.
    Restart();
    // The version stored by the first pass must survive the restart, as the second start is judged
    // against it.
    EXPECT_EQ(AssetBundleProcessor::AssetBundleVersion(), version);
    AssetBundleProcessor::IsAssetUpdated(version);
    finished = StartDownload();
    ASSERT_TRUE(RunUntil([&] { return *finished; }, 60));
    EXPECT_TRUE(prompts.empty());
    // The server's request record spans both starts, so an unchanged count means the second one
    // fetched no bundle.
    EXPECT_EQ(BundleRequests(version).size(), manifest["metas"].size()) << "nothing was fetched again";
    EXPECT_TRUE(DataManager::Instance()->isLoadedMasterData);
}

TEST_F(AssetDownloadFlow, ANewVersionFetchesOnlyTheChangedBundle) {
    std::filesystem::create_directories(served + "/1.0.0/Android_ja");
    std::filesystem::create_directories(served + "/1.0.1/Android_ja");
    // Both versions are built from the same five bundles and differ in b.png alone. v0 and v1 map
    // each bundle name to its size in bytes.
    auto v0 = WriteBundleSet(served + "/1.0.0/Android_ja", SmallSet());
    auto v1 = WriteBundleSet(served + "/1.0.1/Android_ja", SmallSet(/*changed=*/50));
    StartServer(served);
    assetMode = "Server_AssetBundle_CheckVer";
    StartEngine();

    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    // With nothing cached yet, the prompt has to show the size of the whole set.
    EXPECT_EQ(prompts[0].text, AssetLoader::SizeText(static_cast<float>(Total(v0) / 1e6)));
    ASSERT_TRUE(RunUntil([&] { return *finished; }));
    EXPECT_EQ(BundleRequests("1.0.0").size(), v0.size());
    EXPECT_EQ(AssetBundleProcessor::AssetBundleVersion(), "1.0.0");

    // The same version again: no prompt, no pass, and the finishing steps still run.
    Restart();
    // The announced version equals the stored one, so there is nothing to update. StartDownload
    // must still finish, since the master tables are loaded on that path.
    EXPECT_FALSE(AssetBundleProcessor::IsAssetUpdated("1.0.0"));
    finished = StartDownload();
    ASSERT_TRUE(RunUntil([&] { return *finished; }));
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(percents.empty());
    EXPECT_TRUE(DataManager::Instance()->isLoadedMasterData);

    // The server announces 1.0.1, where one picture changed.
    Restart();
    EXPECT_TRUE(AssetBundleProcessor::IsAssetUpdated("1.0.1"));
    finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    // Four of the five bundles are cached with unchanged hashes, so the prompt counts b.png's
    // bundle alone, at its new size.
    EXPECT_EQ(prompts[0].text, AssetLoader::SizeText(static_cast<float>(v1[kOrdinary[1]] / 1e6)));
    ASSERT_TRUE(RunUntil([&] { return *finished; }));
    // Comparing the whole list also rules out a second request for the same bundle.
    EXPECT_EQ(BundleRequests("1.0.1"), std::vector<std::string>{kOrdinary[1]});
    EXPECT_EQ(AssetBundleProcessor::AssetBundleVersion(), "1.0.1");
    auto pic = AssetLoader::Instance()->GetImmediate<engine::Texture>(AssetLoader::Type::MapResources, "Images/B", true);
    ASSERT_NE(pic, nullptr);
    // The red value tells the versions apart: 61 is the new picture (10 + 1 + 50), 11 would be the
    // old one. The lookup by "Images/B" also shows that case doesn't matter.
    EXPECT_NEAR(pic->GetPixel(0, 0).r * 255.0f, 61.0f, 0.6f) << "the new version's picture";
}

TEST_F(AssetDownloadFlow, ServerGoneMidDownloadShowsTheErrorAndKeepsTheVersion) {
    std::filesystem::create_directories(served + "/1.0.0/Android_ja");
    std::vector<TestBundle> set;
    // Ten bundles leave enough of the pass to interrupt after the second one. There is no master
    // bundle, as the pass isn't meant to get as far as the tables.
    for (int i = 0; i < 10; ++i) {
        std::string file = "assets/resources/images/p" + std::to_string(i) + ".png";
        set.push_back({file + ".cat_asset.0", {{file, Png(i)}}, {}});
    }
    auto sizes = WriteBundleSet(served + "/1.0.0/Android_ja", set);
    StartServer(served);
    StartEngine();
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Loading;

    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    // Counts the bundles that are really there: entries can be null, and before the map exists the
    // count is 0.
    auto loaded = [] {
        int n = 0;
        if (auto* b = Processor()->m_Bundles.get())
            for (auto& [name, bundle] : *b) n += bundle != nullptr;
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return loaded() >= 2; }));
    // Stopping after two loaded bundles puts the failure in the middle of the pass, with some
    // bundles cached and others still to come.
    server->Stop();
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0].title, "通信エラー");
    EXPECT_EQ(dialogs[0].text, "通信状況が悪いため 中断してタイトルに戻ります");
    dialogs[0].close();
    // The extra frames give any further failing request time to open a second dialog, which must
    // not happen.
    Frames(30);
    EXPECT_EQ(dialogs.size(), 1u) << "one dialog";
    EXPECT_FALSE(*finished);
    EXPECT_EQ(SceneSwitch::Instance()->nextSceneID, SceneSwitch::SceneID::Title);
    EXPECT_EQ(AssetBundleProcessor::AssetBundleVersion(), "0.0.1") << "a failed pass keeps the old version";

    int cached = 0, missing = 0;
    for (const auto& b : set) {
        auto meta = Processor()->m_OriginalManifest->FindMeta(b.name);
        // A bundle counts as cached under its name together with the manifest's hash, so an older
        // copy of the same name would count as missing. The bytes of the missing ones are summed
        // for the size check below.
        if (engine::Caching::IsVersionCached(b.name, meta->GenerateHash())) cached += 1;
        else missing += sizes[b.name];
    }
    // The server went after the second bundle; one more may have been on its way.
    EXPECT_GE(cached, 2);
    // If all ten were cached, the stop came too late and the size check below would prove nothing.
    EXPECT_LT(cached, 10);

    // Next time only what is missing counts.
    StartServer(served);
    // The start value -1 can't be a real size, so it shows up if the callback isn't called.
    float size = -1;
    auto calc = Processor()->CalculateDownloadSize([&](float mb) { size = mb; });
    ASSERT_TRUE(RunUntil([&] { return calc->IsDone(); }));
    // The finished bundles of the broken pass are kept: the new size is the sum of those missing
    // from the cache.
    EXPECT_FLOAT_EQ(size, static_cast<float>(missing / 1e6));
}

TEST_F(AssetDownloadFlow, FirstDownloadBundlesComeFirstOnAFirstStart) {
    std::filesystem::create_directories(served + "/1.0.0/Android_ja");
    WriteBundleSet(served + "/1.0.0/Android_ja", SmallSet());
    StartServer(served);
    StartEngine();
    auto status = std::make_shared<TutorialStatusData>();
    // This list is what differs from the next test, which uses the same bundles with {6} and
    // expects another order.
    status->status = {1, 2, 3};
    DataManager::Instance()->SetData<TutorialStatusData>(status);

    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return *finished; }));
    auto order = BundleRequests("1.0.0");
    // Five requests: the master bundle, the three ordinary pictures and opening.png.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "assets/resources/images/opening.png.cat_asset.1");
    // Behind the bundle moved to the front the others follow in their usual order, in which the
    // master bundle comes first.
    EXPECT_EQ(order[1], "assets/resources/gamemasterdata_ja.cat_asset.0");
}

TEST_F(AssetDownloadFlow, AfterTheFirstTutorialTheManifestOrderStays) {
    std::filesystem::create_directories(served + "/1.0.0/Android_ja");
    WriteBundleSet(served + "/1.0.0/Android_ja", SmallSet());
    StartServer(served);
    StartEngine();
    auto status = std::make_shared<TutorialStatusData>();
    // With 6 in the list nothing is moved forward, so opening.png stays last, where SmallSet put
    // it.
    status->status = {6};
    DataManager::Instance()->SetData<TutorialStatusData>(status);

    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return *finished; }));
    auto order = BundleRequests("1.0.0");
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.back(), "assets/resources/images/opening.png.cat_asset.1");
}

TEST_F(AssetDownloadFlow, ABundleThatDoesNotMatchItsManifestHashIsRefused) {
    const std::string folder = served + "/1.0.0/Android_ja";
    std::filesystem::create_directories(folder);
    WriteBundleSet(folder, SmallSet());
    // The file on the server is swapped after the manifest was made.
    std::string other = folder + "/" + kOrdinary[0];
    // The replacement is picture c's bundle, itself well formed, so the refusal has to come from
    // the comparison with the manifest and not from a broken archive.
    std::filesystem::copy_file(folder + "/" + kOrdinary[2], other, std::filesystem::copy_options::overwrite_existing);
    StartServer(served);
    StartEngine();
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Loading;

    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0].title, "通信エラー");
    auto meta = Processor()->m_OriginalManifest->FindMeta(kOrdinary[0]);
    // The refused file must be neither in the cache under the expected hash nor among the loaded
    // bundles; otherwise a later start would take it for the right one.
    EXPECT_FALSE(engine::Caching::IsVersionCached(kOrdinary[0], meta->GenerateHash()));
    EXPECT_FALSE(Processor()->IsBundleLoaded(kOrdinary[0]));
    dialogs[0].close();
    Frames(15);
    EXPECT_FALSE(*finished);
    EXPECT_EQ(SceneSwitch::Instance()->nextSceneID, SceneSwitch::SceneID::Title);
}

TEST_F(AssetDownloadFlow, ABundleLongerThanItsManifestSizeIsCutOffAndRefused) {
    const std::string folder = served + "/1.0.0/Android_ja";
    std::filesystem::create_directories(folder);
    auto sizes = WriteBundleSet(folder, SmallSet());
    const std::string grown = folder + "/" + kOrdinary[1];
    // The bytes are appended after the manifest was written, so the file is 4096 bytes longer than
    // its recorded size.
    std::ofstream(grown, std::ios::binary | std::ios::app) << std::string(4096, 'x');
    StartServer(served);
    StartEngine();
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Loading;
    // The capture has to exist before the download starts, or the refusal's log line would be
    // missed.
    engine::LogCapture log;

    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0].title, "通信エラー");
    // The limit named in the log is the size from the manifest, not the length of the file on the
    // server.
    EXPECT_TRUE(log.Contains("larger than " + std::to_string(sizes[kOrdinary[1]]) + " bytes")) << log.Text();
    EXPECT_FALSE(Processor()->IsBundleLoaded(kOrdinary[1]));
    dialogs[0].close();
    Frames(2);
    EXPECT_FALSE(*finished);
}

// On the first start nothing was downloaded: the title's look for the stored version's
// manifest finds none, which is expected and no error. A later version gone missing is.
TEST_F(AssetDownloadFlow, TheFirstStartsMissingManifestIsNoError) {
    std::filesystem::create_directories(served + "/1.0.0/Android_ja");
    WriteBundleSet(served + "/1.0.0/Android_ja", SmallSet());
    StartServer(served);
    StartEngine();
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Title;
    // Neither version is on the server, which has 1.0.0 alone, so both rounds fail to get a
    // manifest. What differs is how the failure is logged: 0.0.1 is the value before any download.
    for (const char* stored : {"0.0.1", "0.9.0"}) {
        SCOPED_TRACE(stored);
        AssetBundleProcessor::SetAssetBundleVersion(stored);
        // A fresh capture per round keeps the first round's lines out of the second round's
        // checks.
        engine::LogCapture log;
        bool over = false;
        Processor()->StartCoroutine(Processor()->DownloadManifest(true, [&] { over = true; }));
        ASSERT_TRUE(RunUntil([&] { return over; }));
        const bool firstStart = std::string(stored) == "0.0.1";
        // The two messages exclude each other: 0.0.1 gives the plain notice and no error, 0.9.0
        // the error and no notice.
        EXPECT_EQ(log.Contains("AssetBundle Error getting"), !firstStart) << log.Text();
        EXPECT_EQ(log.Contains("nothing has been downloaded"), firstStart) << log.Text();
        EXPECT_TRUE(dialogs.empty()) << "no dialog at the title";
    }
}

TEST_F(AssetDownloadFlow, AMasterBundleWithoutATableShowsAnErrorAndGoesBackToTheTitle) {
    std::filesystem::create_directories(served + "/1.0.0/Android_ja");
    auto set = SmallSet();
    // The first entry of SmallSet is the master bundle; it is replaced by one that lacks the
    // MasterCopyright table. The download itself succeeds, so the failure comes up while the
    // tables are loaded.
    set[0] = MasterBundle({"MasterCopyright"});
    WriteBundleSet(served + "/1.0.0/Android_ja", set);
    StartServer(served);
    StartEngine();
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Loading;

    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto finished = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
    DataManager* dm = DataManager::Instance();
    EXPECT_FALSE(dm->isLoadedMasterData);
    // Tables are stored one after another, so a failed load leaves some of them in place. A table
    // being there doesn't mean the load was complete; isLoadedMasterData tells that.
    EXPECT_TRUE(dm->IsListExist<MasterTask>()) << "tables before the missing one are stored";
    EXPECT_FALSE(dm->IsListExist<MasterCopyright>());
    dialogs[0].close();
    Frames(2);
    EXPECT_EQ(SceneSwitch::Instance()->nextSceneID, SceneSwitch::SceneID::Title);
    EXPECT_FALSE(*finished) << "the island is not entered without its tables";
}

TEST_F(AssetDownloadFlow, NoDialogAtAllStillGoesBackToTheTitle) {
    // No server at all, and no window to show the failure in.
    StartEngine();
    // Returning false reports that no dialog could be opened. Its close callback then isn't run,
    // so the way back to the title must not depend on it.
    AssetErrorDialog::Override = [](const std::string&, const std::string&, NoParameterDel) { return false; };
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Loading;
    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    bool over = false;
    Processor()->StartCoroutine(Processor()->DownloadManifest(false, [&] { over = true; }));
    // The completion callback has to run after a failure too, or whoever waits for the manifest
    // would wait forever.
    ASSERT_TRUE(RunUntil([&] { return over; }));
    EXPECT_EQ(SceneSwitch::Instance()->nextSceneID, SceneSwitch::SceneID::Title);
    // A failed fetch leaves the manifest null, so code that runs after it has to check before
    // using it.
    EXPECT_EQ(Processor()->m_OriginalManifest, nullptr);
}

}  // namespace
