// A story task against the fake server: task_start first, the story only when the server
// started the task; the task window is already gone either way.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/meta/MapTaskListWindow.h"
#include "game/meta/MapUIManager.h"
#include "game/meta/TaskListData.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

class TaskWindowServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignUpAndLoadUser();
        ASSERT_TRUE(DM()->LoadMasterData());
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_NE(scene, nullptr);
        engine::Instantiate(*scene);
        Frames(3);  // the island's driver fills the window cache
        ui = MapUIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
    static std::shared_ptr<TaskListData> Task(int category, int eventID, int storyID, int action) {
        auto t = std::make_shared<TaskListData>();
        t->category = category;
        t->event_id = eventID;
        t->task_id = 1;
        t->payment_type = category == 1 ? 1 : 2;
        t->cost = 1;
        t->story_id = storyID;
        t->can_progress = category == 1;
        t->action_type = action;
        return t;
    }
    // Taps the task and waits until the window is gone and the requests are answered.
    void Tap(const std::shared_ptr<TaskListData>& task) {
        DM()->SetDataList<TaskListData>({task});
        auto* w = ui->Open<MapTaskListWindow>(std::make_shared<ToTaskWindowPara>(false));
        ASSERT_TRUE(w);
        ASSERT_TRUE(Settle());
        w->ClickItem(task);
        ASSERT_TRUE(RunUntil([&] { return Sent("task_start"); }));
        ASSERT_TRUE(Settle());
        for (WindowBase* open : ui->NowOpenWindows()) EXPECT_NE(open->WindowName(), "MapTaskWindow");
    }
    MapUIManager* ui = nullptr;
};

TEST_F(TaskWindowServerTest, ACatStoryIsStartedOnTheServerBeforeItPlays) {
    engine::LogCapture log;
    Tap(Task(2, 1, 1011, 2));
    EXPECT_EQ(LastParams("task_start"), (nlohmann::json{{"category", 2}, {"event_id", 1}, {"task_id", 1}}));
    EXPECT_TRUE(RunUntil([&] { return log.Contains("PlayADV >> storyID'1011'"); }, 5));
}

TEST_F(TaskWindowServerTest, AMainStoryTheServerDoesNotStartDoesNotPlay) {
    // A new player holds no star for the first main task.
    engine::LogCapture log;
    Tap(Task(1, 0, 1, 0));
    EXPECT_EQ(LastParams("task_start"), (nlohmann::json{{"category", 1}, {"event_id", 0}, {"task_id", 1}}));
    Frames(10);
    EXPECT_FALSE(log.Contains("PlayADV"));
}

}  // namespace
