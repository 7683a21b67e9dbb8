/*
 * Shows a chart by its level and hit points and brings in the next level once the present one is
 * cleared. Create, damage and delete events all end in ChartAppearCheck, which compares the charts
 * on the board with the pool's waitChartPiece list. When the reveal is due, ChartChangeEffect
 * lifts the pieces on the waiting cells, plays the effects and moves the entries from the list to
 * the board. It works from the panel and a level, not from the chart that set it off.
 */
#include "game/puzzle/pieces/ChartPiece.h"

#include "engine/core/Log.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

LUMORA_REGISTER(ChartPiece);

// Missing data, or data of another kind, counts as level 1.
int ChartPiece::ChartLevel() const {
    const auto* c = dynamic_cast<const ChartPieceData*>(pieceData.get());
    return c ? c->ChartLevel : 1;
}

bool ChartPiece::IsCanDamage(DamgeSource ds) const { return CellHasMainPiece() && BasePiece2::IsCanDamage(ds); }

// Hp matters only below level 2: level 1 with 2 points gives "Puzzle_Block11_02", and any count
// other than 2 or 3 gives the picture ending in 01.
std::string ChartPiece::SpritePath(int level, int hp) {
    if (level == 3) return "Images/Pieces/Puzzle_Block10_03";
    if (level == 2) return "Images/Pieces/Puzzle_Block10_02";
    if (level >= 4) return "Images/Pieces/Puzzle_Block10_04";
    return std::string("Images/Pieces/Puzzle_Block11_0") + (hp == 2 ? "2" : hp == 3 ? "3" : "1");
}

void ChartPiece::UpdateSpriteByHp(int hp) { SetMainSprite(SpritePath(ChartLevel(), hp)); }

void ChartPiece::OnCreateEvent() {
    UpdateSpriteByHp(pieceData ? pieceData->Hp : 1);
    SecondPieceBase::OnCreateEvent();
    ChartAppearCheck();
}

void ChartPiece::OnDamgeEvent() {
    // Comes before the base takes the point, because the effect is chosen by the count being lost:
    // from 3 to 2 it plays Chart_HP3Remove, and then the picture for 2 is set.
    PlayDamgeEffect();
    SecondPieceBase::OnDamgeEvent();
    UpdateSpriteByHp(Hp);
    ChartAppearCheck();
}

void ChartPiece::OnDeleteEvent(bool) {
    PlayDamgeEffect();
    SecondPieceBase::OnDeleteEvent(false);
    // The pool has taken this chart off its cell already.
    ChartAppearCheck();
}

void ChartPiece::PlayDamgeEffect() {
    using N = EffectManager::Name;
    // Levels 2 and 3 have one effect each, whatever their Hp; every other level goes by the
    // points.
    const int level = ChartLevel();
    N name = level == 3 ? N::ChartRedRemove : level == 2 ? N::ChartGoldRemove
             : Hp == 3 ? N::Chart_HP3Remove : Hp == 2 ? N::Chart_HP2Remove : N::Chart_HP1Remove;
    PuzzleFx::Play(name, WorldPos());
}

bool ChartPiece::IsHadChartInBoard(int chartLevel) const {
    PiecePool* pool = piecePool();
    if (!pool) return false;
    for (Grid* g : pool->Grids_Array())
        if (auto* c = dynamic_cast<ChartPiece*>(g->GetSecondPiece()); c && c->ChartLevel() == chartLevel) return true;
    return false;
}

// Looks only at charts still in the waiting list, and passes over entries without data.
bool ChartPiece::IsHadWaitingChart(int chartLevel) const {
    PiecePool* pool = piecePool();
    if (!pool) return false;
    for (const auto& w : pool->waitChartPiece)
        if (w.Data && w.Data->ChartLevel == chartLevel) return true;
    return false;
}

void ChartPiece::ChartAppearCheck() {
    ::PuzzlePanel* panel = puzzlePanel.get();
    PiecePool* pool = piecePool();
    // Nothing new comes in during the last bonus or when no chart is waiting.
    if (!panel || !pool || ::PuzzlePanel::IsInLastBonus || pool->waitChartPiece.empty()) return;
    const int level = ChartLevel();
    // Only the very next level is considered. When the last level 1 chart goes, level 2 is
    // revealed if it is waiting; with only level 3 waiting nothing happens.
    if (IsHadChartInBoard(level) || !IsHadWaitingChart(level + 1)) return;
    // The display runs the reveal; a board without one (the board's own tests) runs it itself.
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->ChartChangeEffect(level + 1);
    else panel->StartCoroutine(ChartChangeEffect(engine::Ref<::PuzzlePanel>(panel), level + 1));
}

namespace {

void ShowBackFade(bool show) {
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->ShowBackFade(show);
}

}  // namespace

engine::Routine ChartPiece::ChartChangeEffect(engine::Ref<::PuzzlePanel> panelRef, int chartLevel) {
    // The backdrop goes up at once, also while a busy board keeps the charts waiting.
    ShowBackFade(true);
    // A state still entering (the deleting state places its bombs) finishes first.
    while (panelRef && panelRef->isBusy) co_await engine::WaitForSeconds(0.1f);
    ::PuzzlePanel* panel = panelRef.get();
    PiecePool* pool = panel ? panel->Pool() : nullptr;
    // Leaving early takes down the backdrop raised at the start, as the later exits do too.
    if (!pool) {
        ShowBackFade(false);
        co_return;
    }
    // The pause keeps the backdrop up until the last pauser of this rest is done.
    panel->HoldPause();
    engine::Log::Debug("the level-" + std::to_string(chartLevel) + " charts come in");
    const LayerData top = PuzzleBaseSetting::Get().TopLayer;
    std::vector<engine::Ref<BasePiece2>> lifted;
    for (const auto& w : pool->waitChartPiece) {
        if (!w.Data || w.Data->ChartLevel != chartLevel) continue;
        // Only pieces of type Normal are lifted. They are kept as references, since a piece may be
        // gone by the end of the waits.
        if (BasePiece2* p = pool->GetPiece(w.Index); p && p->PieceType() == PieceType::Normal) {
            p->ChangeLayer(top);
            lifted.emplace_back(p);
        }
    }
    co_await engine::WaitForSeconds(1.0f);
    // The pool was reached through the panel, so the panel is tested after each wait before the
    // pool is used again.
    if (!panelRef) {
        ShowBackFade(false);
        co_return;
    }
    using N = EffectManager::Name;
    // Level 2 takes the first effect, level 3 the second, and any other level the third.
    const N in = chartLevel == 2 ? N::ChartIn_01 : chartLevel == 3 ? N::ChartIn_02 : N::ChartIn_03;
    for (const auto& w : pool->waitChartPiece)
        if (w.Data && w.Data->ChartLevel == chartLevel)
            if (Grid* g = pool->GetGrid(w.Index)) PuzzleFx::Play(in, g->WorldPos());
    co_await engine::WaitForSeconds(1.2f);
    if (!panelRef) {
        ShowBackFade(false);
        co_return;
    }
    // The index moves on only past entries that stay; after an erase the next entry has slid into
    // the same place.
    for (size_t i = 0; i < pool->waitChartPiece.size();) {
        // Copied, because the erase below destroys the entry while its cell and data are still
        // needed.
        const auto w = pool->waitChartPiece[i];
        if (!w.Data || w.Data->ChartLevel != chartLevel) {
            ++i;
            continue;
        }
        // Taken off the list before the piece is added, so a check set off by the new chart no
        // longer counts it as waiting.
        pool->waitChartPiece.erase(pool->waitChartPiece.begin() + static_cast<std::ptrdiff_t>(i));
        pool->AddPiece(w.Index, w.Data, true);
    }
    // The lifted pieces drop back to their own layers only after all charts of the level are
    // placed.
    for (auto& p : lifted)
        if (BasePiece2* piece = p.get()) piece->BackToDefaultLayer();
    // Gives back the hold taken before the first lift.
    panel->ReleasePause();
}
