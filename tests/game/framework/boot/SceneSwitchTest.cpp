/*
 * Checks the way from one scene to the next: SceneSwitch first loads a release scene, waits there
 * and then loads the target. The fixture boots the game headless in a chosen scene, and its
 * helpers step frames until a target scene is active. On top of that, the tests cover frame rates,
 * overlapping changes, adverts on entering the island, the login made by the start-up hook, and
 * values fetched from the remote config. Results are read from the active scene, the SDK counters
 * and captured log text.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/debug/InspectorField.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/GameSetup.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/services/AdsManager.h"
#include "game/services/OrvaneResManager.h"
#include "platform/ads/AdvertSdk.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "support/HeadlessTest.h"

#include <cstdlib>
#include <string>
#include <vector>

using ID = SceneSwitch::SceneID;

namespace {

class SceneSwitchTest : public HeadlessTest {
protected:
    AdsManager ads;
    void SetUp() override {
        HeadlessTest::SetUp();
        platform::AdvertSdk::Reset();
        ads.Init();
        AdsManager::instance = &ads;
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture, so it is cleared before the
        // fixture goes away.
        AdsManager::instance = nullptr;
        HeadlessTest::TearDown();
    }
    // Starts the game in a scene, as the executable does.
    void Boot(const std::string& scene) {
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync(scene);
        Frames(1);
    }
    // Runs frames until the target scene is active (bounded).
    void Settle(const std::string& scene) {
        // Stops at once if the scene is already active, so entering the scene one is already in
        // would not wait for a reload. The bound of 30 frames turns a change that never arrives
        // into a failure instead of a hang.
        for (int i = 0; i < 30 && engine::SceneManager::GetActiveScene().name != scene; ++i) Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name, scene);
    }
    void Enter(ID id) {
        SceneSwitch::Instance()->ChangeScene(id, nullptr);
        Settle(std::string(SceneSwitch::SceneName(id)));
    }
};

TEST_F(SceneSwitchTest, StartInLoadingGoesThroughTheReleaseSceneToTitle) {
    engine::LogCapture log;
    Boot("Loading");
    // NowScene names the target as soon as a change is requested, while the active scene follows
    // frames later. isSceneChanging drops when the release scene is in, not when the target is.
    EXPECT_EQ(SceneSwitch::Instance()->NowScene(), ID::Title);
    EXPECT_TRUE(SceneSwitch::Instance()->isSceneChanging);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ResourceRelease");
    EXPECT_FALSE(SceneSwitch::Instance()->isSceneChanging);
    // 0.3 s at 0.1 s a frame, then the load.
    Settle("Title");
    EXPECT_TRUE(log.Contains("-------in Test scene-----"));
    EXPECT_FALSE(log.Contains("GetDataInTitle"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(SceneSwitchTest, FrameRateFollowsTheTarget) {
    Boot("Title");
    Enter(ID::Puzzle);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    Enter(ID::StageTest);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(SceneSwitchTest, AChangeDuringAChangeIsDroppedAndALaterTargetWins) {
    Boot("Title");
    SceneSwitch* sw = SceneSwitch::Instance();
    std::vector<std::string> over;
    // The callback records the active scene to show when it runs: on arrival in the release scene,
    // before Map is loaded. The Puzzle request comes while the change is under way, so both its
    // target and its callback are dropped.
    sw->ChangeScene(ID::Map, [&] { over.push_back("map:" + engine::SceneManager::GetActiveScene().name); });
    sw->ChangeScene(ID::Puzzle, [&] { over.push_back("puzzle"); });
    EXPECT_EQ(sw->NowScene(), ID::Map);
    Frames(1);
    // The release scene is in; the target is not loaded yet, and a new change is accepted.
    EXPECT_EQ(over, (std::vector<std::string>{"map:ResourceRelease"}));
    sw->ChangeScene(ID::StageTest, [&] { over.push_back("stagetest"); });
    Settle("StageTest");
    // Ten frames last longer than the wait in the release scene, so a late load of the replaced
    // target Map would show up here.
    Frames(10);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "StageTest");
    EXPECT_EQ(over, (std::vector<std::string>{"map:ResourceRelease", "stagetest"}));
}

struct AdvertCase {
    int adsCount;
    bool tutorialPending;
    int entries;
    std::vector<int> advertAt;  // 1-based counted entries that show an advert
};

class AdvertCounterTest : public SceneSwitchTest, public ::testing::WithParamInterface<AdvertCase> {};

// The counter starts at -1, goes up by one per island entry, and an advert is shown and the
// counter set to 0 once it reaches ADS_COUNT. With 5, entry 1 gives 0 and entry 6 gives 5, so the
// advert comes at 6 and then every fifth entry. With 1, entry 2 is the first to reach it. With 0
// or -1 the first entry is already enough.
TEST_P(AdvertCounterTest, InterstitialsAtTheRightIslandEntries) {
    const AdvertCase& c = GetParam();
    Boot("Title");
    SceneSwitch* sw = SceneSwitch::Instance();
    sw->ADS_COUNT = c.adsCount;
    if (c.tutorialPending) {
        auto status = std::make_shared<TutorialStatusData>();
        status->status = {1, 7};
        // Stored before the first entry. The case runs 7 entries, one more than it takes to reach
        // an advert with the same count and no tutorial.
        DataManager::Instance()->SetData<TutorialStatusData>(status);
    }
    std::vector<int> shownAt;
    for (int i = 1; i <= c.entries; ++i) {
        // The SDK's count keeps growing over the test, so an advert shows as a difference across
        // one entry.
        int before = platform::AdvertSdk::interstitialShows();
        Enter(ID::Map);
        if (platform::AdvertSdk::interstitialShows() > before) shownAt.push_back(i);
        Enter(ID::Puzzle);  // never counted
    }
    EXPECT_EQ(shownAt, c.advertAt);
}

INSTANTIATE_TEST_SUITE_P(Table, AdvertCounterTest,
                         ::testing::Values(AdvertCase{5, false, 16, {6, 11, 16}},  // -1 -> 0 on the first entry
                                           AdvertCase{0, false, 3, {1, 2, 3}},
                                           AdvertCase{-1, false, 2, {1, 2}},
                                           AdvertCase{1, false, 3, {2, 3}},
                                           AdvertCase{5, true, 7, {}}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so -1 becomes "countMinus1"; the Tutorial suffix keeps the
                             // two cases with a count of 5 apart.
                             const AdvertCase& c = info.param;
                             return "count" + std::string(c.adsCount < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(c.adsCount)) + (c.tutorialPending ? "Tutorial" : "");
                         });

TEST_F(SceneSwitchTest, UnknownFirstSceneCountsAsMap) {
    engine::LogCapture log;
    engine::SceneManager::RegisterScene("Sandbox", [] {});
    // Loaded directly instead of through Boot, so lumora::SetupGame is not called in this test.
    engine::SceneManager::LoadSceneAsync("Sandbox");
    Frames(1);
    EXPECT_EQ(SceneSwitch::Instance()->NowScene(), ID::Map);
    EXPECT_TRUE(log.Contains("unknown scene ... Sandbox"));
}

struct StartCase {
    std::string scene;
    std::string serverType;
    bool userStored;
    std::string expectLog;    // empty: no login attempt at all
};

class StartSceneTest : public SceneSwitchTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartSceneTest, TheStartUpHookLogsInOnlyFromTheIsland) {
    const StartCase& c = GetParam();
    // The real settings (test servers on loopback, nothing listening) with requests logged,
    // so the log shows which commands the hook sent.
    std::string error;
    ASSERT_TRUE(engine::Settings::Load(LUMORA_CONFIG_DIR, "", &error)) << error;
    // Set after Load so that the case's server type replaces the one from the settings files.
    engine::Settings::Set("serverType", c.serverType);
    engine::GameObject* debug = engine::GameObject::Create("InspectorField");
    // The object is made before Boot loads a scene and has to survive that load for the requests
    // to be logged.
    engine::Object::DontDestroyOnLoad(debug);
    debug->AddComponent<InspectorField>()->IsLogHTTPRequest = true;
    // Must be stored before Boot, because the hook chooses between title_init and user_init by it.
    if (c.userStored) engine::Prefs::SetString("userId", "12");
    engine::LogCapture log;
    Boot(c.scene);
    Frames(1);  // requests go out at the end of a frame
    EXPECT_TRUE(log.Contains("DataManager.Init() using"));
    ASSERT_NE(AssetLoader::Instance(), nullptr);
    EXPECT_TRUE(AssetLoader::Instance()->isInit);
    EXPECT_NE(engine::GameObject::Find("PurchasManager"), nullptr);
    // Either command counts as a login, so the cases without one rule out both.
    bool anyLogin = log.Contains("user_init") || log.Contains("title_init");
    if (c.expectLog.empty()) {
        EXPECT_FALSE(anyLogin) << log.Text();
    } else {
        EXPECT_TRUE(log.Contains(c.expectLog)) << log.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartSceneTest,
    ::testing::Values(StartCase{"Loading", "DebugServer", true, ""}, StartCase{"Title", "DebugServer", true, ""},
                      StartCase{"Puzzle", "DebugServer", false, ""}, StartCase{"Map", "Local", false, ""},
                      StartCase{"Map", "DebugServer", true, "title_init"},
                      StartCase{"Map", "DebugServer", false, "user_init"}),
    [](const auto& info) {
        const StartCase& c = info.param;
        return c.scene + c.serverType + (c.userStored ? "WithUser" : "NoUser");
    });

class RemoteConfigTest : public SceneSwitchTest {
protected:
    OrvaneResManager* orvane = nullptr;
    void SetUp() override {
        SceneSwitchTest::SetUp();
        Boot("Title");
        // Created after Boot, so that the scene load cannot take it away. Boot therefore runs
        // without this object, and the tests call Init again to start a fetch with it in place.
        orvane = engine::GameObject::Create("OrvaneResManager")->AddComponent<OrvaneResManager>();
        orvane->isSDKStarted = true;
    }
};

TEST_F(RemoteConfigTest, NoFetchBeforeTheSdkHasStarted) {
    orvane->isSDKStarted = false;
    SceneSwitch::Instance()->Init();
    // Zero means that neither Boot nor the Init above started a fetch.
    EXPECT_EQ(platform::RemoteConfig::fetchCount(), 0);
}

TEST_F(RemoteConfigTest, SuccessAppliesBothKeysEvenOffTheMainThread) {
    engine::LogCapture log;
    platform::RemoteConfig::Script(platform::RemoteConfig::Behavior::Succeed,
                                   {{"INTERTITIAL_COUNT", "3"}, {"DATA_TRANSFER_ENABLE", "true"}}, 1, true);
    SceneSwitch::Instance()->Init();
    Frames(2);
    // ADS_COUNT and myIsDataTransfer are read with load() because the completion may write them
    // from another thread.
    EXPECT_EQ(SceneSwitch::Instance()->ADS_COUNT.load(), 3);
    EXPECT_TRUE(orvane->myIsDataTransfer.load());
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
}

TEST_F(RemoteConfigTest, WithoutAScriptTheValuesComeFromTheSettings) {
    // The settings hold a number and a boolean here, where the scripts pass text; both forms must
    // give the same kind of result.
    engine::Settings::Set("remoteConfig", {{"INTERTITIAL_COUNT", "7"}, {"DATA_TRANSFER_ENABLE", true}});
    SceneSwitch::Instance()->Init();
    Frames(2);
    EXPECT_EQ(SceneSwitch::Instance()->ADS_COUNT.load(), 7);
    EXPECT_TRUE(orvane->myIsDataTransfer.load());
}

TEST_F(RemoteConfigTest, ABadAdvertIntervalKeepsItsValueButTheTransferSwitchStillApplies) {
    platform::RemoteConfig::Script(platform::RemoteConfig::Behavior::Succeed,
                                   {{"INTERTITIAL_COUNT", "4x"}, {"DATA_TRANSFER_ENABLE", "true"}});
    SceneSwitch::Instance()->Init();
    Frames(2);
    // "4x" is refused as a whole rather than read as 4, so the starting value of 5 stays. The
    // second key is applied on its own and does not depend on the first.
    EXPECT_EQ(SceneSwitch::Instance()->ADS_COUNT.load(), 5);
    EXPECT_TRUE(orvane->myIsDataTransfer.load());
}

TEST_F(RemoteConfigTest, FailuresOnlyLog) {
    struct Row {
        platform::RemoteConfig::Behavior behavior;
        const char* first;
        const char* second;
    };
    // Each row scripts one outcome and the log lines it should give. Pending logs the same first
    // line as a success, yet it must not apply the value either.
    for (Row r : {Row{platform::RemoteConfig::Behavior::Throttle, "Fetch encountered an error.", "Fetch throttled until "},
                  Row{platform::RemoteConfig::Behavior::Fail, "Fetch encountered an error.", "Fetch failed for unknown reason"},
                  Row{platform::RemoteConfig::Behavior::Pending, "Fetch completed successfully!", "Latest Fetch call still pending."},
                  Row{platform::RemoteConfig::Behavior::Cancel, "Fetch canceled.", ""}}) {
        // A new capture per row, so a line logged by an earlier row cannot satisfy this one.
        engine::LogCapture log;
        platform::RemoteConfig::Script(r.behavior, {{"INTERTITIAL_COUNT", "2"}});
        SceneSwitch::Instance()->Init();
        Frames(2);
        EXPECT_TRUE(log.Contains(r.first)) << r.first;
        if (*r.second) {
            EXPECT_TRUE(log.Contains(r.second)) << r.second;
        }
        // The script offers 2, so a value that was applied by mistake would show. The rows share
        // one SceneSwitch, so 5 must also have survived the rows before.
        EXPECT_EQ(SceneSwitch::Instance()->ADS_COUNT.load(), 5);
    }
}

}  // namespace
