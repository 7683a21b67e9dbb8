// The island scene's driver: where the opening chain begins, and the return step after a
// puzzle against the fake server (the island's data read again, then the bomb tutorial a
// won stage completes reported before anything of the island is built).
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/vn/AdvEngine.h"
#include "game/framework/ui/TextWindow.h"
#include "game/island/ADVManager.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapManager.h"
#include "game/island/MapObjManager.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Step = MapUIManager::MethodsOnMap;

class MapManagerChainTest : public HeadlessTest {};

TEST_F(MapManagerChainTest, TheChainBeginsAtTheFirstTutorialsTheNewsOrAfterAPuzzleTheStories) {
    struct Row {
        const char* name;
        std::vector<int> pending;
        bool backFromPuzzle;
        Step start;
    };
    const std::vector<Row> rows = {
        {"a plain start", {}, false, Step::News},
        {"back from a puzzle", {}, true, Step::Story},
        {"a first tutorial pending", {5}, false, Step::Tutorial},
        {"a first tutorial pending after a puzzle", {3, 10}, true, Step::Tutorial},
        {"only later tutorials pending", {8, 10, 13}, true, Step::Story},
        {"only later tutorials pending, no puzzle", {8, 13}, false, Step::News},
    };
    DataManager* dm = DataManager::Instance();
    dm->ServerType = ServerType::DebugServer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto status = std::make_shared<TutorialStatusData>();
        status->status = row.pending;
        dm->SetData<TutorialStatusData>(status);
        dm->PuzzleToMapData = std::make_shared<PuzzleToMapData>();
        dm->PuzzleToMapData->IsBackFromPuzzle = row.backFromPuzzle;
        EXPECT_EQ(MapManager::ChainStartWithoutPuzzle(), row.start);
    }
    // The day the advert counters were last reset is the whole date: the same day of
    // another month is another day.
    EXPECT_NE(MapManager::DayKey(2019, 5, 1), MapManager::DayKey(2019, 6, 1));
    EXPECT_NE(MapManager::DayKey(2019, 5, 1), MapManager::DayKey(2020, 5, 1));
}

struct ReturnCase {
    const char* name;
    int stage;
    bool won;
    PuzzleCategory category;
    std::vector<int> pending;  // as the server reports them on the way back
    int reported;              // the tutorial reported, 0 for none
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class MapReturnStepTest : public ServerTest, public ::testing::WithParamInterface<ReturnCase> {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignUpAndLoadUser();
        ASSERT_TRUE(DM()->LoadMasterData());
    }
    // The tutorial ids reported so far.
    static std::vector<int> Reported() {
        std::vector<int> out;
        for (auto& e : server->RequestsTo("/v12/"))
            if (e["params"].contains("user_tutorial_progress"))
                out.push_back(e["params"]["user_tutorial_progress"]["tutorial_id"].get<int>());
        return out;
    }
};

TEST_P(MapReturnStepTest, AWonMainStageReportsItsBombTutorialBeforeTheIslandIsBuilt) {
    const ReturnCase& c = GetParam();
    server->Control({{"command", "user_tutorial_status"}, {"times", 5}, {"api_return", {{"user_tutorial_status", c.pending}}}});
    auto back = std::make_shared<PuzzleToMapData>();
    back->IsBackFromPuzzle = true;
    back->IsWin = c.won;
    back->LastStageID = c.stage;
    back->LastStageCategory = c.category;
    DM()->PuzzleToMapData = back;
    const size_t before = server->RequestsTo("/v12/").size();

    engine::LogCapture log;
    auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
    ASSERT_NE(scene, nullptr);
    engine::Instantiate(scene);
    MapManager* driver = engine::FindObjectOfType<MapManager>();
    ASSERT_NE(driver, nullptr);
    MapObjManager* objects = engine::FindObjectOfType<MapObjManager>();
    ASSERT_NE(objects, nullptr);
    // Whether the island stood already in the frame the report was first seen.
    bool seenReport = false, builtBeforeReport = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!seenReport && !Reported().empty()) {
                seenReport = true;
                builtBeforeReport = !objects->AllArea.empty();
            }
            return driver->isInit;
        },
        60));
    ASSERT_TRUE(Settle());

    // The island's data were read again first: the personal offer, then the island's own
    // phases ending with the user record.
    auto requests = server->RequestsTo("/v12/");
    std::vector<std::string> sent;
    for (size_t i = before; i < requests.size(); ++i)
        for (auto& name : requests[i]["commands"]) sent.push_back(name.get<std::string>());
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "payment_credit_personal");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "user_info"), sent.end());

    const std::vector<int> reports = Reported();
    if (c.reported == 0) {
        // Nothing of the return step; a later guide of the opening chain may report 13.
        for (int id : reports) EXPECT_EQ(id, 13) << "tutorial " << id;
    } else {
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front(), c.reported);
        EXPECT_FALSE(builtBeforeReport) << "the report goes out before the island is built";
    }
    EXPECT_TRUE(log.Contains("MethodOnOpenMap : Story"));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, MapReturnStepTest,
    ::testing::Values(ReturnCase{"Stage6WonReportsTheColourBomb", 6, true, PuzzleCategory::MainPuzzle, {10}, 10},
                      ReturnCase{"Stage7WonReportsTheLineBomb", 7, true, PuzzleCategory::MainPuzzle, {11}, 11},
                      ReturnCase{"Stage8WonReportsTheFullGauge", 8, true, PuzzleCategory::MainPuzzle, {12}, 12},
                      ReturnCase{"Stage6LostReportsNothing", 6, false, PuzzleCategory::MainPuzzle, {10}, 0},
                      ReturnCase{"Stage6WonWithoutItsTutorialPending", 6, true, PuzzleCategory::MainPuzzle, {11}, 0},
                      ReturnCase{"Stage5WonHasNoBombTutorial", 5, true, PuzzleCategory::MainPuzzle, {10, 11, 12}, 0},
                      ReturnCase{"AnEventStage6ReportsNothing", 6, true, PuzzleCategory::EventPuzzle, {10}, 0}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class IslandStoryTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignUpAndLoadUser();
        ASSERT_TRUE(DM()->LoadMasterData());
        // The sign-up's pending tutorials: the opening first.
        Pending({1, 2, 3, 5, 6, 13});
    }
    // Frames until pred holds, tapping through the story's pages and closing its messages.
    bool PlayUntil(const std::function<bool()>& pred, double seconds = 60) {
        return RunUntil(
            [&] {
                MapUIManager* ui = MapUIManager::Instance();
                if (ui && ui->ADV)
                    if (auto* e = ui->ADV->Engine(); e && e->state() == engine::vn::AdvEngine::State::Text) e->OnTap();
                if (auto* w = ui ? ui->GetWindow<TextWindow>() : nullptr; w && w->IsOpen() && !w->isInAni()) w->OnClick_OK();
                return pred();
            },
            seconds);
    }
};

TEST_F(IslandStoryTest, ANewPlayersIslandTellsTheOpeningThenAStoryBuildsOnIt) {
    engine::LogCapture log;
    auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
    ASSERT_NE(scene, nullptr);
    engine::Instantiate(scene);
    MapManager* driver = engine::FindObjectOfType<MapManager>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(RunUntil([&] { return driver->isInit; }, 60));
    MapUIManager* ui = MapUIManager::Instance();
    ASSERT_TRUE(ui && ui->ADV);
    // The opening plays first; its end is reported, then the opening chain runs.
    ASSERT_TRUE(RunUntil([&] { return ui->IsStoryPlay(); }, 20));
    EXPECT_TRUE(log.Contains(">>>>>>>>>Play ADV : boy_Opening_Story"));
    ASSERT_TRUE(PlayUntil([&] { return log.Contains("MethodOnOpenMap : Tutorial"); }));
    EXPECT_FALSE(ui->IsStoryPlay());
    ASSERT_TRUE(Settle());
    auto reports = server->RequestsTo("/v12/");
    bool reported = false;
    for (auto& e : reports)
        if (e["params"].contains("user_tutorial_progress"))
            reported = reported || e["params"]["user_tutorial_progress"]["tutorial_id"] == 1;
    EXPECT_TRUE(reported);

    // The first main story, first played: it builds the pier, clears the rubble, moves
    // the camera there, and is reported.
    MapObjManager* objects = engine::FindObjectOfType<MapObjManager>();
    ASSERT_NE(objects, nullptr);
    ASSERT_FALSE(objects->IsExist(1));
    ASSERT_TRUE(objects->IsExist(49));
    driver->PlayADV(1);
    ASSERT_TRUE(RunUntil([&] { return ui->IsStoryPlay(); }, 20));
    EXPECT_TRUE(log.Contains(">>>>>>>>>Play ADV : boy_main_001"));
    ASSERT_TRUE(PlayUntil([&] { return !ui->IsStoryPlay(); }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(objects->IsExist(1));
    EXPECT_FALSE(objects->IsExist(49));
    EXPECT_FALSE(log.Contains("already exist")) << "the story's objects fit the island";
    const engine::Vector3 cam = driver->cameraController->CameraPos();
    EXPECT_NEAR(cam.x, 9.4f, 0.3f);
    EXPECT_EQ(CountSent("story_finish"), 1);
    EXPECT_EQ(LastParams("story_finish")["story_id"], 1);
    // A main story goes on with the new-task view.
    ASSERT_TRUE(PlayUntil([&] { return log.Contains("window opened: MapTaskWindow"); }, 20));
}

}  // namespace
