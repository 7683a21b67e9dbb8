// A new player's first download runs under the opening story: the loading scene's own
// story player shows it over the loading window, the scene waits for its end before it
// leaves for the island, and the island then only reports it.
#include "engine/core/Scene.h"
#include "engine/vn/AdvEngine.h"
#include "engine/vn/AdvEngineStarter.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/GameSetup.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/scenes/LoadingMainWindow.h"
#include "game/framework/scenes/LoadingManager.h"
#include "game/framework/scenes/LoadingUIManager.h"
#include "game/island/ADVManager.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

class LoadingOpeningStoryTest : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(0.25f);
        LoadingManager::OpeningStorySeen = false;
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("StageTest");
        Frames(2);
    }
    void TearDown() override {
        LoadingManager::OpeningStorySeen = false;
        HeadlessTest::TearDown();
    }
    static void Pending(std::vector<int> ids) {
        auto status = std::make_shared<TutorialStatusData>();
        status->status = std::move(ids);
        DataManager::Instance()->SetData<TutorialStatusData>(status);
        auto user = std::make_shared<UserInfo>();
        user->sex = 2;
        DataManager::Instance()->SetData<UserInfo>(user);
    }
    static LoadingManager* EnterLoading() {
        SceneSwitch::Instance()->ChangeScene(SceneSwitch::SceneID::Loading, nullptr);
        for (int i = 0; i < 40; ++i) {
            LoadingUIManager* ui = LoadingUIManager::Instance();
            if (ui && ui->GetWindow<LoadingMainWindow>()) break;
            Frames(1);
        }
        return LoadingManager::Instance();
    }
};

TEST_F(LoadingOpeningStoryTest, TheOpeningPlaysOverTheDownloadAndTheSceneWaitsForItsEnd) {
    Pending({1, 2, 3});
    // The title's music is still on when the loading scene starts.
    SoundManager::Instance()->PlayBGM(BGM::Title);
    LoadingManager* loading = EnterLoading();
    ASSERT_NE(loading, nullptr);
    // The download pass begins: the bar shows and the story starts.
    LoadingUIManager::Instance()->GetWindow<LoadingMainWindow>()->EnableSlider(true);
    ASSERT_TRUE(loading->isPlayingStory);
    ADVManager* adv = loading->adv.get();
    ASSERT_NE(adv, nullptr);
    ASSERT_NE(adv->Engine(), nullptr);
    EXPECT_EQ(adv->advEngine->scenarioName, "girl_Opening_Story");
    // The story's own tune replaces the title's instead of playing over it.
    for (int i = 0; i < 60 && adv->Engine()->CurrentBgm().empty(); ++i) Frames(1);
    EXPECT_EQ(adv->Engine()->CurrentBgm(), "bgm_009");
    EXPECT_EQ(SoundManager::Instance()->NowBGM(), BGM::None);
    // Well past the window's own second: the scene stays while the story is told.
    int pages = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_EQ(ActiveScene(), "Loading") << "frame " << i;
    }
    for (int i = 0; i < 400 && loading->isPlayingStory; ++i) {
        if (auto* e = adv->Engine(); e && e->state() == engine::vn::AdvEngine::State::Text) {
            ++pages;
            e->OnTap();
        }
        Frames(1);
    }
    EXPECT_FALSE(loading->isPlayingStory);
    EXPECT_GE(pages, 5);
    EXPECT_TRUE(LoadingManager::OpeningStorySeen);
    for (int i = 0; i < 60 && ActiveScene() != "Map"; ++i) Frames(1);
    EXPECT_EQ(ActiveScene(), "Map");
}

TEST_F(LoadingOpeningStoryTest, APlayerPastTheOpeningSeesOnlyTheDownload) {
    Pending({2, 3});
    LoadingManager* loading = EnterLoading();
    ASSERT_NE(loading, nullptr);
    LoadingUIManager::Instance()->GetWindow<LoadingMainWindow>()->EnableSlider(true);
    EXPECT_FALSE(loading->isPlayingStory);
    EXPECT_FALSE(loading->adv);
    for (int i = 0; i < 60 && ActiveScene() != "Map"; ++i) Frames(1);
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_FALSE(LoadingManager::OpeningStorySeen);
}

}  // namespace
