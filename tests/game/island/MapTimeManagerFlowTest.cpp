// The map clock against the fake server: a cat back from its adventure one second after
// the server clock's now is fetched on time and its rewards shown one message at a time;
// empty fetches back off by a growing wait on the virtual clock; offline the cat-reward
// step still ends the opening chain.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/net/ServerTime.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/MapUIManager.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Stand-ins for the island windows the clock looks at, under their window names (unless
// the real windows are part of the build, whose classes then carry those names).
class IslandMainWindow : public WindowBase {};
class IslandTaskWindow : public WindowBase {};

template <class W>
void NameWindow(const char* name) {
    if (!engine::TypeRegistry::Get().Find(std::string_view(name))) engine::RegisterType<W>(name);
}

class MapTimeManagerFlowTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        NameWindow<IslandMainWindow>("MapMainWindow");
        NameWindow<IslandTaskWindow>("MapTaskWindow");
        server->Control({{"settings", {{"server_date_time", "2019-05-01 12:00:00"}}}});
        SignUpAndLoadUser();
        DM()->SetData<ServerTime>(std::make_shared<ServerTime>(*ServerTime::ParseServerDate("2019-05-01 12:00:00")));
        // The island's window manager, from the island scene's own layout.
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_TRUE(scene);
        for (const auto& child : scene->root["children"])
            if (child["name"] == "UIManager") engine::Instantiate(*engine::Prefab::FromJson(child, "Scenes/Map"));
        ui = MapUIManager::Instance() ? MapUIManager::Instance() : engine::FindObjectOfType<MapUIManager>();
        ASSERT_TRUE(ui);
        ui->Init();
        main = OpenStandIn<IslandMainWindow>("MapMainWindow");
        clock = engine::GameObject::Create("Map Camera")->AddComponent<MapTimeManager>();
    }
    // The window registered under that name: the stand-in, or the real window once it is
    // part of the build.
    template <class W>
    WindowBase* OpenStandIn(const char* name) {
        auto* w = dynamic_cast<WindowBase*>(engine::GameObject::Create(name)->AddComponent(name));
        ui->AddWindow(w);
        return w;
    }
    static std::shared_ptr<CharacterList> Cat(int id, int status, const char* releaseEnd) {
        auto c = std::make_shared<CharacterList>();
        c->master_id = id;
        c->status = status;
        c->release_end = releaseEnd;
        return c;
    }
    static nlohmann::json Reward(const char* comment, int kind, int id, int value) {
        return {{"title", "t"}, {"comment", comment}, {"reward_list", {{{"obj_kind", kind}, {"obj_id", id}, {"obj_value", value}}}}};
    }
    std::vector<TextAndPictWindow*> Messages() const {
        std::vector<TextAndPictWindow*> out;
        for (WindowBase* w : ui->NowOpenWindows())
            if (auto* m = dynamic_cast<TextAndPictWindow*>(w)) out.push_back(m);
        return out;
    }
    static std::string TextOf(TextAndPictWindow* w) { return w && w->Contents ? w->Contents->text : std::string(); }

    MapUIManager* ui = nullptr;
    WindowBase* main = nullptr;
    MapTimeManager* clock = nullptr;
};

TEST_F(MapTimeManagerFlowTest, RewardsFetchedOverTheTaskWindowWaitUntilOnlyTheMainWindowIsLeft) {
    DM()->SetDataList<CharacterList>({Cat(2, 2, "2019-05-01 11:59:00")});
    server->Control({{"command", "present_chara_reward"},
                     {"api_return", {{"present_chara_reward", {Reward("home again", 110, 1, 2)}},
                                     {"character_list", {{{"master_id", 2}, {"status", 1}}}}}}});
    WindowBase* task = OpenStandIn<IslandTaskWindow>("MapTaskWindow");
    clock->Init();
    clock->Update_AllTimeData();
    ASSERT_TRUE(RunUntil([&] { return Sent("present_chara_reward"); }));
    ASSERT_TRUE(Settle());
    Frames(5);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(clock->rewards.size(), 1u);
    ui->RemoveWindow(task);
    ASSERT_TRUE(RunUntil([&] { return !Messages().empty(); }));
    EXPECT_TRUE(clock->rewards.empty());
}

TEST_F(MapTimeManagerFlowTest, ACatBackOneSecondFromNowIsFetchedOnTimeAndItsRewardsShownOneByOne) {
    // Away until one second after the server clock's now; another cat stays at home.
    DM()->SetDataList<CharacterList>({Cat(2, 2, "2019-05-01 12:00:01"), Cat(4, 1, "")});
    server->Control({{"command", "present_chara_reward"},
                     {"api_return", {{"present_chara_reward", {Reward("たからものを見つけたよ", 110, 1, 3),
                                                               Reward("おみやげだよ", 240, 1, 1)}},
                                     {"character_list", {{{"master_id", 2}, {"status", 1}}, {{"master_id", 4}, {"status", 1}}}}}}});
    clock->Init();
    clock->Update_AllTimeData();
    EXPECT_FALSE(clock->isReturn);
    EXPECT_EQ(clock->NextReturnTime, *ServerTime::ParseServerDate("2019-05-01 12:00:01"));
    const size_t before = server->RequestsTo("/v12/").size();
    // A quarter second per frame: not yet due after three frames ...
    Frames(3);
    EXPECT_FALSE(Sent("present_chara_reward"));
    EXPECT_EQ(server->RequestsTo("/v12/").size(), before);
    // ... due on the fourth, fetched at once.
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return Sent("present_chara_reward"); }, 5));
    EXPECT_EQ(CountSent("present_chara_reward"), 1);
    ASSERT_TRUE(Settle());
    // The new cat list is stored and the clock has nothing more due.
    ASSERT_TRUE(RunUntil([&] { return !Messages().empty() && !Messages()[0]->isInAni(); }));
    EXPECT_EQ(DM()->GetDataFromList<CharacterList>([](const CharacterList& c) { return c.master_id == 2; })->status, 1);
    EXPECT_EQ(clock->NextReturnTime, MapTimeManager::nullTime);
    // One message at a time, in the answer's order; the second follows the first's close.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(TextOf(Messages()[0]).rfind("たからものを見つけたよ\n", 0), 0u) << TextOf(Messages()[0]);
    EXPECT_NE(TextOf(Messages()[0]).find(" × 3"), std::string::npos) << TextOf(Messages()[0]);
    Messages()[0]->OnClick_OK();
    ASSERT_TRUE(RunUntil([&] {
        auto m = Messages();
        return m.size() == 1 && !m[0]->isInAni() && TextOf(m[0]).rfind("おみやげだよ", 0) == 0;
    }));
    EXPECT_EQ(TextOf(Messages()[0]).find(" × "), std::string::npos) << "a collection item shows its name only";
    // The fetch's own batch counted the presents once; the end of the line-up again.
    const int countsBefore = CountSent("present_count");
    Messages()[0]->OnClick_OK();
    // After the last message the present count is refreshed and the clock is free again.
    ASSERT_TRUE(RunUntil([&] { return Messages().empty() && CountSent("present_count") > countsBefore; }));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(clock->isBusy);
    EXPECT_EQ(CountSent("present_chara_reward"), 1);
}

TEST_F(MapTimeManagerFlowTest, EmptyFetchesAreRetriedAfterAGrowingWait) {
    EXPECT_EQ(MapTimeManager::RetryDelay(1), 60);
    EXPECT_EQ(MapTimeManager::RetryDelay(2), 120);
    EXPECT_EQ(MapTimeManager::RetryDelay(3), 180);
    DM()->SetDataList<CharacterList>({Cat(2, 2, "2019-05-01 11:59:00")});
    server->Control({{"command", "present_chara_reward"}, {"times", 10},
                     {"api_return", {{"present_chara_reward", nlohmann::json::array()}}}});
    clock->Init();
    clock->Update_AllTimeData();
    ASSERT_TRUE(RunUntil([&] { return CountSent("present_chara_reward") == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(clock->countFail, 1);
    // Waits of 60, 120 and 180 s on the virtual clock (a quarter second per frame); the
    // watch stays paused meanwhile.
    for (int wait : {60, 120, 180}) {
        SCOPED_TRACE(wait);
        const int sentBefore = CountSent("present_chara_reward");
        Frames(wait * 4 - 8);
        EXPECT_EQ(CountSent("present_chara_reward"), sentBefore);
        EXPECT_TRUE(Messages().empty());
        ASSERT_TRUE(RunUntil([&] { return CountSent("present_chara_reward") == sentBefore + 1; }));
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(clock->countFail, 4);
    // A recomputation after a stored cat list clears the count and wakes the watch.
    clock->Update_AllTimeData();
    EXPECT_EQ(clock->countFail, 0);
}

TEST_F(MapTimeManagerFlowTest, OfflineTheCatRewardStepEndsTheChainAtOnce) {
    DM()->ServerType = ServerType::Local;
    DM()->SetDataList<CharacterList>({Cat(2, 2, "2019-05-01 11:00:00")});
    clock->Init();
    ASSERT_TRUE(clock->isReturn);
    engine::LogCapture log;
    clock->CheckCharaReward();
    EXPECT_TRUE(log.Contains("MethodOnOpenMap : Max"));
    EXPECT_EQ(server->RequestsTo("/v12/").size(), 2u);  // only the sign-up's
}

}  // namespace
