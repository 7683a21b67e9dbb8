/*
 * Spreads a row blast over time: OnDeleteEvent settles the arms, hides the bomb and starts a
 * coroutine that hits one cell of each arm per step, then hands over to the base delete event. The
 * arms travel in deleteList, filled either by the pair check of a swap or by SetDeleteList. The
 * coroutine is started on the pool because the bomb's own object is switched off at once.
 */
#include "game/puzzle/pieces/BorderBomb.h"

#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle_view/effects/PieceDeleteEffect.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

LUMORA_REGISTER(BorderBomb);

namespace {
constexpr int kMaxBlastSteps = 99;
}

std::string BorderBomb::SpritePath(::PieceColor color) const { return BlockSpritePath("05", color); }

void BorderBomb::OnCreateEvent() {
    // A consumed partner is deleted without building arms, so arms left from an earlier life would
    // go off with it.
    deleteList.clear();
    BombPieceBase::OnCreateEvent();
}

void BorderBomb::SetDeleteList() {
    PiecePool* pool = piecePool();
    const int cols = pool ? pool->ColCount() : 9;
    const int x = static_cast<int>(Index.x), y = static_cast<int>(Index.y);
    deleteList.assign(2, {});
    // Both arms include the bomb's own cell. At x 3 of 9 columns they run 3, 2, 1, 0 and 3 to 8.
    for (int i = x; i >= 0; --i) deleteList[0].emplace_back(i, y);
    for (int i = x; i < cols; ++i) deleteList[1].emplace_back(i, y);
}

void BorderBomb::CheckBombSynthesize(BasePiece2* otherPiece) {
    BombPieceBase* other = AsBomb(otherPiece);
    PiecePool* pool = piecePool();
    // Once one bomb has marked the pair, the partner's check ends here and the combination fires
    // only once.
    if (!other || !pool || IsEitherMarked(other)) return;
    const ::PieceType t = other->PieceType();
    if (t == ::PieceType::Bomb_Border || t == ::PieceType::Bomb_Stripe) {
        deleteList = GetLineXLineDeleteList(Index, pool->ColCount(), pool->RowCount());
        SynthesizeSign = Synthesize::Synthesize_WaitToLaunch;
        other->SynthesizeSign = Synthesize::Synthesize_NotLaunch;
    } else if (t == ::PieceType::Bomb_Wrapping) {
        deleteList = GetLineXWrappingDeleteList(Index, pool->ColCount(), pool->RowCount());
        SynthesizeSign = Synthesize::Synthesize_WaitToLaunch;
        other->SynthesizeSign = Synthesize::Synthesize_NotLaunch;
        // The consumed wrapping bomb only loses a hit point.
        other->OnDamgeEvent();
    }
    // Fires only if a branch above set the launch mark. For another bomb type the mark is still
    // None and the base returns, which leaves the pair to the partner's check.
    BombPieceBase::CheckBombSynthesize(otherPiece);
}

void BorderBomb::OnDeleteEvent(bool /*isPlayDeleteEffect*/) {
    // A launching bomb keeps the arms its combination set; a consumed partner keeps none.
    if (SynthesizeSign == Synthesize::None) SetDeleteList();
    if (PiecePool* pool = piecePool()) pool->StartCoroutine(DeleteProgress(life_));
    if (EffectBase* e = PuzzleFx::Play(EffectManager::Name::NormalPieceDelete, WorldPos())) {
        engine::SpriteRenderer* sr = PieceSpriteRenderer();
        PieceDeleteEffect::SetSprite(e, sr ? sr->sprite : nullptr);
    }
    Hide(true);
}

void BorderBomb::DeleteOnePiece(std::vector<engine::Vector2>& arm) {
    const engine::Vector2 cell = arm.front();
    // The cell leaves the arm before it is hit, so anything the hit sets off finds the arm already
    // advanced.
    arm.erase(arm.begin());
    BlastCell(cell);
}

engine::Routine BorderBomb::DeleteProgress(int life) {
    engine::Ref<BorderBomb> self(this);
    const float step = PuzzleBaseSetting::Get().StripeBorderBombDelete_Delay_Time;
    // Arms of 4 and 6 cells take six steps with a wait after each; the seventh pass finds them
    // empty and ends the loop.
    for (int n = 0; n < kMaxBlastSteps; ++n) {
        if (!self || life_ != life) co_return;
        bool any = false;
        for (size_t a = 0; a < deleteList.size(); ++a) {
            if (deleteList[a].empty()) continue;
            any = true;
            DeleteOnePiece(deleteList[a]);
            // Checked after every hit as well as after every wait, since a hit can destroy or
            // reuse this bomb while the arms are being walked.
            if (!self || life_ != life) co_return;
        }
        if (!any) break;
        co_await engine::WaitForSeconds(step);
    }
    // The base event is held back until now, so the sound, skill point and delete callback come
    // after the last cell.
    if (self && life_ == life) BombPieceBase::OnDeleteEvent(false);
}
