/*
 * Runs an apple that gives extra moves when it is deleted. The amount comes from the piece data,
 * is shown as the number on the apple, and goes to the main window through UseApple. With effects
 * on, the move counter's display is held until the apple has flown there.
 */
#include "game/puzzle/pieces/ApplePiece.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/pieces/GimmickFx.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle_view/effects/PieceAniControl.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

LUMORA_REGISTER(ApplePiece);

namespace {

// Looks the window up at each call, since the release comes later from a callback and the window
// may be gone by then.
void HoldMoveCounter(bool hold) {
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    if (LimitView* view = main ? main->GetLimitView() : nullptr) view->SetIsStopUIUpdate(hold);
}

}  // namespace

void ApplePiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::NextPieceDelete;
    if (!aniController) aniController = gameObject()->GetComponentInChildren<PieceAniControl>(true);
    if (PieceAniControl* a = aniController.get()) a->Init();
}

bool ApplePiece::IsCanDamage(DamgeSource ds) const { return PieceDamageRule::Accepts(PieceType::Apple, ds); }

// Falls back to 1 without apple data, so number and reward still agree.
int ApplePiece::AddMoveCount() const {
    const auto* a = dynamic_cast<const ApplePieceData*>(pieceData.get());
    return a ? a->AddMoveCount : 1;
}

void ApplePiece::UseApple() {
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->AddMoveCount(AddMoveCount());
}

void ApplePiece::ChangeLayer(const LayerData& data) {
    BasePiece2::ChangeLayer(data);
    GimmickFx::KeepNumberAbove(*this, defaltSortingOrder, pictureSortingOrder_);
}

void ApplePiece::OnCreateEvent() {
    SetMainSprite("Images/Pieces/Puzzle_Apple");
    SetNumber(AddMoveCount());
    BasePiece2::OnCreateEvent();
    // Noted after the base event; ChangeLayer needs both orders to keep the number above the
    // picture.
    if (engine::SpriteRenderer* num = GimmickFx::NumberRenderer(*this)) defaltSortingOrder = num->sortingOrder;
    if (engine::SpriteRenderer* pic = MainSpriteRenderer()) pictureSortingOrder_ = pic->sortingOrder;
}

void ApplePiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    if (isPlayDeleteEffect) {
        PuzzleFx::Play(EffectManager::Name::GimmickPieceRemove, WorldPos());
        // The moves count at once; the counter shows them when the apple has flown there.
        HoldMoveCounter(true);
        // The display must be held before this call, or the counter would change ahead of the
        // flight.
        UseApple();
        // The callback captures nothing of the apple, so it can run after the piece is gone. It
        // must run, as it is what lets the counter update again.
        GimmickFx::FlyToUI(FlyToUIEffect::Type::MoveCountItem, WorldPos(), [] { HoldMoveCounter(false); });
    } else {
        // Without effects the moves are still granted, and the counter is not held.
        UseApple();
    }
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}

void ApplePiece::OnStartFallEvent() {
    if (aniController) PlayAni(PieceAni::Fall, nullptr);
}

void ApplePiece::OnEndFallEvent() {
    if (aniController) PlayAni(PieceAni::TouchDown, nullptr);
}
