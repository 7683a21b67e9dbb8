/*
 * Clears cells by using up deleteList, a list of arms: a pass of DeleteProgress takes the front
 * cell of each arm that still has one. A plain cross fills the list when it is deleted; a
 * combination with a wrapping bomb fills it at the swap, and the mark in SynthesizeSign tells the
 * deletion to keep it. The same mark sets the pace, with a delay after a pass only for a
 * combination. The coroutine finishes the bomb's own deletion at its end.
 */
#include "game/puzzle/pieces/CrossBomb.h"

#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle_view/effects/PieceDeleteEffect.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

LUMORA_REGISTER(CrossBomb);

namespace {
// Caps the passes of DeleteProgress, so the loop ends whatever the lists hold. A plain cross uses
// nine: eight for its cells and one that finds the arm empty.
constexpr int kMaxBlastSteps = 99;
}

std::string CrossBomb::SpritePath(::PieceColor color) const { return PuzzleBaseSetting::CrossBombSpritePath(color); }

void CrossBomb::OnCreateEvent() {
    deleteList.clear();
    BombPieceBase::OnCreateEvent();
    StartCreating(EffectManager::Name::CrossBombGenerate);
}

void CrossBomb::SetDeleteList() {
    using V = engine::Vector2;
    const V i = Index;
    // One arm of eight cells, the near four first. For Index (4, 4) that is (5, 4), (3, 4), (4,
    // 5), (4, 3), then (6, 4), (2, 4), (4, 6), (4, 2). The list is not clipped to the board here.
    deleteList = {{i + V(1, 0), i + V(-1, 0), i + V(0, 1), i + V(0, -1), i + V(2, 0), i + V(-2, 0), i + V(0, 2),
                   i + V(0, -2)}};
}

void CrossBomb::CheckBombSynthesize(BasePiece2* otherPiece) {
    BombPieceBase* other = AsBomb(otherPiece);
    PiecePool* pool = piecePool();
    if (!other || !pool || IsEitherMarked(other)) return;
    const ::PieceType t = other->PieceType();
    if (t == ::PieceType::Bomb_Cross) {
        // Both go off as plain crosses.
        const engine::Vector2 partner = other->Index;
        // Neither bomb is marked, so each deletion finds None and builds its own plus.
        pool->DeletePiece(Index, DamgeSource::Macthing);
        pool->DeletePiece(partner, DamgeSource::Macthing);
        return;
    }
    if (t == ::PieceType::Bomb_Wrapping) {
        SynthesizeSign = Synthesize::Synthesize_WaitToLaunch;
        other->SynthesizeSign = Synthesize::Synthesize_NotLaunch;
        // The list has to be ready before the base call, because OnDeleteEvent does not rebuild it
        // for a marked bomb.
        deleteList = GetLineXWrappingDeleteList(Index, pool->ColCount(), pool->RowCount());
    }
    BombPieceBase::CheckBombSynthesize(otherPiece);
}

void CrossBomb::OnDeleteEvent(bool /*isPlayDeleteEffect*/) {
    if (SynthesizeSign == Synthesize::Synthesize_NotLaunch) {
        BombPieceBase::OnDeleteEvent(false);
        return;
    }
    if (SynthesizeSign == Synthesize::None) SetDeleteList();
    engine::SpriteRenderer* sr = PieceSpriteRenderer();
    // The picture is held before the bomb is hidden, so that the remove effect can still show it.
    std::shared_ptr<engine::Sprite> sprite = sr ? sr->sprite : nullptr;
    const engine::Vector3 at = WorldPos();
    Hide(true);
    if (EffectBase* e = PuzzleFx::Play(EffectManager::Name::CrossBombRemove, at)) PieceDeleteEffect::SetSprite(e, sprite);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::CrossBombDelete, false);
    // A plain cross runs every step in this call; a combination steps like a line bomb.
    if (PiecePool* pool = piecePool()) pool->StartCoroutine(DeleteProgress(life_));
}

engine::Routine CrossBomb::DeleteProgress(int life) {
    engine::Ref<CrossBomb> self(this);
    const float step = PuzzleBaseSetting::Get().StripeBorderBombDelete_Delay_Time;
    for (int n = 0; n < kMaxBlastSteps; ++n) {
        if (!self || life_ != life) co_return;
        bool any = false;
        for (size_t a = 0; a < deleteList.size(); ++a) {
            if (deleteList[a].empty()) continue;
            any = true;
            const engine::Vector2 cell = deleteList[a].front();
            // The cell is taken off before its blast: when BlastCell returns, this object may be
            // gone or in a new use, and the list must not be touched before the check below.
            deleteList[a].erase(deleteList[a].begin());
            BlastCell(cell);
            if (!self || life_ != life) co_return;
        }
        if (!any) break;
        if (SynthesizeSign != Synthesize::None) co_await engine::WaitForSeconds(step);
    }
    if (self && life_ == life) BombPieceBase::OnDeleteEvent(false);
}
