/*
 * Turns normal pieces on the board into bombs and tops up the skill gauge while the screen is
 * darkened. RunItemStep drives the sequence: it filters the list, opens the window, awaits UseItem
 * and closes the window again. UseItem relies on the items that OnOpenBeforeAni copied from the
 * parameter, so opening has to come first. Each bomb takes two stages one second apart:
 * GetDeleteInfo picks a piece and marks it with an effect, then DeletePieceForUseItem swaps it,
 * with a DeleteInfo carrying the cell and colour between them.
 */
#include "game/puzzle_view/windows/PuzzleItemEffectWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/params/ToItemEffectWindow.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/turn/MatchingFinder.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include <algorithm>

LUMORA_REGISTER(PuzzleItemEffectWindow);

using LumoraProject::Item;

void PuzzleItemEffectWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    auto para = std::dynamic_pointer_cast<ToItemEffectWindow>(p);
    // A null parameter or one of another type gives an empty list, so Has is false for each item
    // and the three icons stay off.
    items = para ? para->SelectedItem : std::vector<Item>{};
    if (iconItem1) iconItem1->SetActive(Has(Item::SkillGaugeMax));
    if (iconItem2) iconItem2->SetActive(Has(Item::ColorBombDeploy));
    if (iconItem3) iconItem3->SetActive(Has(Item::LineBombDeploy));
    SetBlack(true);
}

bool PuzzleItemEffectWindow::Has(Item item) const { return std::find(items.begin(), items.end(), item) != items.end(); }

void PuzzleItemEffectWindow::SetBlack(bool on) {
    if (black) black->SetEnabled(on);
}

// Picking already changes the board: the chosen piece gets its effect and a Hide call here, so
// call this once per bomb and pass the result on to DeletePieceForUseItem.
PuzzleItemEffectWindow::DeleteInfo PuzzleItemEffectWindow::GetDeleteInfo(Item item, PiecePool& pool,
                                                                          engine::Vector2 exceptIndex,
                                                                          engine::Vector2 nearCell) {
    const bool isCross = item == Item::LineBombDeploy;
    // The lambda captures by copy, so it takes a pointer; naming the reference inside it would
    // copy the whole pool.
    PiecePool* poolPtr = &pool;
    auto eligible = [=](BasePiece2* p) {
        if (!p || p->IsSecondPiece() || p->NowState != BasePiece2::State::Normal) return false;
        if (p->CanDamgeSource() == DamgeSource::None || p->PieceType() != PieceType::Normal) return false;
        if (p->Index == exceptIndex) return false;
        Grid* grid = poolPtr->GetGrid(p->Index);
        if (!grid || poolPtr->IsLockBySmallRock(p)) return false;
        if (isCross && MatchingFinder::IsHad3NormalPieceMatch(p->Index, PieceColor::Color04, *poolPtr)) return false;
        return true;
    };
    std::vector<BasePiece2*> pieces;
    if (nearCell.x >= 0 && nearCell.y >= 0) {
        BasePiece2* best = nullptr;
        float bestDistance = 0;
        for (Grid* g : pool.Grids_Array()) {
            BasePiece2* p = g ? g->GetPiece() : nullptr;
            if (!p || !eligible(p)) continue;
            const engine::Vector2 d = p->Index - nearCell;
            const float distance = d.x * d.x + d.y * d.y;
            // Squared distances are enough for comparing. With nearCell (3,3), a piece at (4,4)
            // scores 2 and beats one at (3,5), which scores 4.
            if (!best || distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        }
        if (best) pieces.push_back(best);
    } else {
        pieces = pool.GetRandomCanDestroyPieces(1, eligible);
    }
    DeleteInfo di;
    di.Item = item;
    // With no eligible piece IsFinded stays false, and DeletePieceForUseItem then does nothing.
    if (pieces.empty() || !pieces.front()) return di;
    BasePiece2* piece = pieces.front();
    di.IsFinded = true;
    di.Index = piece->Index;
    auto* normal = dynamic_cast<NormalPiece2*>(piece);
    // A colour bomb inherits the colour of the piece it replaces. A cross bomb is Color04, the
    // same colour the match test above checks, so the two must change together.
    di.Color = isCross ? PieceColor::Color04 : normal ? normal->PieceColor() : PieceColor::None;
    const EffectManager::Name fx = item == Item::ColorBombDeploy ? EffectManager::Name::Item_ColorBombDeploy
                                   : isCross                     ? EffectManager::Name::Item_CrossBombDeploy
                                                                 : EffectManager::Name::PassiveSkillSelectPoint;
    PuzzleFx::Play(fx, piece->transform()->position());
    piece->Hide(false);
    return di;
}

void PuzzleItemEffectWindow::DeletePieceForUseItem(DeleteInfo& di, PiecePool& pool) {
    if (!di.IsFinded) return;
    // The old piece has to leave the cell before the new one is added. If the deletion is refused,
    // NewPiece stays null and UseItem skips the layer reset.
    if (!pool.DeletePiece(di.Index, false, DamgeSource::Skill, true)) return;
    const PieceType type = di.Item == Item::ColorBombDeploy ? PieceType::Bomb_Color : PieceType::Bomb_Cross;
    di.NewPiece = pool.AddPiece(di.Index, std::make_shared<PieceData>(type, di.Color), false);
    if (di.NewPiece) di.NewPiece->ChangeLayer(PuzzleBaseSetting::Get().TopLayer);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::ItemChangePiece, false);
}

// The window can be destroyed during a wait, so self is tested after each one before members are
// touched. The pool is a plain pointer used after the first wait and must outlive it.
engine::Routine PuzzleItemEffectWindow::UseItem(PiecePool* piecePool) {
    engine::Ref<PuzzleItemEffectWindow> self(this);
    SetBlack(true);
    const bool colour = Has(Item::ColorBombDeploy), cross = Has(Item::LineBombDeploy), gauge = Has(Item::SkillGaugeMax);
    auto fillGauge = [] {
        if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->AddSkillGaugeByPercentage(1);
    };
    if (colour || cross) {
        DeleteInfo colourInfo, crossInfo;
        engine::Vector2 except(-1, -1);
        if (colour && piecePool) {
            colourInfo = GetDeleteInfo(Item::ColorBombDeploy, *piecePool, except, nearCell);
            // Both cells are picked before either piece is replaced, so the colour bomb's cell is
            // barred from the cross bomb's search; otherwise both could settle on the same piece.
            if (colourInfo.IsFinded) except = colourInfo.Index;
        }
        if (cross && piecePool) crossInfo = GetDeleteInfo(Item::LineBombDeploy, *piecePool, except, nearCell);
        co_await engine::WaitForSeconds(1);
        if (!self) co_return;
        if (piecePool) {
            if (colour) DeletePieceForUseItem(colourInfo, *piecePool);
            if (cross) DeletePieceForUseItem(crossInfo, *piecePool);
        }
        co_await engine::WaitForSeconds(1);
        if (!self) co_return;
        // Undoes the TopLayer raise from DeletePieceForUseItem, once the new bombs have been shown
        // above the rest for a second.
        for (DeleteInfo* di : {&colourInfo, &crossInfo})
            if (di->NewPiece) di->NewPiece->BackToDefaultLayer();
        if (gauge) fillGauge();
    } else if (gauge) {
        // Matches the two one-second waits of the bomb branch, so the step lasts equally long with
        // the gauge item alone.
        co_await engine::WaitForSeconds(2);
        if (!self) co_return;
        fillGauge();
    }
    SetBlack(false);
}

// The list is taken by value, so the coroutine owns it across its waits and can erase from it
// without touching the caller's.
engine::Routine PuzzleItemEffectWindow::RunItemStep(PiecePool* pool, std::vector<Item> selected, engine::Vector2 nearCell) {
    std::erase_if(selected, [](Item i) { return i == Item::None || i == Item::Shovel; });
    if (selected.empty()) co_return;
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    auto para = std::make_shared<ToItemEffectWindow>();
    para->SelectedItem = selected;
    engine::Ref<PuzzleItemEffectWindow> window = ui ? ui->Open<PuzzleItemEffectWindow>(para) : nullptr;
    if (!window) {
        engine::Log::Warning("PuzzleItemEffectWindow: no template; the items are not placed");
        co_return;
    }
    // Must be set before UseItem starts, because the picks read it before the first wait.
    window->nearCell = nearCell;
    co_await window->UseItem(pool);
    if (window) window->CloseWindow();
    co_await engine::WaitForSeconds(0.6f);
}
