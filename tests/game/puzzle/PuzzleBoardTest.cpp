// The board built from a stage: cells, frame rows, born points, walls, warps, the pieces
// placed at the start and the initial shuffle; hits routed through the cells; adding,
// deleting and reusing pieces; the play record's score and statistics.
#include "engine/core/Log.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/board/WarpGrid.h"
#include "game/puzzle/pieces/SecondPieceBase.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/turn/HitFinder.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/ToPieceDeletingParameter.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"

#include <gtest/gtest.h>

namespace {
using V = engine::Vector2;
}

TEST_F(PuzzleBoardTest, APlainStageGetsFrameRowsBornPointsAndAPlayableBoard) {
    PiecePool* pool = Build("plain");
    EXPECT_EQ(pool->Grids_Array().size(), 99u);
    EXPECT_TRUE(pool->IsInvalidIndex(V(-1, 0)));
    EXPECT_TRUE(pool->IsInvalidIndex(V(9, 0)));
    EXPECT_FALSE(pool->IsInvalidIndex(V(8, 10)));
    ASSERT_EQ(pool->BornPointGrids().size(), 9u);
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(pool->GetGrid(V(x, 0))->Type(), GridType::SpaceNoThrough);
        EXPECT_EQ(pool->GetGrid(V(x, 10))->Type(), GridType::BornPoint);
        for (int y = 1; y <= 9; ++y) EXPECT_TRUE(Normal(pool, V(x, y))) << x << "," << y;
    }
    // The cell order is column by column from the bottom.
    EXPECT_EQ(pool->Grids_Array()[0]->Index, V(0, 0));
    EXPECT_EQ(pool->Grids_Array()[1]->Index, V(0, 1));
    EXPECT_EQ(pool->Grids_Array()[11]->Index, V(1, 0));
    EXPECT_EQ(pool->ActivePieceCount(), 81);
    EXPECT_TRUE(HitFinder(*pool).FindHit());
    EXPECT_EQ(pool->ShuffleLoopCount, 0);
    EXPECT_EQ(PuzzlePanel::IndexToLocalPos(V(0, 0)), engine::Vector3(-2.24f, -2.80f, 0));
    EXPECT_NEAR(PuzzlePanel::IndexToLocalPos(V(8, 10)).x, 2.24f, 1e-5);
    EXPECT_NEAR(PuzzlePanel::IndexToLocalPos(V(8, 10)).y, 2.80f, 1e-5);
}

TEST_F(PuzzleBoardTest, AStageThatPlacesEveryPieceKeepsItsColours) {
    PiecePool* pool = Build("fixed_colours");
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y)
            EXPECT_EQ(static_cast<int>(Normal(pool, V(x, y))->PieceColor()), 1 + (x + 2 * y) % 5) << x << "," << y;
}

TEST_F(PuzzleBoardTest, FeatureCellsAreBuiltFromTheirCodes) {
    PiecePool* pool = Build("features");
    // 3/62: the stripe bomb of colour 3 replaces the plain piece of colour 3.
    BasePiece2* bomb = pool->GetPiece(V(0, 9));
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->PieceType(), PieceType::Bomb_Stripe);
    EXPECT_EQ(static_cast<NormalPiece2*>(bomb)->PieceColor(), PieceColor::Color03);
    EXPECT_TRUE(pool->WallManager().IsBlock(V(0, 9), V(1, 9)));
    EXPECT_TRUE(pool->WallManager().IsBlock(V(2, 2), V(2, 3)));
    EXPECT_FALSE(pool->GetPiece(V(1, 9)));  // code 1000 alone: empty
    ASSERT_TRUE(Normal(pool, V(2, 9)));
    // Column 3's top playing cell is a hole: its born point is the hole.
    EXPECT_EQ(pool->GetGrid(V(3, 9))->Type(), GridType::BornPoint);
    EXPECT_EQ(pool->GetGrid(V(3, 10))->Type(), GridType::SpaceNoThrough);
    // Column 4's top is a warp exit: no born point there.
    EXPECT_EQ(pool->GetGrid(V(4, 10))->Type(), GridType::Warp);
    EXPECT_TRUE(pool->WarpManager().IsWarpOutGrid(V(4, 10)));
    EXPECT_TRUE(pool->WarpManager().IsWarpInGrid(V(4, 0)));
    EXPECT_EQ(pool->WarpManager().GetWarpOutIndex(V(4, 0)), V(4, 10));
    EXPECT_EQ(pool->WarpManager().GetWarpOutIndex(V(4, 10)), V(4, 10));
    EXPECT_EQ(pool->WarpManager().GetWarpInIndex(V(4, 10)), V(4, 0));
    EXPECT_EQ(pool->BornPointGrids().size(), 8u);
    // A level-2 chart waits; a level-1 chart lies under its piece.
    ASSERT_EQ(pool->waitChartPiece.size(), 1u);
    EXPECT_EQ(pool->waitChartPiece[0].Index, V(5, 5));
    Grid* chartCell = pool->GetGrid(V(5, 4));
    ASSERT_TRUE(chartCell->GetSecondPiece());
    EXPECT_EQ(chartCell->GetSecondPiece()->PieceType(), PieceType::Chart);
    EXPECT_TRUE(chartCell->GetPiece());
    // A small rock holds its piece: no swap, no fall out of the cell.
    Grid* rockCell = pool->GetGrid(V(6, 6));
    EXPECT_FALSE(rockCell->IsReplaceable());
    EXPECT_FALSE(rockCell->IsCanFall());
    EXPECT_FALSE(pool->IsReplaceable(V(6, 6), V(6, 5)));
    // A fixed cell keeps the piece placed there.
    Grid* fixed = pool->GetGrid(V(7, 7));
    EXPECT_EQ(fixed->Type(), GridType::CanPutNoThroughGrid);
    ASSERT_TRUE(Normal(pool, V(7, 7)));
    EXPECT_FALSE(fixed->IsCanFall());
    EXPECT_FALSE(pool->IsReplaceable(V(7, 7), V(7, 6)));
    EXPECT_EQ(pool->GetGrid(V(8, 8))->Type(), GridType::KeyHole);
    EXPECT_EQ(pool->GetPiece(V(8, 2))->PieceType(), PieceType::Rock);
}

TEST_F(PuzzleBoardTest, CellsAndPiecesAreNamedAfterWhereTheyAreAndWhatTheyShow) {
    PiecePool* pool = Build("features");
    EXPECT_EQ(pool->GetGrid(V(7, 7))->gameObject()->name, "Grid <7,7> type : CanPutNoThroughGrid");
    EXPECT_EQ(pool->GetPiece(V(0, 9))->gameObject()->name, "StripeBomb <0,9> color : Color03");
    EXPECT_EQ(pool->GetGrid(V(5, 4))->GetSecondPiece()->gameObject()->name, "ChartPiece <5,4> ");
    // A piece moved and recoloured is renamed over its old, longer name.
    auto* piece = Normal(pool, V(2, 9));
    ASSERT_TRUE(piece);
    piece->gameObject()->name = "a placeholder far longer than any piece name would ever be";
    piece->SetIndex(V(1, 10));
    piece->SetPieceColor(PieceColor::Color05);
    EXPECT_EQ(piece->gameObject()->name, "NormalPiece2 <1,10> color : Color05");
    EXPECT_EQ(piece->PieceText(), piece->gameObject()->name);
}

TEST_F(PuzzleBoardTest, HitsGoThroughTheOverlayFirst) {
    PiecePool* pool = Build("features");
    // A small rock protects its piece even from the hit that breaks it.
    BasePiece2* held = pool->GetPiece(V(6, 6));
    EXPECT_FALSE(pool->DeletePiece(V(6, 6), DamgeSource::Macthing));
    EXPECT_EQ(pool->GetPiece(V(6, 6)), held);
    EXPECT_FALSE(pool->GetGrid(V(6, 6))->GetSecondPiece());
    EXPECT_TRUE(pool->GetGrid(V(6, 6))->IsReplaceable());
    // A chart does not protect: chart and piece go in one hit.
    EXPECT_TRUE(pool->DeletePiece(V(5, 4), DamgeSource::Macthing));
    EXPECT_FALSE(pool->GetGrid(V(5, 4))->GetSecondPiece());
    EXPECT_FALSE(pool->GetPiece(V(5, 4)));
    // A rock of 3 Hp ignores matches and takes three blasts.
    BasePiece2* rock = pool->GetPiece(V(8, 2));
    EXPECT_FALSE(pool->DeletePiece(V(8, 2), DamgeSource::Macthing));
    EXPECT_EQ(rock->Hp, 3);
    EXPECT_FALSE(pool->DeletePiece(V(8, 2), DamgeSource::Bomb));
    EXPECT_FALSE(pool->DeletePiece(V(8, 2), DamgeSource::Bomb));
    EXPECT_EQ(rock->Hp, 1);
    EXPECT_TRUE(pool->DeletePiece(V(8, 2), DamgeSource::Bomb));
    // Missing and empty cells destroy nothing.
    EXPECT_FALSE(pool->DeletePiece(V(-3, 2), DamgeSource::Macthing));
    EXPECT_FALSE(pool->DeletePiece(V(1, 9), DamgeSource::Macthing));
}

TEST_F(PuzzleBoardTest, AMatchNextToARockBreaksIt) {
    PiecePool* pool = Build("features");
    BasePiece2* rock = pool->GetPiece(V(8, 2));
    ASSERT_TRUE(pool->GetPiece(V(7, 2)));
    pool->DeletePiece(V(7, 2), DamgeSource::Macthing);
    EXPECT_EQ(rock->Hp, 2);
    pool->DeletePiece(V(8, 3), DamgeSource::Bomb);  // not a match: the rock is not told
    EXPECT_EQ(rock->Hp, 2);
}

TEST_F(PuzzleBoardTest, PiecesAreAddedDeletedAndReused) {
    PiecePool* pool = Build("features");
    engine::LogCapture log;
    EXPECT_FALSE(pool->AddPiece(V(2, 9), std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color01), false));
    EXPECT_TRUE(log.Contains("  already had piece ..."));
    EXPECT_FALSE(pool->AddPiece(V(20, 9), std::make_shared<PieceData>(PieceType::Normal), false));
    EXPECT_TRUE(log.Contains("  invalid ..."));
    // An overlay may be added over a main piece.
    EXPECT_TRUE(pool->AddPiece(V(2, 9), std::make_shared<ChartPieceData>(1, 1), true));
    // Silent removal of a cell holding only an overlay removes nothing.
    pool->DeletePiece(V(2, 9), false, DamgeSource::Normal, true);
    EXPECT_TRUE(pool->DeletePiece(V(2, 9), false, DamgeSource::Normal, true));
    EXPECT_TRUE(pool->GetGrid(V(2, 9))->GetSecondPiece());
}

TEST_F(PuzzleBoardTest, ADeletedPieceIsReusedForTheNextOfItsKind) {
    PiecePool* pool = Build("plain");
    BasePiece2* gone = pool->GetPiece(V(2, 8));
    ASSERT_TRUE(pool->DeletePiece(V(2, 8), DamgeSource::Macthing));
    EXPECT_EQ(gone->NowState, BasePiece2::State::Normal);
    EXPECT_FALSE(gone->gameObject()->activeSelf());
    EXPECT_EQ(pool->ActivePieceCount(), 80);
    EXPECT_FALSE(pool->AddPiece(V(2, 8), std::make_shared<PieceData>(PieceType::Bomb_Cross, PieceColor::Color01), false) ==
                 gone);  // another kind makes a new piece
    ASSERT_TRUE(pool->DeletePiece(V(2, 8), false, DamgeSource::Normal, true));
    auto pd = std::make_shared<PieceData>(PieceType::Normal, PieceColor::None, 1);
    BasePiece2* back = pool->AddPiece(V(2, 8), pd, false);
    EXPECT_EQ(back, gone);
    EXPECT_TRUE(back->gameObject()->activeSelf());
    EXPECT_NE(pd->Color, PieceColor::None);  // the random colour stays in the record
}

TEST_F(PuzzleBoardTest, ADeletionOutsideATurnStartsTheDeletingState) {
    PiecePool* pool = Build("plain");
    panel_->ForceChangeState(PuzzlePanel::State::WaitingInput);
    pool->DeletePiece(V(3, 3), DamgeSource::Skill);
    EXPECT_EQ(panel_->NowState(), PuzzlePanel::State::PieceDeleting);
    panel_->ForceChangeState(PuzzlePanel::State::Pause);
    pool->DeletePiece(V(3, 4), DamgeSource::Skill);
    EXPECT_EQ(panel_->NowState(), PuzzlePanel::State::Pause);
    // A forced change to the same kind enters a fresh state.
    PuzzlePanelBaseState* before = panel_->CurrentState();
    panel_->ForceChangeState(PuzzlePanel::State::Pause);
    EXPECT_NE(panel_->CurrentState(), before);
    panel_->ContinueGameState();
    EXPECT_EQ(panel_->NowState(), PuzzlePanel::State::PieceFalling);
    before = panel_->CurrentState();
    panel_->ContinueGameState();
    EXPECT_EQ(panel_->CurrentState(), before);
}

TEST_F(PuzzleBoardTest, ThePlayRecordKeepsScoreAndStatistics) {
    Build("plain");
    auto* dm = DataManager::Instance();
    dm->MapToPuzzleData = std::make_shared<MapToPuzzleData>();
    dm->MapToPuzzleData->CatScoreBouns = 0.1f;
    for (int i = 0; i < 3; ++i) record_->AddPuzzleScore(PuzzleDataManager::GetPieceScore(PieceData(PieceType::Normal)));
    EXPECT_FLOAT_EQ(record_->PuzzleScore, 3.3f);
    EXPECT_EQ(record_->PuzzleScore_Int, 3);

    struct Score {
        PieceType type;
        int score;
    } scores[] = {{PieceType::Normal, 1},       {PieceType::Bomb_Stripe, 5},  {PieceType::Bomb_Border, 5},
                  {PieceType::Bomb_Wrapping, 10}, {PieceType::Bomb_Cross, 10}, {PieceType::Bomb_SmallCross, 10},
                  {PieceType::Bomb_Color, 15},  {PieceType::Rock, 5}};
    for (const Score& s : scores) EXPECT_EQ(PuzzleDataManager::GetPieceScore(PieceData(s.type)), s.score);

    record_->AddPieceDeleteRecord(PieceData(PieceType::Normal, PieceColor::Color06));
    record_->AddPieceDeleteRecord(PieceData(PieceType::Normal, PieceColor::Color02));
    record_->AddPieceDeleteRecord(PieceData(PieceType::Bomb_Color, PieceColor::Color02));
    record_->AddPieceDeleteRecord(ChartPieceData(2, 1));
    record_->AddPieceDeleteRecord(PieceData(PieceType::Key));
    record_->AddPieceDeleteRecord(PieceData(PieceType::Bomb_Stripe));  // not counted
    EXPECT_EQ(record_->Statistics_PieceColor, (std::vector<int>{0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(record_->Statistics_PieceType, (std::vector<int>{0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // Once the last bonus stops the bomb statistics, bombs no longer count; keys still do.
    record_->IsStopBombStatistics = true;
    record_->AddPieceDeleteRecord(PieceData(PieceType::Bomb_Color));
    record_->AddPieceDeleteRecord(PieceData(PieceType::Key));
    EXPECT_EQ(record_->Statistics_PieceType[2], 1);
    EXPECT_EQ(record_->Statistics_PieceType[7], 2);

    record_->AddItemUseRecord(LumoraProject::Item::Shovel);
    record_->AddItemUseRecord(LumoraProject::Item::None);
    EXPECT_EQ(record_->Statistics_Item, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_FALSE(PuzzleDataManager::IsFailedByLoopShuffle(9));
    EXPECT_TRUE(PuzzleDataManager::IsFailedByLoopShuffle(10));
}

TEST_F(PuzzleBoardTest, TheEighteenthDeletionOfATurnSurprisesTheCat) {
    Build("plain");
    PuzzleCatAni::Clear();
    for (int i = 0; i < 17; ++i) record_->OnPieceDetele(V(0, 0), DamgeSource::Macthing);
    EXPECT_NE(PuzzleCatAni::Current(), PuzzleCatAni::Ani_Cat_Surprise);
    record_->OnPieceDetele(V(0, 0), DamgeSource::Skill);  // skills do not count
    EXPECT_NE(PuzzleCatAni::Current(), PuzzleCatAni::Ani_Cat_Surprise);
    record_->OnPieceDetele(V(0, 0), DamgeSource::Macthing);
    EXPECT_EQ(PuzzleCatAni::Current(), PuzzleCatAni::Ani_Cat_Surprise);
    PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_Idle);
    record_->OnPieceDetele(V(0, 0), DamgeSource::Macthing);  // the 19th: nothing more
    EXPECT_EQ(PuzzleCatAni::Current(), PuzzleCatAni::Ani_Cat_Idle);
}
