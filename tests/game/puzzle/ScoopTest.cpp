// The scoop in a real play: chosen, used and cancelled, on local data and against the fake
// server, and its tutorial stage.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/data/requests/PlayerItem.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"
#include "tests/game/data/net/HttpTestSupport.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

using namespace skill_test;

namespace {

// Touches the board the way a finger does: down on a cell's centre (or a screen point),
// then up a few frames later.
void TouchCell(int x, int y) {
    // Goes from grid to world to screen point, so the touch takes the same road as a real one. It
    // only presses: the button stays down until Release is called.
    engine::Vector3 w = Pool()->GetGrid(engine::Vector2(x, y))->WorldPos();
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
    engine::Input::InjectMousePosition(engine::Vector2(s.x, s.y));
    engine::Input::InjectMouseButton(0, true);
}
// The same press at a raw screen point, for places that are no cell of the board.
void TouchScreen(engine::Vector2 p) {
    engine::Input::InjectMousePosition(p);
    engine::Input::InjectMouseButton(0, true);
}
void Release() { engine::Input::InjectMouseButton(0, false); }

// Tells by the sorting layer whether a piece is drawn over the fade. A missing piece or renderer
// counts as not lifted.
bool Lifted(BasePiece2* p) {
    engine::SpriteRenderer* sr = p ? p->MainSpriteRenderer() : nullptr;
    return sr && sr->sortingLayerName == PuzzleBaseSetting::Get().TopLayer.SortingLayerName;
}

class ScoopTest : public SkillFixture {};

TEST_F(ScoopTest, OnLocalDataAScoopTakesTheTouchedPieceAndSpendsNothing) {
    // The crate at (2, 2) is the piece a scoop may not take; the touched cell (4, 4) holds a plain
    // one.
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}, {{{2, 2}, "21"}}));
    ASSERT_TRUE(Scoop());
    EXPECT_EQ(Scoop()->CountText(), std::to_string(ScoopController::LocalDataScoops()));
    SoundManager::Instance()->IsLog = true;
    engine::LogCapture log;
    Scoop()->OnClick_UseScoop();
    // The click alone pauses the board and brings up the fade; no piece is chosen yet.
    EXPECT_EQ(Panel()->NowState(), PuzzlePanel::State::Pause);
    EXPECT_TRUE(PuzzleBackFade::Get()->activeSelf());
    EXPECT_TRUE(Lifted(Piece(4, 4))) << "pieces a scoop may take are lifted over the fade";
    EXPECT_FALSE(Lifted(Pool()->GetPiece(engine::Vector2(2, 2)))) << "a crate is not";
    TouchCell(4, 4);
    Frames(2);
    // Success is already set while the finger is still down; the release comes after it.
    EXPECT_TRUE(Scoop()->isUseSuccess);
    Release();
    ASSERT_TRUE(FramesUntil([] { return !Scoop()->isUsing; }, 90));
    EXPECT_EQ(log.Count("PlaySE() : UsePuzzleItem"), 1);
    // The slot is the item's number less one. The use is counted here even though the shown count
    // stays the same.
    EXPECT_EQ(PuzzleDataManager::Instance->Statistics_Item[static_cast<int>(LumoraProject::Item::Shovel) - 1], 1);
    EXPECT_FALSE(PuzzleBackFade::Get()->activeSelf());
    ASSERT_TRUE(Settle());
    // After settling, another piece stands in the cell, and it must be back on its ordinary layer.
    EXPECT_FALSE(Lifted(Piece(4, 4)));
    EXPECT_EQ(Scoop()->CountText(), std::to_string(ScoopController::LocalDataScoops())) << "local data: nothing spent";
}

TEST_F(ScoopTest, TouchesThatChooseNoPieceCancelTheUse) {
    struct Case {
        const char* what;
        // Held as a function because the touch must come after the scoop has been put in use.
        std::function<void()> touch;
    };
    const Case cases[] = {
        {"an empty cell", [] { TouchCell(4, 5); }},
        {"a piece normal damage cannot take", [] { TouchCell(2, 2); }},
        {"outside the board", [] { TouchScreen(engine::Vector2(20, 640)); }},
        {"a second release", [] {
             // A touch that begins over the display chooses no piece; its release arms the
             // cancel, the next one cancels.
             for (int i = 0; i < 2; ++i) {
                 // One pass is a press and a release with a frame after each, so both are seen as
                 // separate inputs.
                 TouchScreen(engine::Vector2(375, 40));
                 Frames(1);
                 Release();
                 Frames(1);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(MakeStage(kStage, 30, {"R_Delete:6:9"}, {{{2, 2}, "21"}, {{4, 5}, "232"}}));
        // Taken before the click, so that a piece lost at any point of the use would show in the
        // comparison.
        const auto before = Board();
        Scoop()->OnClick_UseScoop();
        ASSERT_TRUE(Scoop()->isUsing);
        c.touch();
        ASSERT_TRUE(FramesUntil([] { return !Scoop()->isUsing; }, 30));
        EXPECT_FALSE(Scoop()->isUseSuccess);
        // Settling first lets any fall or refill finish, so the comparison sees the final board.
        EXPECT_TRUE(Settle());
        EXPECT_EQ(Board(), before) << "no piece taken";
        EXPECT_EQ(PuzzleDataManager::Instance->Statistics_Item[static_cast<int>(LumoraProject::Item::Shovel) - 1], 0);
        // A cancelled use must leave the button ready for another try.
        EXPECT_TRUE(Scoop()->IsBtnEnabled());
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(ScoopTest, TheTutorialStageGivesOneFreeScoopAndSendsNothing) {
    // Stage 9 is both the stage data's number and the one played, with cat 1 and seed 5.
    Play(MakeStage(9, 30, {"R_Delete:6:9"}), 1, 5, 9);
    ASSERT_TRUE(Scoop());
    EXPECT_EQ(Scoop()->CountText(), "1");
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    EXPECT_TRUE(ui->IsTutorialWindowOpen()) << "the scoop's guide greets the first rest";
    Scoop()->OnClick_UseScoop();
    // The use begins with the click, even while the guide is still closing.
    ASSERT_TRUE(Scoop()->isUsing);
    // The tap closes the guide; until it has gone it covers the board, as for a player.
    ASSERT_TRUE(FramesUntil([ui] { return !ui->GetWindow("MaskGuideWindow"); }, 60));
    TouchCell(4, 4);
    Frames(2);
    Release();
    ASSERT_TRUE(FramesUntil([] { return !Scoop()->isUsing; }, 90));
    // Here the count does drop, from 1 to 0, unlike in a play on ordinary local data.
    EXPECT_EQ(Scoop()->CountText(), "0");
    ASSERT_TRUE(Settle());
    // With none left, the click must open the notice and not begin a use.
    Scoop()->OnClick_UseScoop();
    Frames(2);
    EXPECT_TRUE(PuzzleUIManager::Instance()->GetWindow<TextWindow>()) << "the tutorial's notice instead of a use";
    EXPECT_FALSE(Scoop()->isUsing);
}

// Built on the server fixture, not the skill one, so the test signs up, caches the stage and loads
// the scene itself, and waits with RunUntil.
class ScoopServerTest : public ServerTest {};

TEST_F(ScoopServerTest, AUseIsReportedAndTheCountComesFromTheAnswer) {
    SignUpAndLoadUser();
    // The new player holds two scoops, as the item list says.
    auto two = std::make_shared<PlayerItem>();
    two->obj_id = static_cast<int>(LumoraProject::Item::Shovel);
    two->obj_value = 2;
    two->item_type = 1;
    // Set before the scene loads, so that the display opens with a count of 2.
    DM()->SetDataList<PlayerItem>({two});
    CacheStage(kStage, MakeStage(kStage, 30, {"R_Delete:6:9"}));
    auto data = std::make_shared<MapToPuzzleData>();
    data->SetTestStageID(kStage, false);
    DM()->MapToPuzzleData = data;
    // The server type must be chosen before the game is set up.
    engine::Settings::Set("serverType", "DebugServer");
    lumora::SetupGame();
    engine::SceneManager::LoadSceneAsync("Puzzle");
    // Waits for the scoop controller too, as the next line takes its pointer.
    ASSERT_TRUE(RunUntil([] { return Waiting() && ScoopController::Current(); }, 60));
    ScoopController* scoop = ScoopController::Current();
    EXPECT_EQ(scoop->CountText(), "2");

    // A cancelled use sends nothing.
    scoop->OnClick_UseScoop();
    TouchScreen(engine::Vector2(20, 640));
    ASSERT_TRUE(RunUntil([&] { return !scoop->isUsing; }, 10));
    Release();
    // The board must be waiting again before the count of sent requests is read and the next use
    // begins.
    ASSERT_TRUE(RunUntil(Waiting, 30));
    EXPECT_EQ(CountSent("item_use"), 0);

    scoop->OnClick_UseScoop();
    TouchCell(4, 4);
    Frames(2);
    Release();
    // The count going from 2 to 1 is the sign that the answer has arrived, so the request can be
    // read after it.
    ASSERT_TRUE(RunUntil([&] { return scoop->CountText() == "1"; }, 30));
    auto params = LastParams("item_use");
    EXPECT_EQ(params["item_id"], 4);
    EXPECT_EQ(params["num"], 1);
    // The order counts: the item list follows the use in the same batch, so it can carry the count
    // after the use.
    EXPECT_EQ(LastBatch(), (std::vector<std::string>{"item_use", "item_list"}));
}

}  // namespace
