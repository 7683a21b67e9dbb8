// The loading scene: the window's progress text, tips, dots and bar; the way out to the
// island (or the stage test); the cat profile cards; and the download against the fake
// server as the player sees it (size notice, percentages, the end).
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/data/assets/AssetDLSizeWindow.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/GameSetup.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/scenes/InstallProfile.h"
#include "game/framework/scenes/LoadingMainWindow.h"
#include "game/framework/scenes/LoadingManager.h"
#include "game/framework/scenes/LoadingUIManager.h"
#include "game/framework/util/Helper.h"
#include "support/HeadlessTest.h"
#include "tests/game/data/assets/AssetFlowSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kLastTip = "漂流者 準備ＯＫ";

bool IsLoadingTip(const std::string& tip) {
    const auto& all = LoadingMainWindow::loadingTexts;
    return std::find(all.begin(), all.end() - 1, tip) != all.end() - 1;
}

bool SliderShown(LoadingMainWindow* w) { return w->slider->transform()->parent()->gameObject()->activeSelf(); }

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

// The game started in the stage-test scene (where nothing runs by itself), then sent to
// the loading scene the way the title sends it.
void EnterLoading() {
    SceneSwitch::Instance()->ChangeScene(SceneSwitch::SceneID::Loading, nullptr);
}

LoadingMainWindow* OpenLoadingWindow() {
    LoadingUIManager* ui = LoadingUIManager::Instance();
    return ui ? ui->GetWindow<LoadingMainWindow>() : nullptr;
}

// A quarter second per frame: the 4 s tip, the 1 s wait and the 2 s fade are whole frames.
class LoadingSceneTest : public HeadlessTest {
protected:
    void SetUp() override { StartEngine(0.25f); }

    static void Boot() {
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("StageTest");
        Frames(2);
    }
    static bool FramesUntil(const std::function<bool()>& pred, int max = 80) {
        for (int i = 0; i < max && !pred(); ++i) Frames(1);
        return pred();
    }
    // A copy of the window template that nobody opened: nothing starts, its timers run.
    static LoadingMainWindow* LooseWindow() {
        auto tpl = engine::Resources::Load<engine::Prefab>("UI/LoadingMainWindow");
        EXPECT_NE(tpl, nullptr);
        engine::GameObject* go = tpl ? engine::Instantiate(*tpl) : nullptr;
        LoadingMainWindow* w = go ? go->GetComponent<LoadingMainWindow>() : nullptr;
        EXPECT_TRUE(w && w->slider && w->_text && w->_assetText);
        return w;
    }
    // The loading scene's layout without its driver, for the profile cards alone.
    static InstallProfile* ProfileScene(bool withEntries) {
        auto tpl = engine::Resources::Load<engine::Prefab>("Scenes/Loading");
        EXPECT_NE(tpl, nullptr);
        engine::GameObject* root = engine::Instantiate(*tpl);
        if (auto* driver = root->GetComponentInChildren<LoadingManager>()) {
            driver->SetEnabled(false);
            engine::Object::Destroy(driver->gameObject());
        }
        auto* p = root->GetComponentInChildren<InstallProfile>();
        EXPECT_NE(p, nullptr);
        if (p && !withEntries) p->datas.clear();
        return p;
    }
    // A tap on the middle of the profile card, through the main camera.
    static void TapCard(InstallProfile* p) {
        engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(p->transform()->position());
        engine::Input::InjectMousePosition({at.x, at.y});
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        engine::Input::InjectMouseButton(0, false);
        Frames(1);
    }
};

TEST_F(LoadingSceneTest, ProgressTextIsPercentTipAndDotsAndTheBarFollows) {
    Helper::SetRandomSeed(7);
    LoadingMainWindow* w = LooseWindow();
    ASSERT_TRUE(w);
    Frames(1);

    w->SetLoadingText(37.5f);
    EXPECT_TRUE(IsLoadingTip(w->nowText)) << w->nowText;
    EXPECT_EQ(w->point, ".") << "a new tip starts its dots again";
    EXPECT_EQ(w->_text->text, "37.50%\n" + w->nowText + ".\n");
    EXPECT_FLOAT_EQ(w->slider->value(), 0.375f);

    // The status line while the size is worked out keeps the tip's timer but not the tip.
    w->SetLoadingText(std::string("計算中.."));
    EXPECT_EQ(w->_text->text, "計算中..\nしばらくお待ちください.\n");
    w->SetLoadingText(std::string());
    EXPECT_EQ(w->_text->text, "\nしばらくお待ちください.\n");

    // The bar's parent is what shows and hides.
    w->EnableSlider(true);
    EXPECT_TRUE(SliderShown(w));
    EXPECT_TRUE(w->slider->gameObject()->activeSelf());
    w->EnableSlider(false);
    EXPECT_FALSE(SliderShown(w));

    // A window without its progress text says so once opened, and the bar still moves.
    engine::LogCapture log;
    w->_text = nullptr;
    w->OnOpen(nullptr);
    EXPECT_TRUE(log.Contains("_text == null"));
    w->SetLoadingText(50.0f);
    w->SetLoadingText(std::string("計算中.."));
    EXPECT_FLOAT_EQ(w->slider->value(), 0.5f);
}

TEST_F(LoadingSceneTest, TipsChangeEveryFourSecondsDotsStepAndTheLastTipIsKeptForTheEnd) {
    Helper::SetRandomSeed(11);
    LoadingMainWindow* w = LooseWindow();
    ASSERT_TRUE(w);

    // One progress update per frame, as the download routine sends them.
    std::vector<int> drawnAt;
    std::vector<std::string> dots;
    for (int frame = 0; frame < 16 * 5; ++frame) {
        Frames(1);
        w->SetLoadingText(static_cast<float>(frame));
        if (w->_now_time == 0) drawnAt.push_back(frame);
        if (dots.empty() || dots.back() != w->point) dots.push_back(w->point);
        EXPECT_NE(w->nowText, kLastTip);
    }
    EXPECT_EQ(drawnAt, (std::vector<int>{0, 16, 32, 48, 64})) << "the first at once, then every 4 s";
    // Between draws the dots step every 0.9 s (a whole frame after it) and wrap round.
    ASSERT_GE(dots.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(dots.begin(), dots.begin() + 4),
              (std::vector<std::string>{".", "..", "...", "."}));

    // Every draw takes one of the first 17 tips, all of them in time.
    std::set<std::string> seen;
    for (int i = 0; i < 3000; ++i) {
        w->_now_time = w->_mix_time;
        seen.insert(w->GetLoadingText());
    }
    EXPECT_EQ(seen.size(), LoadingMainWindow::loadingTexts.size() - 1);
    EXPECT_EQ(seen.count(kLastTip), 0u);

    w->GoToMap();
    EXPECT_EQ(w->_text->text, "100.00%\n" + kLastTip);
}

struct ExitCase {
    bool stageTestMode;
    const char* scene;
};

class LoadingExitTest : public LoadingSceneTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LoadingExitTest, WithoutBundlesTheWindowWaitsASecondThenFadesOut) {
    engine::LogCapture log;
    Boot();
    DataManager* dm = DataManager::Instance();
    dm->IsInStageTestMode = GetParam().stageTestMode;
    EnterLoading();
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "Loading" && OpenLoadingWindow(); }));
    LoadingMainWindow* w = OpenLoadingWindow();
    const float openedAt = engine::Time::time();
    EXPECT_TRUE(log.Contains("window opened: LoadingMainWindow"));
    EXPECT_TRUE(w->IsOpen());
    EXPECT_TRUE(LoadingUIManager::Instance()->IsBack()) << "opened behind the black screen, fading in";
    EXPECT_FALSE(SliderShown(w));
    EXPECT_EQ(w->_assetText->text, "");
    // The box is never empty: the wait's progress and a tip from the first frame on.
    EXPECT_EQ(w->_text->text, "0.00%\n" + w->nowText + ".\n");
    const auto& tips = LoadingMainWindow::loadingTexts;
    EXPECT_NE(std::find(tips.begin(), tips.end() - 1, w->nowText), tips.end() - 1) << w->nowText;
    float last = -1;
    ASSERT_TRUE(FramesUntil([&] {
        if (w->_text->text.starts_with("100.00%\n" + kLastTip)) return true;
        const float shown = std::stof(w->_text->text);
        EXPECT_GE(shown, last) << w->_text->text;
        EXPECT_NE(w->_text->text.find(w->nowText), std::string::npos) << w->_text->text;
        last = shown;
        return false;
    }));
    EXPECT_GT(last, 50.0f) << "the progress rose through the second";
    EXPECT_NEAR(engine::Time::time() - openedAt, 1.0f, 0.3f);
    EXPECT_FALSE(SliderShown(w));
    EXPECT_FALSE(log.Contains("AssetDLSizeWindow")) << "no size notice without bundles";
    EXPECT_FALSE(dm->IsHadNewVerAssetBundleOnServer());

    // The fade to black, then the release scene, then the next scene.
    ASSERT_TRUE(FramesUntil([] { return SceneSwitch::Instance()->isSceneChanging; }, 20));
    EXPECT_NEAR(LoadingUIManager::Instance()->fadeImage->color.a, 1.0f, 1e-4f);
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == GetParam().scene; }));
    EXPECT_TRUE(log.Contains(std::string("scene loaded: ") + GetParam().scene));
    EXPECT_EQ(log.Count("ChangeScene -> "), 2) << "into the loading scene and out of it, once";
}

INSTANTIATE_TEST_SUITE_P(Modes, LoadingExitTest,
                         ::testing::Values(ExitCase{false, "Map"}, ExitCase{true, "StageTest"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(LoadingSceneTest, ProfilesStartWithTheFirstEntryAndMoveOnByTapAndByAnimationEnd) {
    InstallProfile* p = ProfileScene(true);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->datas.size(), 3u);
    std::vector<std::string> names;
    for (const auto& d : p->datas) names.push_back(d.Name);
    Frames(1);
    EXPECT_EQ(p->tmName->text, names[0]);
    EXPECT_EQ(p->catSR->sprite, p->datas[0].CatSprite);
    // The written "\n" of the entry becomes a line break.
    EXPECT_NE(p->tmText->text.find('\n'), std::string::npos);
    EXPECT_EQ(p->tmText->text.find("\\n"), std::string::npos);

    std::vector<std::string> shown;
    for (int tap = 0; tap < 4; ++tap) {
        Frames(3);  // the card has slid in
        TapCard(p);
        shown.push_back(p->tmName->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{names[1], names[2], names[0], names[1]}));
    EXPECT_EQ(p->catSR->sprite, p->datas[1].CatSprite);

    // Untouched, the card's animation runs out and brings the next entry.
    Frames(17);
    EXPECT_EQ(p->tmName->text, names[2]);
}

TEST_F(LoadingSceneTest, ProfilesWithNoEntriesShowNothingAlsoWhenTapped) {
    InstallProfile* p = ProfileScene(false);
    ASSERT_TRUE(p);
    auto templateSprite = p->catSR->sprite;
    Frames(1);
    TapCard(p);
    p->OnAniEnd();
    EXPECT_EQ(p->tmName->text, "");
    EXPECT_EQ(p->tmText->text, "");
    EXPECT_EQ(p->catSR->sprite, templateSprite);
    EXPECT_EQ(p->index, 0);
}

// --- with bundles, against the fake server --------------------------------------------------

class LoadingDownloadFlow : public asset_test::AssetFlowTest {
protected:
    // The game's own size notice and dialogs, not the test's.
    void UseTheGamesWindows() {
        AssetLoader::OpenSizePrompt = nullptr;
        AssetErrorDialog::Override = nullptr;
    }
    static void Boot() {
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("StageTest");
        Frames(2);
        EnterLoading();
    }
    // The bundles of one version: the master tables and a few pictures.
    std::map<std::string, int> ServeVersion(const std::string& version) {
        const std::string folder = served + "/" + version + "/Android_ja";
        std::filesystem::create_directories(folder);
        std::vector<asset_test::TestBundle> set = {asset_test::MasterBundle()};
        for (int i = 0; i < 4; ++i) {
            const std::string file = "assets/resources/images/loading_" + std::to_string(i) + ".png";
            set.push_back({file + ".cat_asset.0", {{file, asset_test::NoisyPng(64, 64, static_cast<unsigned>(i + 1))}}, {}});
        }
        return asset_test::WriteBundleSet(folder, set);
    }
    struct Seen {
        std::string text;
        float value;
        bool sliderShown;
    };
};

TEST_F(LoadingDownloadFlow, TheSizeNoticeComesFirstThenPercentagesThenTheIsland) {
    auto sizes = ServeVersion("1.0.0");
    StartServer(served);
    StartEngine();
    UseTheGamesWindows();
    AssetBundleProcessor::IsAssetUpdated("1.0.0");  // as the last server answer announced it
    engine::LogCapture log;
    Boot();

    ASSERT_TRUE(RunUntil([] { return LoadingUIManager::Instance() && LoadingUIManager::Instance()->GetWindow<AssetDLSizeWindow>(); }));
    LoadingMainWindow* w = OpenLoadingWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->_assetText->text, "asset ver : 1.0.0\nDebugServer");
    auto* notice = LoadingUIManager::Instance()->GetWindow<AssetDLSizeWindow>();
    int total = 0;
    for (const auto& [name, size] : sizes) total += size;
    EXPECT_EQ(notice->title->text, "ダウンロードサイズ");
    EXPECT_EQ(notice->text->text, AssetLoader::SizeText(static_cast<float>(total / 1e6)));
    EXPECT_NE(w->_text->text.find("しばらくお待ちください"), std::string::npos) << w->_text->text;
    EXPECT_FALSE(SliderShown(w)) << "nothing is fetched before the notice is closed";
    Frames(5);
    EXPECT_TRUE(BundleRequests("1.0.0").empty());

    ASSERT_TRUE(RunUntil([&] { return notice->IsOpen() && !notice->isInAni(); }));
    notice->OnClick_OK();
    std::vector<Seen> seen;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!OpenLoadingWindow()) return true;
            seen.push_back({w->_text->text, w->slider->value(), SliderShown(w)});
            return seen.back().text.rfind("100.00%", 0) == 0;
        },
        60));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back().text, "100.00%\n" + kLastTip);

    // Every frame of the pass: "NN.NN%", a tip of the first 17 with its dots, the bar at the
    // same value, never going back.
    const std::regex line(R"(^(\d+\.\d\d)%\n(.+?)(\.{1,3})\n$)");
    int percentFrames = 0;
    float last = 0;
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(seen[i].text, m, line)) continue;
        ++percentFrames;
        EXPECT_TRUE(seen[i].sliderShown);
        EXPECT_TRUE(IsLoadingTip(m[2].str())) << m[2].str();
        const float percent = std::stof(m[1].str());
        EXPECT_NEAR(seen[i].value, percent / 100.0f, 1e-4f);
        EXPECT_GE(percent, last);
        last = percent;
    }
    EXPECT_GE(percentFrames, 3) << "one update per bundle at least";
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 100.0f);

    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Map"; }));
    EXPECT_TRUE(DataManager::Instance()->isLoadedMasterData);
    EXPECT_EQ(engine::Prefs::GetString("bundle_version"), "1.0.0");
    EXPECT_FALSE(DataManager::Instance()->IsHadNewVerAssetBundleOnServer());
    EXPECT_EQ(log.Count("window opened: AssetDLSizeWindow"), 1);
}

TEST_F(LoadingDownloadFlow, WithNothingToDownloadNoNoticeOpensAndTheBarStaysHidden) {
    ServeVersion("1.0.0");
    StartServer(served);
    assetMode = "Server_AssetBundle_CheckVer";
    StartEngine();
    // A first start fetches the version.
    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    auto fetched = StartDownload();
    ASSERT_TRUE(AnswerPrompt());
    ASSERT_TRUE(RunUntil([&] { return *fetched; }));
    ASSERT_EQ(AssetBundleProcessor::AssetBundleVersion(), "1.0.0");

    // The next start, with the same version announced, has nothing to fetch.
    Restart();
    UseTheGamesWindows();
    AssetBundleProcessor::IsAssetUpdated("1.0.0");
    engine::LogCapture log;
    Boot();
    ASSERT_TRUE(RunUntil([] { return OpenLoadingWindow() != nullptr; }));
    LoadingMainWindow* w = OpenLoadingWindow();
    bool everShown = false;
    ASSERT_TRUE(RunUntil([&] {
        if (OpenLoadingWindow()) everShown = everShown || SliderShown(w);
        return ActiveScene() == "Map";
    }));
    EXPECT_FALSE(everShown);
    EXPECT_FALSE(log.Contains("window opened: AssetDLSizeWindow"));
    EXPECT_TRUE(DataManager::Instance()->isLoadedMasterData);
}

}  // namespace
