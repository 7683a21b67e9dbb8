// The island's story flow against the fake server: a first play reports story_finish and
// goes on with the task window, a replay reports nothing, and the reward popups show
// every entry.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/vn/AdvEngine.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextWindow.h"
#include "game/island/ADVManager.h"
#include "game/island/MapStoryFlow.h"
#include "game/meta/MapUIManager.h"
#include "tests/game/data/net/HttpTestSupport.h"

namespace {

class StoryFlowTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_NE(scene, nullptr);
        engine::Instantiate(scene);
        Frames(1);
        ui = MapUIManager::Instance();
        ASSERT_NE(ui, nullptr);
        adv = ui->ADV.get();
        ASSERT_NE(adv, nullptr);
        flow = engine::GameObject::Create(MapStoryFlow::DRIVER_OBJECT)->AddComponent<MapStoryFlow>();
        flow->adv = adv;
        flow->beginChainAt = [this](const std::string& step) { chain.push_back(step); };
        server->Reset();
        server->Control({{"settings", {{"server_date_time", "2019-05-01 12:00:00"}}}});
        ASSERT_TRUE(DM()->LoadMasterData());
        SignUpAndLoadUser();
    }
    // Plays a story to its end, tapping through and closing every popup.
    void PlayThrough(const std::function<void()> start) {
        start();
        ASSERT_TRUE(RunUntil([&] { return adv->isPlay; }, 20));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (auto* e = adv->Engine(); e && e->state() == engine::vn::AdvEngine::State::Text) e->OnTap();
                if (auto* w = ui->GetWindow<TextWindow>(); w && w->IsOpen() && !w->isInAni()) w->OnClick_OK();
                return !adv->isPlay;
            },
            60));
        ASSERT_TRUE(Settle());
    }
    MapUIManager* ui = nullptr;
    ADVManager* adv = nullptr;
    MapStoryFlow* flow = nullptr;
    std::vector<std::string> chain;
};

}  // namespace

TEST_F(StoryFlowTest, AFirstPlayReportsTheStoryAndAReplayDoesNot) {
    engine::LogCapture log;
    User()->task_id = 1;
    PlayThrough([&] { flow->PlayADV(1); });
    EXPECT_EQ(CountSent("story_finish"), 1);
    EXPECT_EQ(LastParams("story_finish")["story_id"], 1);
    EXPECT_EQ(LocalData::InterruptedStoryID(), 0);
    // A main story without the first tutorial pending goes on to the new-task view (its
    // template comes with the task window), not to the opening chain.
    EXPECT_TRUE(chain.empty());
    EXPECT_TRUE(log.Contains("window opened: MapTaskWindow"));

    PlayThrough([&] { flow->ReplayADV(1); });
    EXPECT_EQ(CountSent("story_finish"), 1) << "a replay changes nothing on the server";
}

// A story with its own music: the island's stops while the story plays (one tune, not two
// out of step) and starts again at the story's end. With the sound log on, the story's
// tune and effects are in it by their names, as the island's sounds are.
TEST_F(StoryFlowTest, TheStorysMusicReplacesTheIslandsUntilItsEnd) {
    SoundManager* sound = SoundManager::Instance();
    sound->IsLog = true;
    engine::LogCapture log;
    sound->PlayBGM(BGM::Map);
    User()->task_id = 1;
    flow->PlayADV(1);
    ASSERT_TRUE(RunUntil([&] { return adv->Engine() && !adv->Engine()->CurrentBgm().empty(); }, 20));
    EXPECT_EQ(adv->Engine()->CurrentBgm(), "bgm_001");
    EXPECT_TRUE(adv->Engine()->BgmSource()->isPlaying());
    EXPECT_EQ(sound->NowBGM(), BGM::None) << "the island's music is stopped under the story's";
    PlayThrough([] {});
    EXPECT_EQ(sound->NowBGM(), BGM::Map) << "the island's music is back after the story";
    sound->IsLog = false;
    EXPECT_EQ(log.Count("PlayBGM() : bgm_001"), 1) << log.Text();
    EXPECT_EQ(log.Count("PlaySE() : se_010"), 1);
}

TEST_F(StoryFlowTest, RewardPopupsShowEveryEntryInOrderThenTheCats) {
    auto entry = [](const char* title, bool cat, std::vector<ObjData> objs) {
        auto e = std::make_shared<StoryFinishData>();
        e->title = title;
        e->comment = "おめでとう";
        e->is_character = cat;
        e->reward_list = std::move(objs);
        return e;
    };
    std::vector<std::string> shown;
    flow->openGetPresentPopup = [&](const std::string& title, const std::string& text, const std::vector<ObjData>&,
                                    NoParameterDel next) {
        shown.push_back(title + "|" + text);
        next();
    };
    int done = 0;
    flow->GetStoryReward({entry("猫", true, {ObjData(ObjKind::KIND_CHARACTER, 2, 1)}),
                          entry("一", false, {ObjData(ObjKind::KIND_CREDIT, 1, 30)}), entry("空", false, {}),
                          entry("二", false, {ObjData(ObjKind::KIND_COLLECTION, 1, 1)})},
                         [&] { ++done; });
    // The entry without objects is a plain message; the cat comes last with its picture.
    ASSERT_TRUE(RunUntil([&] {
        if (auto* w = ui->GetWindow<TextWindow>(); w && w->IsOpen() && !w->isInAni()) {
            shown.push_back(w->title->text + "|" + w->text->text);
            w->OnClick_OK();
        }
        if (auto* w = ui->GetWindow<TextAndPictWindow>(); w && w->IsOpen() && !w->isInAni()) {
            shown.push_back("picture");
            w->OnClick_OK();
        }
        return done > 0;
    }));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].substr(0, 4), "一|");
    EXPECT_NE(shown[0].find(" × 30"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1], "空|おめでとう");
    EXPECT_EQ(shown[2].find(" × "), std::string::npos) << "a collection object shows its name only";
    EXPECT_EQ(shown[3], "picture");
    EXPECT_EQ(done, 1);
    // An empty answer goes on at once.
    flow->GetStoryReward({}, [&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(StoryFlowTest, AStoryFinishThatFailsStillLetsTheIslandGoOn) {
    User()->task_id = 1;
    for (const char* failing : {"story_finish", "stage_list"}) {
        SCOPED_TRACE(failing);
        engine::LogCapture log;
        FailNext(30001, failing);
        PlayThrough([&] { flow->PlayADV(1); });
        Frames(2);
        // No popups, but the step after them: the new-task view of a main story.
        EXPECT_TRUE(log.Contains("window opened: MapTaskWindow"));
        EXPECT_EQ(ui->GetWindow<TextAndPictWindow>(), nullptr);
    }
}
