// The stage window against the fake server: GO sends puzzle_start with the hearts and
// item_use_multi with the chosen items and fills the hand-over record; a cat stage spends
// the hearts set on it; a failed start gives the heart taken off for it back; too few
// hearts ask for the heart prices instead; a lock the player cannot pay for is released
// when the window opens.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/framework/ui/TextWindow.h"
#include "game/island/CharacterList.h"
#include "game/meta/MapStageWindiow.h"
#include "game/meta/MapUIManager.h"
#include "game/meta/PendingWindowNotice.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

using From = ToStageWindowPara::From;
using LumoraProject::Item;

class StageWindowServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignUpAndLoadUser();
        ASSERT_TRUE(DM()->LoadMasterData());
        Pending({});
        // What the new player holds, as the login chain stores it.
        auto items = std::make_shared<DataManager::List<PlayerItem>>();
        for (auto [id, n] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}}) {
            auto p = std::make_shared<PlayerItem>();
            p->obj_id = id;
            p->obj_value = n;
            items->push_back(p);
        }
        DM()->SetDataList<PlayerItem>(*items);
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_NE(scene, nullptr);
        engine::Instantiate(*scene);
        Frames(3);  // the island's driver fills the window cache
        ui = MapUIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
    static std::shared_ptr<StageList> Stage(int category, int stage, int target = 0) {
        auto s = std::make_shared<StageList>();
        s->category = category;
        s->stage_id = stage;
        s->tareget_score = target;
        return s;
    }
    MapStageWindiow* Open(std::shared_ptr<StageList> stage) {
        auto* w = ui->Open<MapStageWindiow>(std::make_shared<ToStageWindowPara>(stage, From::Map, false));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(Settle());
        return w;
    }
    static bool Started() {
        auto m = DM()->MapToPuzzleData;
        return m && m->PuzzleStartData && m->PuzzleStartData->stage;
    }
    MapUIManager* ui = nullptr;
};

TEST_F(StageWindowServerTest, GoSendsTheHeartAndTheChosenItemsAndHandsTheAnswerToThePuzzle) {
    MapStageWindiow* w = Open(Stage(1, 1));
    ASSERT_TRUE(w);
    w->OnClick_SelectItemColorBomb();
    w->OnClick_SelectItemHammer();
    w->OnClick_GO();
    ASSERT_TRUE(RunUntil([] { return Started(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("puzzle_start")["heart_num"], 1);
    EXPECT_EQ(LastParams("puzzle_start")["stage_id"], 1);
    EXPECT_EQ(LastParams("item_use_multi")["item_list"], (nlohmann::json{{"1", 1}, {"2", 1}, {"3", 0}, {"4", 0}}));
    auto m = DM()->MapToPuzzleData;
    EXPECT_EQ(m->ValueUseHeart, 1);
    EXPECT_EQ(m->SelectItems, (std::vector<Item>{Item::ColorBombDeploy, Item::SkillGaugeMax}));
    ASSERT_TRUE(m->StageMasterData);
    EXPECT_EQ(m->StageMasterData->stage_id, 1);
    EXPECT_GT(m->ContinueCoin, 0);
    // The server's count came back with user_info; the items were used there.
    EXPECT_EQ(User()->heart, 4);
    EXPECT_EQ(ItemCount(2), 0);
    ASSERT_TRUE(RunUntil([] { return SceneSwitch::Instance()->nextSceneID == SceneSwitch::SceneID::Puzzle; }));
}

TEST_F(StageWindowServerTest, ACatStageSpendsTheHeartsSetOnIt) {
    MapStageWindiow* w = Open(Stage(2, 1, 4000));
    ASSERT_TRUE(w);
    w->OnHeartSetting(3, 25000);
    w->OnClick_GO();
    ASSERT_TRUE(RunUntil([] { return Started(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("puzzle_start")["heart_num"], 3);
    auto m = DM()->MapToPuzzleData;
    EXPECT_EQ(m->ValueUseHeart, 3);
    EXPECT_EQ(m->CatScoreBonusIntByHeart, 250);
    EXPECT_EQ(User()->heart, 2);
}

TEST_F(StageWindowServerTest, AFailedStartGivesTheHeartBack) {
    MapStageWindiow* w = Open(Stage(1, 1));
    ASSERT_TRUE(w);
    const int before = User()->heart;
    FailNext(10001, "puzzle_start");
    w->OnClick_GO();
    // Taken off at once, before the answer.
    EXPECT_EQ(User()->heart, before - 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(User()->heart, before);
    EXPECT_FALSE(Started());
    EXPECT_TRUE(w->IsOpen());
    EXPECT_NE(SceneSwitch::Instance()->nextSceneID, SceneSwitch::SceneID::Puzzle);
}

TEST_F(StageWindowServerTest, TooFewHeartsForTheCatStageAskForTheHeartPricesInstead) {
    User()->heart = 4;
    MapStageWindiow* w = Open(Stage(2, 1, 4000));
    ASSERT_TRUE(w);
    w->OnHeartSetting(5, 50000);
    w->OnClick_GO();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Sent("payment_list_heart_all"));
    EXPECT_FALSE(Sent("puzzle_start"));
    EXPECT_EQ(User()->heart, 4);
    auto open = ui->NowOpenWindows();
    ASSERT_FALSE(open.empty());
    auto* notice = dynamic_cast<TextWindow*>(open.back());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title->text, PendingWindowNotice::Title("MapHeartShortageWindow"));
}

TEST_F(StageWindowServerTest, ALockThePlayerCannotPayForIsReleasedWhenTheWindowOpens) {
    // Lock the new player's cat in, then spend the coins below the lock's price.
    bool done = false;
    Connections().RequestTakeCatToPuzzle(1, [&](bool, bool) { done = true; }, LumoraProject::CatSnackStatus::IN_ROCK);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(Settle());
    auto cat = (*DM()->GetDataList<CharacterList>())[0];
    ASSERT_EQ(cat->TakeStatus(), LumoraProject::CatSnackStatus::IN_ROCK);
    User()->coin = 0;
    MapStageWindiow* w = Open(Stage(1, 1));
    ASSERT_TRUE(w);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastParams("character_puzzle"), (nlohmann::json{{"chara_id", 1}, {"status", 0}}));
    EXPECT_EQ((*DM()->GetDataList<CharacterList>())[0]->TakeStatus(), LumoraProject::CatSnackStatus::NONE);
}

}  // namespace
