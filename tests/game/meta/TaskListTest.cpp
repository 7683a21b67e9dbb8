// The task list: which row each kind of task gets (or none), what the rows show, and
// what a tap on a task leads to from the task window.
#include "engine/ui/RectTransform.h"
#include "game/data/master/MasterTask.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/StageList.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/framework/util/Helper.h"
#include "game/meta/AdvertiseTaskListItem.h"
#include "game/meta/HardModeTaskListItem.h"
#include "game/meta/MainTaskListItem.h"
#include "game/meta/MapStageWindiow.h"
#include "game/meta/MapTaskListWindow.h"
#include "game/meta/ReturnCatTaskListItem.h"
#include "game/meta/SuddenTaskListItem.h"
#include "game/framework/util/Helper.h"
#include "game/meta/TaskFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the task window from stored tasks to what a tap opens. OpenTasks stores a list and opens
// the window, Rows reads the row components built from it, and ClickItem starts the way a tap
// would take. Which rows appear also depends on state outside the list, namely the player's stage
// and the puzzle count kept in LocalData for adverts, so tests that need those set them before
// opening. Taps lead through notices and closing windows over several frames, hence the waits
// between steps.
class TaskListTest : public TaskFixture {
protected:
    // Stores the tasks before opening, since the window builds its rows from the stored list.
    // isNew travels in the window's parameter and puts the new mark on rows.
    MapTaskWindow* OpenTasks(DataManager::List<TaskListData> tasks, bool isNew = false) {
        dm->SetDataList<TaskListData>(tasks);
        auto* w = ui->Open<MapTaskListWindow>(std::make_shared<ToTaskWindowPara>(isNew));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(Settled());
        return w;
    }
    // Leaves out rows waiting to be destroyed, which can still hang under the content after a
    // rebuild.
    static std::vector<TaskListItem*> Rows(MapTaskWindow* w) {
        std::vector<TaskListItem*> out;
        for (engine::Transform* t : w->m_TaskList->content->children())
            if (auto* item = t->gameObject()->GetComponent<TaskListItem>(); item && !item->IsPendingDestroy()) out.push_back(item);
        return out;
    }
};

TEST_F(TaskListTest, EachKindOfTaskGetsItsRowOrNone) {
    // The advert of setting 1 is due (its counter at view_span); hard mode opens at stage 20.
    LocalData::ResetPuzzleCountForAdvertisement(0);
    // Each case names everything the choice rests on. Hard mode, for example, needs action 6 and
    // stage 20 together: action 6 at stage 19 gives no row, and neither does action 0 at stage 20.
    // An empty path means no row.
    struct Case {
        TaskType category;
        int action, eventID, stageID;
        std::string path;
    } cases[] = {
        {TaskType::MainTask, 0, 0, 5, TaskList::MAIN_ITEM_PATH},
        {TaskType::CatTask, 0, 3, 5, TaskList::SUDDEN_ITEM_PATH},
        {TaskType::CatTask, 1, 3, 5, TaskList::SUDDEN_ITEM_PATH},
        {TaskType::CatTask, 2, 3, 5, TaskList::SUDDEN_ITEM_PATH},
        {TaskType::CatTask, 6, 3, 5, TaskList::SUDDEN_ITEM_PATH},
        {TaskType::CatTask, 3, 3, 5, TaskList::RETURN_CAT_ITEM_PATH},
        {TaskType::CatTask, 4, 3, 5, TaskList::RETURN_CAT_ITEM_PATH},
        {TaskType::Advertisement, 0, 1, 5, TaskList::ADVERTISE_ITEM_PATH},
        {TaskType::Advertisement, 0, 2, 5, ""},  // the heart-shortage window's advert
        {TaskType::HardMode, 6, 0, 20, TaskList::HARD_MODE_PATH},
        {TaskType::HardMode, 6, 0, 19, ""},  // hard mode not open yet
        {TaskType::HardMode, 0, 0, 20, ""},
        {static_cast<TaskType>(3), 0, 0, 20, ""},
    };
    for (const auto& c : cases) {
        // Set before each call because the player's stage takes part in the choice; the two
        // hard-mode cases with action 6 differ in nothing else.
        user->stage_id = c.stageID;
        EXPECT_EQ(TaskList::TemplatePath(*Task(c.category, c.action, c.eventID)), c.path)
            << "category " << static_cast<int>(c.category) << " action " << c.action << " event " << c.eventID;
    }
    // An advert whose puzzle count has not come round yet gets no row.
    LocalData::ResetPuzzleCountForAdvertisement(1);
    EXPECT_EQ(TaskList::TemplatePath(*Task(TaskType::Advertisement, 0, 1)), std::string());
}

TEST_F(TaskListTest, RowsShowTheirTaskAndTheNewMark) {
    // The cat's id equals the event_id 3 of the cat tasks below, which ties those rows to this
    // cat.
    dm->SetDataList<CharacterList>({Cat(3)});
    (*dm->GetDataList<CharacterList>())[0]->bonus_level = 10;
    auto main = Task(TaskType::MainTask, 0, 0, 1, "島のおはなし");
    auto story = Task(TaskType::CatTask, 2, 3, 0, "ねこのおはなし");
    // Payment type 3 against the story's 0 is what makes this row show a cost further down.
    auto puzzle = Task(TaskType::CatTask, 1, 3, 3, "ねこと遊ぶ");
    auto back = Task(TaskType::CatTask, 3, 3, 0, "おむかえ");
    MapTaskWindow* w = OpenTasks({main, story, puzzle, back}, true);
    ASSERT_TRUE(w);
    auto rows = Rows(w);
    ASSERT_EQ(rows.size(), 4u);
    // The cast to the row's own class shows which template was built; the rows come in the order
    // of the stored tasks.
    auto* m = dynamic_cast<MainTaskListItem*>(rows[0]);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_TaskName->text, "島のおはなし");
    // The 3 is the cost that Task() gives to every task.
    EXPECT_EQ(m->m_numStar->text, "3");
    EXPECT_TRUE(Helper::FindChild(m->m_TaskIcon->transform(), "iconNew", false)->activeSelf());

    auto* s = dynamic_cast<SuddenTaskListItem*>(rows[1]);
    auto* p = dynamic_cast<SuddenTaskListItem*>(rows[2]);
    ASSERT_TRUE(s && p);
    // The level is the task's chara_level of 4, not the level 2 that Cat() gives the cat.
    EXPECT_EQ(s->valueLv->text, "Lv.4");
    EXPECT_FALSE(s->objCost->activeSelf());  // a story costs nothing
    EXPECT_TRUE(p->objCost->activeSelf());
    // The board follows the kind of task: the story with action 2 takes picture 0, the puzzle with
    // action 1 takes picture 1.
    EXPECT_EQ(s->imgBoard->sprite, s->spriteBoads[0]);
    EXPECT_EQ(p->imgBoard->sprite, p->spriteBoads[1]);
    EXPECT_TRUE(s->imgIconMood->gameObject()->activeSelf());  // the cat is in a good mood
    EXPECT_TRUE(dynamic_cast<ReturnCatTaskListItem*>(rows[3]));
    TaskFixture::SaveShot("task_window");
}

// Titles may name cats by placeholder: every kind of row shows the name the player gave
// the cat, or the cat's own name for a cat not kept.
TEST_F(TaskListTest, EveryRowNamesTheCatsOfItsTitle) {
    LocalData::ResetPuzzleCountForAdvertisement(0);  // the advert row is due
    user->stage_id = 20;                              // hard mode is open
    auto kept = Cat(3);
    kept->name = "おもち";
    dm->SetDataList<CharacterList>({kept});
    // Cat 4 is not in the player's list and cat 3 is, so one title covers both sources of a name.
    const std::string title = "#cat_4name#と#cat_3name#の港";
    MapTaskWindow* w = OpenTasks({Task(TaskType::MainTask, 0, 0, 1, title), Task(TaskType::CatTask, 2, 3, 0, title),
                                  Task(TaskType::CatTask, 3, 3, 0, title), Task(TaskType::Advertisement, 0, 1, 0, title),
                                  Task(TaskType::HardMode, 6, 0, 0, title)});
    ASSERT_TRUE(w);
    auto rows = Rows(w);
    // Five rows for five tasks: without the counter reset and stage 20 above, the advert and the
    // hard-mode task would get none, and their titles would go unchecked.
    ASSERT_EQ(rows.size(), 5u);
    for (TaskListItem* row : rows) {
        SCOPED_TRACE(row->gameObject()->name);
        ASSERT_TRUE(row->m_TaskName);
        // Cat 4 falls back to its own name トラ, while cat 3 shows おもち, the name set on the kept
        // cat.
        EXPECT_EQ(row->m_TaskName->text, "トラとおもちの港");
    }
}

// The longest titles of the task master, with the cats' names put in, fit their row's name
// field whole: nothing is cut at the field's last line.
TEST_F(TaskListTest, EveryMasterTitleFitsItsRowWhole) {
    auto masters = dm->GetDataList<MasterTask>();
    // An empty master table would leave no rows to look at, and the test would pass without
    // checking anything.
    ASSERT_TRUE(masters && !masters->empty());
    DataManager::List<TaskListData> tasks;
    for (const auto& m : *masters) {
        const bool main = m->category == static_cast<int>(TaskType::MainTask);
        // Any category but the main one is treated as a cat's task, with action 2 for the story
        // row. Each such title goes in a second time with action 3, so two main and three cat
        // records would give 2 + 3 * 2 = 8 tasks.
        auto t = Task(main ? TaskType::MainTask : TaskType::CatTask, main ? 0 : 2, m->event_id, 1, m->title);
        tasks.push_back(t);
        if (!main) tasks.push_back(Task(TaskType::CatTask, 3, m->event_id, 1, m->title));  // the return row
    }
    MapTaskWindow* w = OpenTasks(tasks);
    ASSERT_TRUE(w);
    auto rows = Rows(w);
    // Every task must have its row, otherwise a title could be left out of the check unnoticed.
    ASSERT_EQ(rows.size(), tasks.size());
    for (TaskListItem* row : rows) {
        engine::Text* name = row->m_TaskName.get();
        ASSERT_TRUE(name);
        // A space where a line breaks is not drawn.
        const auto noSpaces = [](std::string t) {
            // Works on a copy, and is applied to both sides of the comparison, so a space lost at
            // a line break does not count as cut text.
            std::erase(t, ' ');
            return t;
        };
        std::string shown;
        // lines() holds what the field lays out, so joining them gives the visible text; a title
        // too long for the field comes out shorter than name->text.
        for (const std::string& line : name->lines()) shown += line;
        EXPECT_TRUE(noSpaces(shown) == noSpaces(name->text)) << row->gameObject()->name << " cuts \"" << name->text << "\" to \"" << shown
                                         << "\" at size " << name->bestFitSize();
    }
    TaskFixture::SaveShot("task_titles");
}

TEST_F(TaskListTest, AnEmptyListSaysSoButAListOfHiddenRowsDoesNot) {
    MapTaskWindow* w = OpenTasks({});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_TaskList->txtNoTask->activeSelf());
    w->CloseWindow();
    // Lets the first window finish closing before the list is opened again with other tasks.
    ASSERT_TRUE(Settled());

    LocalData::ResetPuzzleCountForAdvertisement(1);  // the advert is not due
    w = OpenTasks({Task(TaskType::Advertisement, 0, 1)});
    ASSERT_TRUE(w);
    EXPECT_TRUE(Rows(w).empty());
    // One task is stored although no row came of it, so the text goes by the stored list and not
    // by the number of rows.
    EXPECT_FALSE(w->m_TaskList->txtNoTask->activeSelf());
}

TEST_F(TaskListTest, ATaskListUpdateRebuildsTheRows) {
    MapTaskWindow* w = OpenTasks({Task(TaskType::MainTask)});
    ASSERT_TRUE(w);
    ASSERT_EQ(Rows(w).size(), 1u);
    // The window stays open here; the update alone must bring the new rows.
    dm->UpdateDataList<TaskListData>(ApiDefine::task_list, {Task(TaskType::MainTask), Task(TaskType::CatTask, 2, 3)});
    Frames(1);
    // Two and not three: the row from before the update must be gone or waiting to be destroyed,
    // which Rows leaves out.
    EXPECT_EQ(Rows(w).size(), 2u);
}

// --- what a tap leads to --------------------------------------------------------------------

TEST_F(TaskListTest, AMainTaskShortOfStarsLeadsThroughTheStarNoticeToTheStageWindow) {
    auto stage = std::make_shared<StageList>();
    stage->category = 1;
    stage->stage_id = 3;
    dm->MainStageData = stage;
    // The task costs 3 and the fixture's player has 0 stars, so the tap leads to the star notice
    // instead of the story.
    auto task = Task(TaskType::MainTask, 0, 0, 1);
    MapTaskWindow* w = OpenTasks({task});
    ASSERT_TRUE(w);

    // Closing the star notice without going on leaves the task window open.
    w->ClickItem(task);
    auto* notice = Newest<TextWindow>();
    ASSERT_TRUE(notice);
    notice->OnClick_Close();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MapTaskWindow"}));

    // Going on closes the notice, then the task window, then opens the stage window.
    w->ClickItem(task);
    notice = Newest<TextWindow>();
    ASSERT_TRUE(notice);
    notice->OnClick_OK();
    // Gets twice the usual frames, because the notice and the task window have to close one after
    // the other before this one opens.
    auto* stageWindow = Newest<MapStageWindiow>(120);
    ASSERT_TRUE(stageWindow);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MapStageWindiow"}));
    // The stage comes from MainStageData; the task itself carries no stage.
    EXPECT_EQ(stageWindow->m_StageData->stage_id, 3);
    EXPECT_EQ(stageWindow->txtStageID->text, "ステージ 3");
}

TEST_F(TaskListTest, WithEveryMainStageClearedThePuzzleTaskEndsInTheAllClearNotice) {
    // With no main stage stored there is nothing for the stage window to show, so going on must
    // end in a notice instead.
    dm->MainStageData = nullptr;
    auto task = Task(TaskType::MainTask, 0, 0, 1);
    MapTaskWindow* w = OpenTasks({task});
    ASSERT_TRUE(w);
    w->ClickItem(task);
    auto* notice = Newest<TextWindow>();
    ASSERT_TRUE(notice);
    notice->OnClick_OK();
    // The star notice is a TextWindow as well, so the wait goes by the title and text of the
    // notice and not by the class.
    EXPECT_TRUE(FramesUntil([&] { return NoticeFor("AllClearWindow"); }, 120));
}

TEST_F(TaskListTest, TheLeadLineStandsInTheMiddleWhileTheRuleButtonIsHidden) {
    // Takes the middle between the left and right edge in world coordinates, so objects under
    // different parents can be compared.
    auto centreX = [](engine::GameObject* go) {
        auto c = go->GetComponent<engine::RectTransform>()->worldCorners();
        return (c[0].x + c[2].x) / 2;
    };
    auto stage = std::make_shared<StageList>();
    stage->category = 1;
    // One stage from either side of the limit: at 3 the rule button is hidden, at 12 it shows.
    for (int stageID : {3, 12}) {
        SCOPED_TRACE(stageID);
        // The stage must be set before the window opens, as each pass opens a new one to see the
        // button in its other state.
        stage->stage_id = stageID;
        dm->MainStageData = stage;
        MapTaskWindow* w = OpenTasks({Task(TaskType::MainTask)});
        ASSERT_TRUE(w);
        Frames(2);  // the row lays itself out before drawing
        engine::GameObject* lead = Helper::FindChild(w->transform(), "Lead", true);
        ASSERT_TRUE(lead && w->objBtnRule);
        SaveShot("task_lead_stage" + std::to_string(stageID));
        const float middle = centreX(w->Content()->gameObject());
        if (stageID <= 9) {
            EXPECT_FALSE(w->objBtnRule->activeSelf()) << "the rule button waits for stage 10";
            EXPECT_NEAR(centreX(lead), middle, 1.0f);
        } else {
            EXPECT_TRUE(w->objBtnRule->activeSelf());
            // Side by side around the middle, the button on the left.
            auto rule = w->objBtnRule->GetComponent<engine::RectTransform>()->worldCorners();
            auto text = lead->GetComponent<engine::RectTransform>()->worldCorners();
            // The button's right edge may touch the text's left edge but not pass it.
            EXPECT_LE(rule[2].x, text[0].x);
            // The pair is centred as a whole, from the button's left edge to the text's right
            // edge, so neither of the two stands in the middle by itself.
            EXPECT_NEAR((rule[0].x + text[2].x) / 2, middle, 1.0f);
        }
        w->OnClick_Close();
        ASSERT_TRUE(FramesUntil([&] { return ui->NowOpenWindows().empty(); }));
    }
}

TEST_F(TaskListTest, ATapOnATaskWithNoWayToStartAnswersWithANotice) {
    struct Row {
        const char* what;
        std::shared_ptr<TaskListData> task;
    };
    const std::vector<Row> rows = {
        {"a cat's request without an action", Task(TaskType::CatTask, 0, 101, 2)},
        {"a cat's puzzle paid in an unknown way", Task(TaskType::CatTask, 1, 3, 2)},
        {"a hard-mode task of another action", Task(TaskType::HardMode, 0)},
        {"a kind of task this build does not know", Task(static_cast<TaskType>(7))},
    };
    // One task is enough to have a window: ClickItem is handed its task directly, so the others
    // need no row.
    MapTaskWindow* w = OpenTasks({rows[0].task});
    ASSERT_TRUE(w);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new capture for each task, so that a line logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        w->ClickItem(r.task);
        auto* notice = Newest<TextWindow>();
        ASSERT_TRUE(notice) << "the tap answers";
        EXPECT_EQ(notice->title->text, "タスク");
        EXPECT_EQ(notice->text->text, "このタスクは まだ始められません");
        EXPECT_TRUE(log.Contains("no way to start task"));
        notice->OnClick_OK();
        // The notice must be gone before the next tap, or Newest could find the old one and take
        // it for the new answer.
        ASSERT_TRUE(Settled());
        EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MapTaskWindow"})) << "the list stays open";
    }
}

TEST_F(TaskListTest, ACatPuzzleTaskOpensThatCatsStage) {
    auto other = std::make_shared<StageList>();
    other->category = 2;
    other->event_id = 4;
    auto mine = std::make_shared<StageList>();
    mine->category = 2;
    mine->event_id = 3;
    mine->stage_id = 1;
    mine->tareget_score = 5000;
    // The other cat's stage comes first, so simply taking the first entry would fail; the match
    // has to go by event_id 3.
    dm->SuddenStageData = {other, mine};
    auto task = Task(TaskType::CatTask, 1, 3, 3);
    MapTaskWindow* w = OpenTasks({task});
    ASSERT_TRUE(w);
    w->ClickItem(task);
    auto* stageWindow = Newest<MapStageWindiow>(120);
    ASSERT_TRUE(stageWindow);
    // Compares the pointers, so the window must hold this very stage and not an equal one.
    EXPECT_EQ(stageWindow->m_StageData, mine);
    EXPECT_EQ(stageWindow->txtStageID->text, "猫と遊ぶ");
}

TEST_F(TaskListTest, OfflineAStoryTaskPlaysWithoutTaskStart) {
    auto task = Task(TaskType::MainTask, 0, 0, 1);
    // can_progress lets the task start although the player's 0 stars are below its cost of 3.
    task->can_progress = true;
    task->story_id = 7;
    MapTaskWindow* w = OpenTasks({task});
    ASSERT_TRUE(w);
    // The capture has to exist before the tap, since the line is logged while the task is being
    // started.
    engine::LogCapture log;
    w->ClickItem(task);
    // All windows must close by themselves here, with no notice to answer on the way.
    ASSERT_TRUE(FramesUntil([&] { return ui->NowOpenWindows().empty(); }));
    EXPECT_TRUE(log.Contains("Do Task! Category:1"));
}

TEST_F(TaskListTest, TheBackKeyAfterAReturnTaskRunsNoContinuation) {
    auto stage = std::make_shared<StageList>();
    stage->category = 1;
    stage->stage_id = 3;
    dm->MainStageData = stage;
    // The two tasks take different ways: the main one prepares the step to the stage window, and
    // the return task must not leave that step to run later.
    auto main = Task(TaskType::MainTask, 0, 0, 1);
    auto back = Task(TaskType::CatTask, 3, 3, 0);
    MapTaskWindow* w = OpenTasks({main, back});
    ASSERT_TRUE(w);
    // The star notice left without going on: the window stays, its puzzle way set.
    w->ClickItem(main);
    Newest<TextWindow>()->OnClick_Close();
    ASSERT_TRUE(Settled());
    // A return task keeps the window open (the adventure window is not built yet: its
    // notice stands over the task window).
    w->ClickItem(back);
    ASSERT_TRUE(Settled());
    // The names run from the oldest window to the newest, so the notice stands above the task
    // window.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MapTaskWindow", "TextWindow"}));
    // Closes the notice first, so that the Escape key below reaches the task window.
    Newest<TextWindow>()->OnClick_OK();
    ASSERT_TRUE(Settled());
    Play("key Escape");
    ASSERT_TRUE(FramesUntil([&] { return ui->NowOpenWindows().empty(); }));
    // The leftover step would open the stage window after the task window has closed, so an empty
    // set right after closing proves little. These extra frames give it time to appear.
    Frames(30);
    EXPECT_TRUE(ui->NowOpenWindows().empty());
}

}  // namespace
