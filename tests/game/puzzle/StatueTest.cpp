// Statues under ground: the cells each code covers and where its picture lies, found once
// the ground over all its cells is gone, and revealed one per rest, counted for its mission.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/puzzle/pieces/Statue.h"
#include "game/puzzle/pieces/StatueManager.h"
#include "game/puzzle/stage/StatuePieceData.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace puzzle_test;

namespace {

using V = engine::Vector2;
using Cells = std::map<std::pair<int, int>, std::string>;

// Builds one cell's stage text, the cell's base colour and then its codes: with "431/404" the cell
// gets one layer of ground and, under it, the anchor of a small statue.
std::string On(int x, int y, const std::string& codes) { return std::to_string(BaseColour(x, y)) + "/" + codes; }

class StatueTest : public PuzzleBoardTest {};
class StatueSceneTest : public PuzzleSceneFixture {};

}  // namespace

TEST_F(StatueTest, EachCodeCoversItsCellsAndItsPictureLiesOverThem) {
    // Covered columns and rows relative to the anchor, per shape: Left, Right, Up, Down.
    struct Case {
        // Added to the kind below, so shape 14 is tested as 414 and as 514.
        int code;
        // Both ends are included. Shape 14 spans columns -1..0 and rows -2..0, which from the
        // anchor (4,5) gives the six cells (3..4, 3..5).
        int x0, x1, y0, y1;
    } cases[] = {
        {1, -1, 0, 0, 0},   {2, 0, 1, 0, 0},   {3, 0, 0, 0, 1},   {4, 0, 0, -1, 0},
        {11, -2, 0, -1, 0}, {12, 0, 2, -1, 0}, {13, 0, 1, 0, 2},  {14, -1, 0, -2, 0},
        {21, -4, 0, -2, 0}, {22, 0, 4, -2, 0}, {23, 0, 2, 0, 4},  {24, -2, 0, -4, 0},
    };
    // The longest shapes reach four cells from the anchor in each direction, so from (4,5) they
    // still fit in columns 0..8 and rows 1..9.
    const V anchor(4, 5);
    for (int kind : {400, 500})
        for (const Case& c : cases) {
            const auto code = static_cast<PieceDataType>(kind + c.code);
            const std::string what = Statue::CodeName(code);
            engine::GameObject* go = ResourcesLoader::Instance()->GetGameObject(
                kind == 400 ? "Pieces\\Statue" : "Pieces\\StatueCollaboration", nullptr);
            ASSERT_TRUE(go) << what;
            auto* statue = go->GetComponent<Statue>();
            ASSERT_TRUE(statue) << what;
            // The object starts on its anchor cell; Init then has to shift it to the middle of the
            // covered block, which is checked below.
            go->transform()->SetPosition(PuzzlePanel::IndexToLocalPos(anchor));
            statue->Init(anchor, code);
            EXPECT_EQ(statue->pieceData->PieceType(), kind == 400 ? PieceType::Statue : PieceType::StatueCollaboration);

            std::set<std::pair<int, int>> want, got;
            for (int x = c.x0; x <= c.x1; ++x)
                for (int y = c.y0; y <= c.y1; ++y) want.insert({4 + x, 5 + y});
            for (const auto& [cell, uncovered] : statue->CheckIndexs) {
                got.insert({static_cast<int>(cell.x), static_cast<int>(cell.y)});
                // Init alone leaves each cell marked as covered. This test builds no board whose
                // missing ground could count as uncovered.
                EXPECT_FALSE(uncovered) << what;
            }
            EXPECT_EQ(got, want) << what;

            // The picture, turned, spans exactly the covered block.
            const float cols = static_cast<float>(c.x1 - c.x0 + 1), rows = static_cast<float>(c.y1 - c.y0 + 1);
            // 0.28 is half a cell, so the sum of the two bounds times 0.28 is the block's middle.
            // Shape 22 gives (0+4)*0.28 = 1.12, two cells right, and (-2+0)*0.28 = -0.56, one cell
            // down.
            const engine::Vector3 centre = PuzzlePanel::IndexToLocalPos(anchor) +
                                           engine::Vector3((c.x0 + c.x1) * 0.28f, (c.y0 + c.y1) * 0.28f, 0);
            const engine::Vector3 at = go->transform()->position();
            EXPECT_NEAR(at.x, centre.x, 1e-4) << what;
            EXPECT_NEAR(at.y, centre.y, 1e-4) << what;
            engine::SpriteRenderer* sr = statue->spriteRenderer.get();
            ASSERT_TRUE(sr && sr->sprite) << what;
            const engine::Vector2 size = sr->sprite->size();
            const float turn = go->transform()->eulerAngles().z;
            // An odd number of quarter turns swaps the sprite's width and height. Rounding first
            // absorbs float error in the angle, so 269.99 still counts as three.
            const bool across = std::lround(turn / 90) % 2 != 0;
            EXPECT_NEAR(across ? size.y : size.x, cols * 0.56f, 0.02f) << what;
            EXPECT_NEAR(across ? size.x : size.y, rows * 0.56f, 0.02f) << what;
            // The flash has to carry the same sprite, or its outline would not match the statue's.
            EXPECT_EQ(statue->flash->sprite, sr->sprite) << what;
            engine::Object::DestroyImmediate(go);
        }
}

TEST_F(StatueTest, AStatueIsFoundOnlyOnceTheGroundOverAllItsCellsIsGone) {
    // A small statue under one layer at (2,5)-(2,4); a middle one under two layers at
    // (5..6, 3..5); a small one at (8,5)-(8,4) whose lower cell has no ground.
    Cells cells = {{{2, 5}, On(2, 5, "431/404")}, {{2, 4}, On(2, 4, "431")}, {{8, 5}, On(8, 5, "431/404")}};
    for (int x = 5; x <= 6; ++x)
        for (int y = 3; y <= 5; ++y) cells[{x, y}] = On(x, y, x == 6 && y == 5 ? "432/414" : "432");
    PiecePool* pool = Build(MakeStage(8301, 30, {"R_Delete:401:3"}, cells));
    // The panel stays paused to the end of this test, so no rest comes that could reveal a found
    // statue.
    panel_->ForceChangeState(PuzzlePanel::State::Pause);
    StatueManager& statues = pool->StatueManager();
    ASSERT_EQ(statues.Statues().size(), 3u);
    EXPECT_EQ(statues.RemainingCount(), 3);
    // None of these three cells is an anchor: a statue is looked up by any cell it covers.
    Statue* small = statues.StatueAt(V(2, 4));
    Statue* middle = statues.StatueAt(V(5, 3));
    Statue* open = statues.StatueAt(V(8, 4));
    ASSERT_TRUE(small && middle && open);
    // hp is the number of cells still covered, not of ground layers: the middle statue has 6
    // although its ground takes twelve hits.
    EXPECT_EQ(small->hp, 2);
    EXPECT_EQ(middle->hp, 6);
    EXPECT_EQ(open->hp, 1) << "a cell without ground counts as uncovered from the start";
    // Nothing falls in while the panel is paused, so a cell hit before is empty; it gets a plain
    // piece again to give the next deletion something to delete.
    auto hit = [&](V v) {
        if (!pool->GetPiece(v)) pool->AddPiece(v, std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color01, 1), false);
        pool->DeletePiece(v, DamgeSource::Macthing);
    };

    hit(V(2, 5));
    EXPECT_FALSE(small->IsFound());
    hit(V(2, 5));
    EXPECT_EQ(small->hp, 1) << "a cell already uncovered does not count twice";
    hit(V(2, 4));
    EXPECT_TRUE(small->IsFound());
    EXPECT_EQ(statues.RemainingCount(), 2);

    for (int x = 5; x <= 6; ++x)
        for (int y = 3; y <= 5; ++y) hit(V(x, y));
    EXPECT_EQ(middle->hp, 6) << "the first hit only thins two-layer ground";
    for (int x = 5; x <= 6; ++x)
        for (int y = 3; y <= 5; ++y) {
            // Checked before each second hit, so the statue must still be hidden with five of its
            // six cells open.
            EXPECT_FALSE(middle->IsFound());
            hit(V(x, y));
        }
    EXPECT_TRUE(middle->IsFound());
    // A statue leaves this count when it is found, not when it is revealed. The one left is at
    // (8,5), whose ground was never hit.
    EXPECT_EQ(statues.RemainingCount(), 1);
    // Found is not revealed: that waits for the board to rest.
    EXPECT_FALSE(small->IsDelete());
    EXPECT_FALSE(middle->IsDelete());
}

TEST_F(StatueSceneTest, StatuesFoundInOneTurnAreRevealedAtSuccessiveRestsAndCounted) {
    // Two small statues; the mission wants one, so the second is revealed after the
    // missions are met, without a pause.
    Cells cells = {{{2, 5}, On(2, 5, "431/404")}, {{2, 4}, On(2, 4, "431")},
                   {{6, 5}, On(6, 5, "431/404")}, {{6, 4}, On(6, 4, "431")}};
    // The mission names 401 while the statues are placed as 404, yet revealing one of them brings
    // its row down.
    Play(MakeStage(kStage, 20, {"R_Delete:401:1"}, cells));
    StatueManager& statues = Pool()->StatueManager();
    Statue* first = statues.StatueAt(V(2, 5));
    Statue* second = statues.StatueAt(V(6, 5));
    ASSERT_TRUE(first && second);
    MissionTargetItem* row = Main()->MissionView()->MissionTargetItemList().at(0);
    EXPECT_EQ(row->CurrentValue(), 1);

    // Pausing lets all four cells be cleared with no rest in between, so both statues are already
    // found when falling resumes.
    Panel()->ForceChangeState(PuzzlePanel::State::Pause);
    for (V v : {V(2, 5), V(2, 4), V(6, 5), V(6, 4)}) Pool()->DeletePiece(v, DamgeSource::Macthing);
    ASSERT_TRUE(first->IsFound() && second->IsFound());
    Panel()->ForceChangeState(PuzzlePanel::State::PieceFalling);

    // The first rest reveals the first statue: the board pauses, then counts it.
    ASSERT_TRUE(FramesUntil([&] { return Panel()->PauseHoldCount() == 1; }));
    // While the pause is held nothing is counted yet: the mission row follows the reveal, not the
    // find.
    EXPECT_FALSE(second->IsDelete());
    EXPECT_EQ(row->CurrentValue(), 1);
    ASSERT_TRUE(FramesUntil([&] { return first->IsDelete(); }, 60));
    EXPECT_EQ(row->CurrentValue(), 0);
    EXPECT_FALSE(second->IsDelete());
    // The next rest reveals the second one, at once: the missions are already met.
    ASSERT_TRUE(FramesUntil([&] { return second->IsDelete(); }));
    // FramesUntil stops as soon as the second statue is revealed, so the panel must already be
    // waiting for input then, with no pause held.
    EXPECT_EQ(Panel()->NowState(), PuzzlePanel::State::WaitingInput);
    EXPECT_EQ(Panel()->PauseHoldCount(), 0);
    // Both statues enter the statistics, including the one beyond the mission's target of one.
    EXPECT_EQ(PuzzleDataManager::Instance->Statistics_PieceType[12], 2);
    ASSERT_TRUE(FramesUntil(Ended, 3000));
}
