// The story replay list: pages of 30, the closing text that never stands alone, locks
// by task progress, and a chosen story replayed through the island's story flow.
#include "engine/render/VideoSystem.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/net/LocalData.h"
#include "game/island/ADVReplayWindow.h"
#include "game/island/ADVTestFixture.h"
#include "game/island/MapStoryFlow.h"
#include "game/island/ReplayStoryItem.h"

#include <cstdlib>

namespace {

// The helpers turn both the expected and the shown rows into lists of strings, so that a page is
// compared as a whole, with its order and its length.
class ReplayTest : public ADVTestFixture {
protected:
    // Replaces the whole task list with main tasks whose story id equals their task id, so story n
    // opens with task n. From two tasks on a row of category 2 is mixed in, which the window has
    // to leave out.
    void Tasks(int mainTasks) {
        DataManager::List<MasterTask> rows;
        for (int i = 1; i <= mainTasks; ++i) {
            auto t = std::make_shared<MasterTask>();
            t->category = 1;
            t->task_id = i;
            t->story_id = i;
            t->title = "第" + std::to_string(i) + "話のタスク";
            rows.push_back(t);
            if (i == 2) {  // a cat's own episode is no main story
                auto cat = std::make_shared<MasterTask>();
                cat->category = 2;
                cat->task_id = 1;
                cat->story_id = 1011;
                rows.push_back(cat);
            }
        }
        dm->SetDataList<MasterTask>(rows);
    }
    // Returns only when the opening animation is over, so callers can click at once. A failure
    // here is noted but does not end the test, which is why a caller may still have to check for
    // null.
    ADVReplayWindow* Open() {
        auto* w = ui->Open<ADVReplayWindow>();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(FramesUntil([&] { return w && w->IsOpen() && !w->isInAni(); }));
        return w;
    }
    // The shown rows: story ids, "end" for the closing text.
    static std::vector<std::string> Shown(ADVReplayWindow* w) {
        std::vector<std::string> out;
        for (auto* item : w->ShownItems())
            out.push_back(item->Data.isOnlyStr ? "end" : std::to_string(item->Data.story_id));
        return out;
    }
    // Both ends are included, and 0 is the opening: Ids(30, 31, true) gives 30, 31, end.
    static std::vector<std::string> Ids(int from, int to, bool end) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
        if (end) v.push_back("end");
        return v;
    }
};

}  // namespace

TEST_F(ReplayTest, PagesOfThirtyWithTheClosingTextNeverAlone) {
    struct Case {
        int tasks;
        // With 29 tasks the opening and 29 stories fill the page of 30, and the closing text joins
        // them as a 31st row. With 30 tasks story 30 no longer fits, so it moves to page 2 and
        // takes the closing text along.
        std::vector<std::string> page1;
        bool next1;
        std::vector<std::string> page2;  // empty: no second page
        std::string range1, range2;
    } cases[] = {
        {29, Ids(0, 29, true), false, {}, "オープニング 29話", ""},
        {30, Ids(0, 29, false), true, Ids(30, 30, true), "オープニング 29話", "30話 30話"},
        {31, Ids(0, 29, false), true, Ids(30, 31, true), "オープニング 29話", "30話 31話"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tasks) + " main tasks");
        Tasks(c.tasks);
        ADVReplayWindow* w = Open();
        ASSERT_NE(w, nullptr);
        // The two extra entries are the opening and the closing text. The cat's episode would make
        // it three.
        EXPECT_EQ(w->Data.size(), static_cast<size_t>(c.tasks + 2));
        EXPECT_EQ(Shown(w), c.page1);
        EXPECT_EQ(w->btnNext->activeSelf(), c.next1);
        EXPECT_FALSE(w->btnPrevious->activeSelf());
        EXPECT_EQ(w->txtRangeStory->text, c.range1);
        if (!c.page2.empty()) {
            w->OnClick_Next();
            EXPECT_EQ(Shown(w), c.page2);
            EXPECT_TRUE(w->btnPrevious->activeSelf());
            EXPECT_FALSE(w->btnNext->activeSelf());
            EXPECT_EQ(w->txtRangeStory->text, c.range2);
            w->OnClick_Previous();
            EXPECT_EQ(Shown(w), c.page1) << "back on page 1 no extra row is left";
        }
        w->OnClick_Close();
        // The old window has to be gone before the next round sets new tasks and opens the list
        // again.
        ASSERT_TRUE(FramesUntil([&] { return ui->GetWindow<ADVReplayWindow>() == nullptr; }));
    }
}

TEST_F(ReplayTest, StoriesOfTasksNotReachedAreLocked) {
    Tasks(5);
    dm->GetData<UserInfo>()->task_id = 0;
    ADVReplayWindow* w = Open();
    EXPECT_EQ(w->txtComment->text, "物語を再び読むことができます オープニングまで開放済");
    auto items = w->ShownItems();
    // Seven rows are the opening, five stories and the closing text. The index of a row is
    // therefore its story id, and index 6 is the closing text.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_TRUE(items[0]->Data.isPlay) << "the opening is always open";
    EXPECT_EQ(items[0]->txtStoryName->text, "オープニング");
    for (size_t i = 1; i <= 5; ++i) {
        EXPECT_FALSE(items[i]->Data.isPlay);
        EXPECT_TRUE(items[i]->objCover->activeSelf());
        EXPECT_EQ(items[i]->txtComment->text, "タスクをクリアしよう");
    }
    EXPECT_FALSE(items[6]->objAll->activeSelf());
    EXPECT_EQ(items[6]->txtComment->text, "現在公開されている物語はここまでです");
    w->OnClick_Close();
    ASSERT_TRUE(FramesUntil([&] { return ui->GetWindow<ADVReplayWindow>() == nullptr; }));

    // The limit is included: with task 3 reached, story 3 is open and story 4 is still locked. The
    // change is made between two windows, and the rows are fetched again, since the old pointers
    // belong to the closed one.
    dm->GetData<UserInfo>()->task_id = 3;
    w = Open();
    EXPECT_EQ(w->txtComment->text, "物語を再び読むことができます 3話まで開放済");
    items = w->ShownItems();
    EXPECT_TRUE(items[3]->Data.isPlay);
    EXPECT_FALSE(items[3]->objCover->activeSelf());
    EXPECT_FALSE(items[4]->Data.isPlay);
}

TEST_F(ReplayTest, AChosenStoryIsReplayedAfterTheFirstTimeGuide) {
    Tasks(3);
    auto* driver = engine::GameObject::Create(MapStoryFlow::DRIVER_OBJECT);
    auto* flow = driver->AddComponent<MapStoryFlow>();
    // The flow gets the fixture's manager, so the replay started by the click runs on the same
    // object that is checked below.
    flow->adv = adv;
    auto guide = std::make_shared<TutorialWindowMaster>();
    guide->id = ReplayStoryItem::TUTORIAL_FIRST_REPLAY;
    dm->SetDataList<TutorialWindowMaster>({guide});
    LocalData::SetisFirstTimeReplayStory(true);
    ADVReplayWindow* w = Open();
    auto items = w->ShownItems();
    // With three tasks the rows are the opening, stories 1 to 3 and the closing text, so index 4
    // is the last.
    items[4]->OnClick_Item();  // the closing text: nothing
    items[1]->OnClick_Item();
    // The flag goes down with the click itself, not when the guide is closed.
    EXPECT_FALSE(LocalData::isFirstTimeReplayStory());
    ASSERT_TRUE(FramesUntil([&] { return ui->GetWindow<ADVReplayWindow>() == nullptr; }));
    EXPECT_FALSE(adv->isPlay) << "the guide comes first";
    // Either of the two guide windows will do here; what counts is that one is open and holds the
    // story back until it is closed.
    WindowBase* shownGuide = ui->GetWindow("ImgGuideWindow");
    if (!shownGuide) shownGuide = ui->GetWindow("MaskGuideWindow");
    ASSERT_NE(shownGuide, nullptr);
    shownGuide->CloseWindow();
    ASSERT_TRUE(FramesUntil([&] { return adv->isPlay; }, 200));
    EXPECT_FALSE(adv->isFirstPlay) << "a replay";
    EXPECT_EQ(adv->overPara.StoryId, 1);
}

TEST_F(ReplayTest, APictureOfTheReplayList) {
    Tasks(12);
    // Task 7 of 12 puts both open and locked stories into the picture.
    dm->GetData<UserInfo>()->task_id = 7;
    // The island of this fixture never logs in: its black screen and loading icon go.
    ui->ShowLoadingIcon(false);
    ui->FadeOut();
    ASSERT_TRUE(FramesUntil([&] { return !ui->IsInFade() && !ui->IsBack(); }, 400));
    Open();
    std::string png = std::string(LUMORA_GENERATED_DIR) + "/../story_replay_window.png";
    engine::VideoSystem::RequestCapture();
    Frames(1);
    ASSERT_TRUE(engine::VideoSystem::SaveScreenshot(png));
    if (const char* copy = std::getenv("LUMORA_REPLAY_PNG")) engine::VideoSystem::SaveScreenshot(copy);
}
