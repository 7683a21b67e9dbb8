// The island's first guide of a new player: it speaks of the island's stage button, not of
// the board, its hole lies on that button so the one tap it allows starts the first stage,
// and the board's own guide for stage 1 is a row of its own.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/store/KindTutorial.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/framework/ui/ImgGuideWindow.h"
#include "game/framework/ui/MaskGuideWindow.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/meta/MapMainWindow.h"
#include "game/meta/MapTaskWindow.h"
#include "game/meta/TaskFixture.h"

#include <gtest/gtest.h>

namespace {

class FirstGuideTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        input_ = engine::Engine::AddSystem(
            engine::FramePhase::Input, [this] { script_.Apply(engine::Time::frameCount(), engine::Time::unscaledDeltaTime()); },
            -100);
        auto status = std::make_shared<TutorialStatusData>();
        status->status = {2, 3, 4, 5};
        dm->SetData<TutorialStatusData>(status);
        auto stage = std::make_shared<StageList>();
        stage->category = 1;
        stage->stage_id = 1;
        dm->MainStageData = stage;
        user->stage_id = 1;
    }
    void TearDown() override {
        engine::Engine::RemoveSystem(input_);
        TaskFixture::TearDown();
    }
    // A tap at a point in canvas units from the screen centre, y up (the guide rows' frame).
    void TapAt(float x, float y) {
        std::string error;
        ASSERT_TRUE(script_.LoadText("frame " + std::to_string(engine::Time::frameCount()) + " tap " +
                                         std::to_string(375 + x) + " " + std::to_string(667 - y),
                                     &error))
            << error;
        Frames(3);
    }
    MaskGuideWindow* OpenFirstGuide() {
        ui->OpenMainWindow();
        if (!Settled()) return nullptr;
        // The island behind waits for a login that never comes: its black cover and
        // loading icon would take every tap.
        ui->ShowLoadingIcon(false);
        if (ui->fadeImage) ui->fadeImage->gameObject()->SetActive(false);
        ui->MethodOnOpenMap(MapUIManager::MethodsOnMap::Tutorial);
        return Newest<MaskGuideWindow>();
    }
    struct ScreenBox {
        engine::Vector2 min, max;
        engine::Vector2 Centre() const { return (min + max) * 0.5f; }
    };
    // Where a UI object of a window lies on the screen, in the mouse's coordinates.
    static ScreenBox ScreenRect(WindowBase* w, const std::string& path) {
        engine::Transform* t = w ? w->transform()->Find(path) : nullptr;
        auto* rt = t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
        engine::Canvas* canvas = t ? t->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
        EXPECT_TRUE(rt && canvas) << path;
        if (!rt || !canvas) return {};
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        engine::Vector2 a = canvas->rootCanvas()->WorldToScreen(c[0]), b = canvas->rootCanvas()->WorldToScreen(c[2]);
        return {glm::min(a, b), glm::max(a, b)};
    }
    void TapScreen(engine::Vector2 at) {
        engine::Input::InjectMousePosition(at);
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        engine::Input::InjectMouseButton(0, false);
        Frames(2);
    }
    bool IsOpen(const std::string& name) const {
        for (const std::string& n : OpenNames())
            if (n == name) return true;
        return false;
    }

    engine::ScriptedInput script_;
    int input_ = 0;
};

TEST_F(FirstGuideTest, TheIslandGuideNamesTheStageButtonAndOnlyThatButtonTakesTheTap) {
    MaskGuideWindow* guide = OpenFirstGuide();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->masterData->id, static_cast<int>(KindTutorial::MainPuzzle));
    EXPECT_NE(guide->Text->text.find("ステージ"), std::string::npos) << guide->Text->text;
    EXPECT_EQ(guide->Text->text.find("ピース"), std::string::npos) << "board instructions on the island";
    TaskFixture::SaveShot("first_guide_island");

    ASSERT_GE(guide->page_mask_pos.size(), 7u);
    const float x = guide->page_mask_pos[3], y = guide->page_mask_pos[4];
    const float w = guide->page_mask_pos[5], h = guide->page_mask_pos[6];
    // The arrow points at the hole from above.
    EXPECT_NEAR(guide->page_mask_pos[1], x + w / 2, w / 4);
    EXPECT_GE(guide->page_mask_pos[2], y - h / 2);

    // A tap beside the hole (on the task button) is held back by the guide.
    TapAt(x - 100, y - h / 2);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(IsOpen("MaskGuideWindow"));
    EXPECT_FALSE(IsOpen("MapTaskWindow"));
    // A tap in the hole reaches the stage button: the first stage's window opens and the
    // guide has done its work.
    TapAt(x + w / 2, y - h / 2);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(IsOpen("MapStageWindiow")) << ::testing::PrintToString(OpenNames());
    EXPECT_FALSE(IsOpen("MaskGuideWindow"));
}

// The guides that come with the island's arrival open while the screen still fades in
// from black. The first tap on them closes them (they close by a tap), wherever the fade
// stands; the closing tap itself does not reach the control under the hole.
TEST_F(FirstGuideTest, AGuideThatClosesByATapClosesAtTheFirstTapWhileTheIslandFadesIn) {
    struct Case {
        KindTutorial kind;
        std::vector<int> pending;
        int star, taskID;
    };
    const Case cases[] = {
        {KindTutorial::GoTask, {3, 4, 5}, 1, 0},  // after the first stage: the task button
        {KindTutorial::StoryFinish, {5}, 0, 1},   // after the first task's story
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto status = std::make_shared<TutorialStatusData>();
        status->status = c.pending;
        dm->SetData<TutorialStatusData>(status);
        user->star = c.star;
        user->task_id = c.taskID;
        ui->OpenMainWindow();
        ASSERT_TRUE(Settled());
        ui->ShowLoadingIcon(false);
        // As the island's hand-off: black, then the fade back to the island and the chain.
        ui->Black();
        ui->FadeOut();
        ui->MethodOnOpenMap(MapUIManager::MethodsOnMap::Tutorial);
        MaskGuideWindow* guide = Newest<MaskGuideWindow>();
        ASSERT_TRUE(guide);
        ASSERT_EQ(guide->masterData->id, static_cast<int>(c.kind));
        ASSERT_TRUE(guide->masterData->mask_close_by_click);
        ASSERT_TRUE(ui->IsInFade()) << "the guide should stand over the running fade";

        // The tap lands in the hole (on the task button for GoTask).
        const auto& v = guide->page_mask_pos;
        TapAt(v[3] + v[5] / 2, v[4] - v[6] / 2);
        EXPECT_TRUE(guide->IsInCloseAni() || !IsOpen("MaskGuideWindow")) << "the first tap was lost";
        ASSERT_TRUE(Settled());
        EXPECT_FALSE(IsOpen("MaskGuideWindow"));
        EXPECT_FALSE(IsOpen("MapTaskWindow")) << "the closing tap went through the hole";
        if (c.kind == KindTutorial::GoTask) {
            // Now the task button is free, and the next tap on it opens the task list.
            TapAt(v[3] + v[5] / 2, v[4] - v[6] / 2);
            ASSERT_TRUE(Settled());
            EXPECT_TRUE(IsOpen("MapTaskWindow")) << ::testing::PrintToString(OpenNames());
        }
        for (WindowBase* w : ui->NowOpenWindows()) w->CloseWindow();
        ASSERT_TRUE(Settled());
        Frames(12);
    }
}

// The story guide opens with the task list, in front of it. Its close control must not lie
// on the list's: a tap there closes the guide, and the list stays for the task.
TEST_F(FirstGuideTest, TheStoryGuideOverTheTaskListClosesByItsOwnControlClearOfTheLists) {
    auto status = std::make_shared<TutorialStatusData>();
    status->status = {3, 4, 5};
    dm->SetData<TutorialStatusData>(status);
    user->star = 1;
    ui->OpenMainWindow();
    ASSERT_TRUE(Settled());
    ui->ShowLoadingIcon(false);
    if (ui->fadeImage) ui->fadeImage->gameObject()->SetActive(false);
    ui->Open<MapTaskWindow>(std::make_shared<ToTaskWindowPara>(false));
    ImgGuideWindow* guide = Newest<ImgGuideWindow>();
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->masterData->id, static_cast<int>(KindTutorial::StartStory));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(IsOpen("MapTaskWindow"));
    TaskFixture::SaveShot("story_guide_over_tasks");

    const auto guideClose = ScreenRect(guide, "content/Close");
    const auto listClose = ScreenRect(ui->GetWindow<MapTaskWindow>(), "content/Close");
    const bool apart = guideClose.max.x < listClose.min.x || listClose.max.x < guideClose.min.x ||
                       guideClose.max.y < listClose.min.y || listClose.max.y < guideClose.min.y;
    EXPECT_TRUE(apart) << "the guide's close control lies on the list's";

    // A picture guide closes by its close control only: a tap on the picture leaves it.
    TapScreen(ScreenRect(guide, "content/Picture").Centre());
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(IsOpen("ImgGuideWindow"));
    TapScreen(guideClose.Centre());
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(IsOpen("ImgGuideWindow"));
    EXPECT_TRUE(IsOpen("MapTaskWindow")) << "the tap on the guide's close reached the list's";
}

// The board's guide of stage 1 keeps the puzzle's instructions, and no island guide is
// handed to a board.
TEST_F(FirstGuideTest, TheBoardOfStageOneHasItsOwnGuide) {
    std::shared_ptr<TutorialWindowMaster> board;
    auto rows = dm->GetDataList<TutorialWindowMaster>();
    ASSERT_TRUE(rows);
    for (const auto& row : *rows) {
        if (row->stage_id != 1) continue;
        if (!board) board = row;
        EXPECT_NE(row->id, static_cast<int>(KindTutorial::MainPuzzle)) << "the island's guide on the board";
        EXPECT_NE(row->id, static_cast<int>(KindTutorial::GoTask));
    }
    ASSERT_TRUE(board);
    ASSERT_FALSE(board->page_content.empty());
    // It ends on the page that asks for the swap, so that the swap goes through to the board.
    EXPECT_NE(board->page_content.back().find("ピース"), std::string::npos) << board->page_content.back();
}

}  // namespace
