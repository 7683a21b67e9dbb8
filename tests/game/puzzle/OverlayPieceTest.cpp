// Overlays on a board built headless: charts and ground are hit only while their cell holds
// a piece and lose one layer per hit, the chart levels come in one after the other, and a
// small rock holds and shields its piece until it breaks.
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle/pieces/ChartPiece.h"
#include "game/puzzle/pieces/GroundPiece.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using V = engine::Vector2;
using Cells = std::map<std::pair<int, int>, std::string>;

// The cell's base colour with more codes after it ("3/30": a colour-3 piece on a chart).
std::string On(int x, int y, const std::string& codes) {
    return std::to_string(puzzle_test::BaseColour(x, y)) + "/" + codes;
}

class OverlayPieceTest : public PuzzleBoardTest {
protected:
    PiecePool* Board(const Cells& cells) {
        PiecePool* pool = Build(puzzle_test::MakeStage(8201, 20, {"R_Delete:30:5"}, cells));
        // Paused, deletions start no turn of their own and nothing refills.
        panel_->ForceChangeState(PuzzlePanel::State::Pause);
        return pool;
    }
    static SecondPieceBase* Overlay(PiecePool* pool, V v) { return pool->GetGrid(v)->GetSecondPiece(); }
    static int ChartLevelAt(PiecePool* pool, V v) {
        auto* c = dynamic_cast<ChartPiece*>(Overlay(pool, v));
        return c ? c->ChartLevel() : 0;
    }
    // A hit of a match on the cell, with a plain piece put there first when it has none.
    static void Hit(PiecePool* pool, V v, DamgeSource ds = DamgeSource::Macthing) {
        if (!pool->GetPiece(v)) pool->AddPiece(v, std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color01, 1), false);
        pool->DeletePiece(v, ds);
    }
    static std::set<std::pair<int, int>> WaitingCells(PiecePool* pool, int level) {
        std::set<std::pair<int, int>> out;
        for (auto& w : pool->waitChartPiece)
            if (w.Data && w.Data->ChartLevel == level) out.insert({static_cast<int>(w.Index.x), static_cast<int>(w.Index.y)});
        return out;
    }
    static const engine::Sprite* Picture(SecondPieceBase* overlay) {
        engine::SpriteRenderer* sr = overlay ? overlay->MainSpriteRenderer() : nullptr;
        return sr ? sr->sprite.get() : nullptr;
    }
};

}  // namespace

TEST_F(OverlayPieceTest, ChartsAndGroundAreHitOnlyWhileTheirCellHoldsAPiece) {
    struct Case {
        const char* kind;
        const char* code;
        PieceType type;
    } cases[] = {{"chart", "32", PieceType::Chart}, {"ground", "432", PieceType::Ground}};
    for (const Case& c : cases) {
        PiecePool* pool = Board({{{4, 5}, On(4, 5, c.code)}});
        const V v(4, 5);
        SecondPieceBase* overlay = Overlay(pool, v);
        ASSERT_TRUE(overlay) << c.kind;
        EXPECT_EQ(overlay->PieceType(), c.type) << c.kind;
        const int hp = overlay->Hp;
        // An emptied cell (its piece gone before the board fell): the hit hurts nothing.
        pool->DeletePiece(v, false, DamgeSource::Normal, true);
        pool->DeletePiece(v, DamgeSource::Bomb);
        EXPECT_EQ(Overlay(pool, v), overlay) << c.kind;
        EXPECT_EQ(overlay->Hp, hp) << c.kind;
        // With a piece on it, one hit takes the piece and one layer.
        const engine::Sprite* before = Picture(overlay);
        Hit(pool, v);
        EXPECT_FALSE(pool->GetPiece(v)) << c.kind;
        EXPECT_EQ(overlay->Hp, hp - 1) << c.kind;
        EXPECT_NE(Picture(overlay), before) << c.kind << ": each layer has its own picture";
        // Layer by layer until it is gone.
        for (int i = 1; i < hp; ++i) Hit(pool, v);
        EXPECT_FALSE(Overlay(pool, v)) << c.kind;
    }
}

TEST_F(OverlayPieceTest, ThreePiecesOnOneHpChartsGoWithTheirChartsInTheSameHits) {
    PiecePool* pool = Board({{{2, 3}, On(2, 3, "30")}, {{3, 3}, On(3, 3, "30")}, {{4, 3}, On(4, 3, "30")}});
    for (int x = 2; x <= 4; ++x) {
        EXPECT_TRUE(pool->DeletePiece(V(x, 3), DamgeSource::Macthing));
        EXPECT_FALSE(Overlay(pool, V(x, 3))) << x;
        EXPECT_FALSE(pool->GetPiece(V(x, 3))) << x;
    }
}

TEST_F(OverlayPieceTest, ChartLevelsComeInTurnAndEveryWaitingChartIsPlaced) {
    // Level 1 at (1,5) and (3,5); level 2 waits at (3,5) and (5,5); level 3 at (7,5), (3,6).
    PiecePool* pool = Board({{{1, 5}, On(1, 5, "30")},
                             {{3, 5}, On(3, 5, "30/40")},
                             {{5, 5}, On(5, 5, "40")},
                             {{7, 5}, On(7, 5, "45")},
                             {{3, 6}, On(3, 6, "45")}});
    EXPECT_EQ(WaitingCells(pool, 2), (std::set<std::pair<int, int>>{{3, 5}, {5, 5}}));
    EXPECT_EQ(WaitingCells(pool, 3), (std::set<std::pair<int, int>>{{7, 5}, {3, 6}}));
    EXPECT_EQ(ChartLevelAt(pool, V(5, 5)), 0);

    Hit(pool, V(1, 5));
    Frames(30);
    EXPECT_EQ(WaitingCells(pool, 2).size(), 2u) << "a level-1 chart is still on the board";
    // The cell of a waiting chart may be empty when its turn comes.
    pool->DeletePiece(V(5, 5), false, DamgeSource::Normal, true);
    Hit(pool, V(3, 5));
    EXPECT_EQ(panel_->NowState(), PuzzlePanel::State::Pause);
    EXPECT_EQ(panel_->PauseHoldCount(), 1);
    Frames(10);
    EXPECT_EQ(ChartLevelAt(pool, V(3, 5)), 0) << "the charts come in after their effects";
    Frames(20);
    EXPECT_EQ(ChartLevelAt(pool, V(3, 5)), 2);
    EXPECT_EQ(ChartLevelAt(pool, V(5, 5)), 2);
    EXPECT_TRUE(WaitingCells(pool, 2).empty());
    EXPECT_EQ(WaitingCells(pool, 3).size(), 2u);
    EXPECT_EQ(panel_->PauseHoldCount(), 0);
    EXPECT_EQ(panel_->NowState(), PuzzlePanel::State::PieceFalling) << "the board falls again";

    panel_->ForceChangeState(PuzzlePanel::State::Pause);
    Hit(pool, V(3, 5));
    Frames(30);
    EXPECT_EQ(ChartLevelAt(pool, V(7, 5)), 0) << "a level-2 chart is still on the board";
    Hit(pool, V(5, 5));
    Frames(30);
    EXPECT_EQ(ChartLevelAt(pool, V(7, 5)), 3);
    EXPECT_EQ(ChartLevelAt(pool, V(3, 6)), 3);
    EXPECT_TRUE(pool->waitChartPiece.empty());
}

TEST_F(OverlayPieceTest, TheLastChartDeletedDuringTheLastBonusBringsInNothing) {
    PiecePool* pool = Board({{{1, 5}, On(1, 5, "30")}, {{5, 5}, On(5, 5, "40")}});
    PuzzlePanel::IsInLastBonus = true;
    Hit(pool, V(1, 5));
    Frames(30);
    PuzzlePanel::IsInLastBonus = false;
    EXPECT_EQ(ChartLevelAt(pool, V(5, 5)), 0);
    EXPECT_EQ(WaitingCells(pool, 2).size(), 1u);
    EXPECT_EQ(panel_->PauseHoldCount(), 0);
}

TEST_F(OverlayPieceTest, ASmallRockHoldsItsPieceUntilItBreaks) {
    PiecePool* pool = Board({{{4, 5}, On(4, 5, "86")}});
    const V v(4, 5);
    BasePiece2* held = pool->GetPiece(v);
    ASSERT_TRUE(held && Overlay(pool, v));
    // Held: no swap, no fall out, no pick for a bloom or a skill.
    EXPECT_FALSE(pool->IsReplaceable(v, V(5, 5)));
    EXPECT_FALSE(pool->IsReplaceable(V(3, 5), v));
    EXPECT_FALSE(pool->GetGrid(v)->IsCanFall());
    EXPECT_TRUE(pool->IsLockBySmallRock(held));
    // A blast breaks the rock and the piece stays; the next hit takes the piece.
    EXPECT_FALSE(pool->DeletePiece(v, DamgeSource::Bomb));
    EXPECT_FALSE(Overlay(pool, v));
    EXPECT_EQ(pool->GetPiece(v), held);
    EXPECT_TRUE(pool->IsReplaceable(v, V(5, 5)));
    EXPECT_TRUE(pool->DeletePiece(v, DamgeSource::Bomb));
    EXPECT_FALSE(pool->GetPiece(v));
}
