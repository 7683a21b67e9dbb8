// The heads-up display's hearts against the fake server on the virtual clock: the
// countdown to the next heart read from the server clock, the re-poll of user_info while
// a due heart has not come (at most once per 0.6 s after each answer, 00:00 meanwhile),
// and no polling at the maximum.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/net/ServerTime.h"
#include "game/meta/MapMainWindow.h"
#include "game/meta/MapUIManager.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MapMainHeartTextTest, TheCountdownShowsWholeMinutesAndSeconds) {
    struct Row {
        float seconds;
        const char* text;
    };
    const std::vector<Row> rows = {
        {125.7f, "02:05"}, {0.0f, "00:00"}, {-3.0f, "00:00"}, {59.99f, "00:59"}, {1799.5f, "29:59"}, {3600.0f, "60:00"},
    };
    for (const Row& r : rows) EXPECT_EQ(MapMainWindow::TimeText(r.seconds), r.text) << r.seconds;
}

class MapMainHeartTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        server->Control({{"settings", {{"server_date_time", "2019-05-01 12:00:00"}}}});
        SignUpAndLoadUser();
        ASSERT_TRUE(DM()->LoadMasterData());
        ASSERT_EQ(DM()->MaxNumberHeart(), 5);
        ASSERT_EQ(DM()->IntervalRecoverHeart(), 1800);
        DM()->SetData<ServerTime>(std::make_shared<ServerTime>(*ServerTime::ParseServerDate("2019-05-01 12:00:00")));
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_TRUE(scene);
        for (const auto& child : scene->root["children"])
            if (child["name"] == "UIManager") engine::Instantiate(*engine::Prefab::FromJson(child, "Scenes/Map"));
        ui = engine::FindObjectOfType<MapUIManager>();
        ASSERT_TRUE(ui);
        ui->Init();
    }
    // The user record as the display finds it, then the display opened over it.
    void Open(int hearts, const char* lastRecover) {
        auto user = User();
        user->heart = hearts;
        user->last_heart_recover_date = lastRecover;
        ui->OpenMainWindow();
        main = ui->MainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(main->txtTimeHeart);
    }
    // The server's next user_info answers: this many hearts, recovered last at that date.
    static void Answer(int hearts, const char* lastRecover, int times = 100) {
        server->Control({{"command", "user_info"},
                         {"times", times},
                         {"api_return", {{"user_info", {{"heart", hearts}, {"last_heart_recover_date", lastRecover},
                                                        {"coin", 100}, {"star", 1}}}}}});
    }
    std::string Countdown() const { return main->txtTimeHeart->text; }

    MapUIManager* ui = nullptr;
    MapMainWindow* main = nullptr;
};

TEST_F(MapMainHeartTest, ADueHeartIsAskedForAtMostOncePerSixTenthsOfASecondAfterEachAnswer) {
    // Due at 10:30 by the server clock's 12:00, and the server keeps it back.
    Answer(3, "2019-05-01 10:00:00");
    Open(3, "2019-05-01 10:00:00");
    const int before = CountSent("user_info");
    std::vector<float> polls, answers;
    int sent = before;
    bool wasBusy = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const int now = CountSent("user_info");
            if (now > sent) {
                polls.push_back(engine::Time::time());
                sent = now;
            }
            if (wasBusy && !main->isBusy) answers.push_back(engine::Time::time());
            wasBusy = main->isBusy;
            if (main->isBusy) {
                EXPECT_EQ(Countdown(), "00:00");
            }
            return polls.size() >= 4;
        },
        30));
    ASSERT_GE(answers.size(), 3u);
    for (size_t k = 1; k < polls.size(); ++k)
        EXPECT_GE(polls[k] - answers[k - 1], 0.6f - 1e-3f) << "poll " << k << " came too soon after the answer";
    EXPECT_EQ(main->numHeart->text, "3");

    // The heart comes: the count rises, the countdown runs from the new recovery and no
    // more polls go out.
    Answer(4, "2019-05-01 12:00:00");
    ASSERT_TRUE(RunUntil([&] { return main->numHeart->text == "4"; }, 20));
    ASSERT_TRUE(Settle());
    const int after = CountSent("user_info");
    Frames(20);
    EXPECT_EQ(CountSent("user_info"), after);
    EXPECT_EQ(Countdown().substr(0, 3), "29:") << Countdown();
}

TEST_F(MapMainHeartTest, AtTheMaximumTheCountdownSaysMaxAndNothingIsAsked) {
    Open(5, "2019-05-01 10:00:00");
    const int before = CountSent("user_info");
    Frames(30);
    EXPECT_EQ(Countdown(), "MAX");
    EXPECT_EQ(CountSent("user_info"), before);
}

TEST_F(MapMainHeartTest, ACountdownStillRunningIsShownAndNotPolled) {
    // Recovered at 11:58:00: the next heart is due at 12:28:00, 28 minutes on.
    Open(2, "2019-05-01 11:58:00");
    const int before = CountSent("user_info");
    Frames(8);
    EXPECT_EQ(Countdown().substr(0, 3), "27:") << Countdown();
    EXPECT_EQ(CountSent("user_info"), before);
}

}  // namespace
