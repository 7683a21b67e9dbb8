// The guides that greet the first stages ask for a move on the board or a tap on a button.
// The page that asks for it must let the player's touch through to what it lights; the
// action then happens and closes the guide. Played with the shipped guide rows and real
// touches.
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/MaskGuideWindow.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace skill_test;

namespace {

class BoardGuideTest : public SkillFixture {
protected:
    static MaskGuideWindow* Guide() {
        PuzzleUIManager* ui = PuzzleUIManager::Instance();
        return ui ? ui->GetWindow<MaskGuideWindow>() : nullptr;
    }
    static bool GuideShown() {
        MaskGuideWindow* g = Guide();
        return g && g->IsOpen() && !g->isInAni();
    }
    static engine::Vector2 CellOnScreen(engine::Vector2 cell) {
        engine::Vector3 w = Pool()->GetGrid(cell)->WorldPos();
        return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(w));
    }
    // A screen point in the guide rows' units: the screen's centre is 0, y grows upwards.
    static engine::Vector2 GuideUnits(engine::Vector2 screen) {
        engine::Canvas* root = Guide()->mat->canvas()->rootCanvas();
        engine::Vector2 size(engine::Screen::width(), engine::Screen::height());
        return (screen - size * 0.5f) / root->scaleFactor();
    }
    // The middle of a part of the display on the screen.
    static engine::Vector2 ButtonOnScreen(engine::Transform* t) {
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        engine::Canvas* canvas = t->gameObject()->GetComponentInChildren<engine::Graphic>()->canvas()->rootCanvas();
        return (canvas->WorldToScreen(c[0]) + canvas->WorldToScreen(c[2])) * 0.5f;
    }
    static bool ScreenPointInHole(engine::Vector2 screen) {
        engine::Vector4 hole = Guide()->MaskArea();
        engine::Vector2 p = GuideUnits(screen);
        return p.x > hole.x && p.x < hole.x + hole.z && p.y < hole.y && p.y > hole.y - hole.w;
    }
    static bool InHole(engine::Vector2 cell) { return ScreenPointInHole(CellOnScreen(cell)); }
    static void Tap(engine::Vector2 screen) {
        engine::Input::InjectMousePosition(screen);
        engine::Input::InjectMouseButton(0, true);
        Frames(2);
        engine::Input::InjectMouseButton(0, false);
        Frames(2);
    }
};

TEST_F(BoardGuideTest, TheMoveAGuideAsksForReachesTheBoardCountsAndClosesTheGuide) {
    using V = engine::Vector2;
    struct Case {
        int stage;
        int pagesBefore;  // pages the player taps past before the one that asks for the move
        V from, to;       // the drag, both cells lit
        V arrowAt;        // the cell the arrow points at
        std::map<std::pair<int, int>, std::string> cells;
    };
    const Case cases[] = {
        // The goal first, then the swap: three reds in row 5.
        {1, 1, V(4, 6), V(4, 5), V(4, 6), {{{4, 6}, "6"}, {{3, 5}, "6"}, {{5, 5}, "6"}}},
        // The gifted colour bomb in the middle cell, swapped with its neighbour (a move far
        // off keeps the board from being shuffled).
        {PuzzleDataManager::ItemTutorialColorBombStageID, 0, V(4, 5), V(5, 5), V(4, 5),
         {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}},
        // The gifted cross bomb in the middle; the asked swap beside it makes three reds in column 3.
        {PuzzleDataManager::ItemTutorialCrossBombStageID, 0, V(4, 4), V(3, 4), V(4, 5), {{{4, 4}, "6"}, {{3, 3}, "6"}, {{3, 2}, "6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        Play(MakeStage(c.stage, 20, {"R_Delete:6:30"}, c.cells), 1, 5, c.stage);
        ASSERT_TRUE(FramesUntil(GuideShown, 120)) << "the stage's guide never opened";
        const V free = CellOnScreen(V(4, 9)) + V(0, 60);  // above the board, away from the hole
        for (int i = 0; i < c.pagesBefore; ++i) {
            Tap(free);
            ASSERT_TRUE(Guide() && Guide()->IsOpen()) << "a tap before the asking page closed the guide";
        }
        MaskGuideWindow* guide = Guide();
        ASSERT_EQ(guide->nowPage, guide->PageCount() - 1) << "the page that asks for the move is the last";
        EXPECT_FALSE(guide->clickImage->raycastTarget) << "touches go through to the board";
        EXPECT_TRUE(InHole(c.from));
        EXPECT_TRUE(InHole(c.to));
        // The arrow stands on its cell: its foot between the cell's middle and just above its top.
        const V cell = GuideUnits(CellOnScreen(c.arrowAt));
        const float pitch = std::abs(GuideUnits(CellOnScreen(c.arrowAt + V(0, 1))).y - cell.y);
        const V foot = guide->Arrow->anchoredPosition();
        EXPECT_TRUE(guide->Arrow->gameObject()->activeSelf());
        EXPECT_NEAR(foot.x, cell.x, pitch / 2);
        EXPECT_GT(foot.y, cell.y) << "the arrow's foot reaches below the cell's middle";
        EXPECT_LE(foot.y, cell.y + pitch / 2 + 16) << "the arrow points above the cell";

        Drag(CellOnScreen(c.from), CellOnScreen(c.to));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(PuzzleDataManager::Instance->UseMoveCount, 1) << "the drag was a swap";
        EXPECT_FALSE(PuzzleUIManager::Instance()->IsTutorialWindowOpen()) << "the move closed the guide";
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

// The cat guides ask for a tap on the full skill button, the scoop guide for a tap on the
// scoop and then on a piece: the tap on the lit button must reach it, not close the guide.
TEST_F(BoardGuideTest, TheButtonAGuideAsksForTakesTheTapAndItsActionClosesTheGuide) {
    using V = engine::Vector2;
    enum class Action { Skill, Scoop };
    struct Case {
        int stage;
        int pagesBefore;
        Action action;
    };
    const Case cases[] = {
        // The guide fills the gauge as it opens.
        {PuzzleDataManager::SkillTutorialStageID, 0, Action::Skill},
        // The gauge is full from the gift of the item window.
        {PuzzleDataManager::ItemTutorialSkillStageID, 0, Action::Skill},
        // What the scoop does, then the button; the free scoop takes the piece.
        {PuzzleDataManager::ScoopTutorialStageID, 1, Action::Scoop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // A move far off in the corner keeps the board from being shuffled.
        Play(MakeStage(c.stage, 20, {"R_Delete:6:30"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}), 1, 5, c.stage);
        ASSERT_TRUE(FramesUntil(GuideShown, 120)) << "the stage's guide never opened";
        for (int i = 0; i < c.pagesBefore; ++i) {
            Tap(CellOnScreen(V(4, 9)) + V(0, 60));
            ASSERT_TRUE(Guide() && Guide()->IsOpen()) << "a tap before the asking page closed the guide";
            Frames(2);
        }
        MaskGuideWindow* guide = Guide();
        ASSERT_EQ(guide->nowPage, guide->PageCount() - 1) << "the page that asks for the tap is the last";
        EXPECT_FALSE(guide->clickImage->raycastTarget) << "touches go through to the button";
        engine::Transform* button = c.action == Action::Skill ? Skill()->transform() : Scoop()->transform();
        const V at = ButtonOnScreen(button);
        EXPECT_TRUE(ScreenPointInHole(at)) << "the guide lights the button it asks for";
        EXPECT_TRUE(guide->Arrow->gameObject()->activeSelf());
        if (c.action == Action::Skill) {
            ASSERT_TRUE(Skill()->IsSkillGaugeMax());
        }

        Tap(at);
        EXPECT_TRUE(FramesUntil([] { return !PuzzleUIManager::Instance()->IsTutorialWindowOpen(); }, 60))
            << "the tap on the button closed the guide";
        if (c.action == Action::Skill) {
            EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 1) << "the tap fired the skill";
            ASSERT_TRUE(Settle());
        } else {
            ASSERT_TRUE(Scoop()->isUsing) << "the tap started the scoop";
            Tap(CellOnScreen(V(4, 5)));
            ASSERT_TRUE(Settle());
            EXPECT_FALSE(Scoop()->isUsing);
            EXPECT_EQ(Scoop()->CountText(), "0") << "the free scoop took the piece";
        }
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

}  // namespace
