// The animation-off window: what a fresh install shows, what a tap switches and what it
// reports to the fake server, and the local use that reports nothing.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/meta/AniOffWindow.h"
#include "game/meta/AniOffWindowParamater.h"
#include "game/meta/MapUIManager.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks the window end to end: SetUp registers a user with the fake server and instantiates the
// map scene, which supplies the MapUIManager that Open goes through. A test then fires the
// buttons' click events and compares the labels and sprites with the flags in LocalData.
// Reported() reads the other end, the settings that reached the server. Opening a window before
// SetUp has finished would fail, because Open uses the manager without a null check.
class AniOffWindowTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        bool done = false;
        // The answer arrives through a callback, so RunUntil below has to keep the engine going
        // until done is set.
        Connections().CreateNewUser(1, [&](std::shared_ptr<UserInit> u, bool isError) {
            EXPECT_FALSE(isError);
            EXPECT_TRUE(u);
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_NE(scene, nullptr);
        engine::Instantiate(*scene);
        Frames(1);
        ASSERT_NE(MapUIManager::Instance(), nullptr);
    }
    // Uses EXPECT because gtest's ASSERT macros need a void function. A null window is therefore
    // returned, and callers assert on it before they use it.
    AniOffWindow* Open(std::shared_ptr<WindowParameter> p) {
        auto* w = MapUIManager::Instance()->Open<AniOffWindow>(std::move(p));
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(w->btnADVTxt && w->btnPuzzleTxt && w->btnADV && w->btnPuzzle && w->on && w->off);
        }
        return w;
    }
    // A tap on a button of the template, through its click event.
    static void Click(engine::Image* button) { button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke(); }
    // The flags of every user_app_setting the server received, in order.
    static std::vector<std::pair<int, int>> Reported() {
        // Requests without a user_app_setting are skipped. Each remaining one gives a pair in the
        // order story, puzzle, where 1 means the animation is off.
        std::vector<std::pair<int, int>> out;
        for (auto& e : server->RequestsTo("/v12/"))
            if (e["params"].contains("user_app_setting")) {
                const auto& p = e["params"]["user_app_setting"];
                out.emplace_back(p["flag_anime_story"].get<int>(), p["flag_anime_puzzle"].get<int>());
            }
        return out;
    }
};

TEST_F(AniOffWindowTest, AFreshInstallShowsStoriesOffAndATapSwitchesAndReportsBoth) {
    AniOffWindow* w = Open(std::make_shared<AniOffWindowParamater>(false));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->btnADVTxt->text, "会話劇 OFF");
    EXPECT_EQ(w->btnADV->sprite, w->off);
    EXPECT_EQ(w->btnPuzzleTxt->text, "パズル ON");
    EXPECT_EQ(w->btnPuzzle->sprite, w->on);
    ASSERT_TRUE(Settle());

    engine::LogCapture log;
    Click(w->btnADV.get());
    EXPECT_EQ(w->btnADVTxt->text, "会話劇 ON");
    EXPECT_EQ(w->btnADV->sprite, w->on);
    EXPECT_FALSE(LocalData::IsAniOffMode());
    // Settling between taps lets this report go out before the puzzle flag changes.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("anime off: True"));

    Click(w->btnPuzzle.get());
    EXPECT_EQ(w->btnPuzzleTxt->text, "パズル OFF");
    EXPECT_EQ(w->btnPuzzle->sprite, w->off);
    EXPECT_TRUE(LocalData::IsAniOffMode_Puzzle());
    ASSERT_TRUE(Settle());
    // Every report carries both flags, not just the one switched: stories on with puzzles still on
    // gives {0, 0}, then puzzles off gives {0, 1}.
    EXPECT_EQ(Reported(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));

    // A failed report keeps the switch as it is.
    server->Control({{"retry", 4}});
    Click(w->btnADV.get());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LocalData::IsAniOffMode());
    EXPECT_EQ(w->btnADVTxt->text, "会話劇 OFF");
}

TEST_F(AniOffWindowTest, OpenedForLocalUseItSwitchesWithoutReporting) {
    AniOffWindow* w = Open(std::make_shared<AniOffWindowParamater>(true));
    ASSERT_TRUE(w);
    Click(w->btnADV.get());
    Click(w->btnPuzzle.get());
    ASSERT_TRUE(Settle());
    // Both flags have flipped from the fresh state: stories went from off to on, puzzles from on
    // to off.
    EXPECT_FALSE(LocalData::IsAniOffMode());
    EXPECT_TRUE(LocalData::IsAniOffMode_Puzzle());
    EXPECT_TRUE(Reported().empty());

    // A plain parameter reports.
    w->CloseWindow();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(RunUntil([] { return !MapUIManager::Instance()->GetWindow<AniOffWindow>(); }));
    AniOffWindow* plain = Open(std::make_shared<WindowParameter>());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->btnADVTxt->text, "会話劇 ON");
    Click(plain->btnADV.get());
    ASSERT_TRUE(Settle());
    // The tap turns stories off again, and the puzzle flag is the one changed locally above, so
    // the first report is {1, 1}.
    EXPECT_EQ(Reported(), (std::vector<std::pair<int, int>>{{1, 1}}));
}

}  // namespace
