/*
 * Works out which cells the bomb hits and sends bomb damage to them through the piece pool.
 * SynthesizeSign steers both the hit and the delete path: no combination uses radius 1, the
 * launching half of a pair uses radius 2, and the other half does not blast.
 */
#include "game/puzzle/pieces/WrappingBomb.h"

#include "game/framework/fx/SoundManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

LUMORA_REGISTER(WrappingBomb);

namespace {
// Erasing the first element relies on FindRingV2 listing the centre first; otherwise a real target
// would be lost.
std::vector<engine::Vector2> RingWithoutCentre(engine::Vector2 index, int radius) {
    std::vector<engine::Vector2> ring = Helper::FindRingV2(index, radius);
    ring.erase(ring.begin());
    return ring;
}
}  // namespace

std::string WrappingBomb::SpritePath(::PieceColor color) const { return PuzzleBaseSetting::WrappingBombSpritePath(color); }

void WrappingBomb::OnCreateEvent() {
    deleteList.clear();
    BombPieceBase::OnCreateEvent();
    StartCreating(EffectManager::Name::WrappingBombGenerate);
}

void WrappingBomb::SetDeleteList() { deleteList = RingWithoutCentre(Index, 1); }

std::vector<engine::Vector2> WrappingBomb::GetWrappingXWrappingDeleteList(engine::Vector2 index) {
    return RingWithoutCentre(index, 2);
}

void WrappingBomb::CheckBombSynthesize(BasePiece2* otherPiece) {
    BombPieceBase* other = AsBomb(otherPiece);
    // Returning here skips the base check too, so a bomb already marked keeps its first
    // combination.
    if (!other || IsEitherMarked(other)) return;
    if (other->PieceType() == PieceType::Bomb_Wrapping) {
        deleteList = GetWrappingXWrappingDeleteList(Index);
        // Only this bomb of the pair fires, so the shared blast happens once.
        SynthesizeSign = Synthesize::Synthesize_WaitToLaunch;
        other->SynthesizeSign = Synthesize::Synthesize_NotLaunch;
    }
    BombPieceBase::CheckBombSynthesize(otherPiece);
}

void WrappingBomb::DeleteProgress() {
    PiecePool* pool = piecePool();
    if (!pool) return;
    // A copy: the list is this bomb's and a chained blast may reach a combination check.
    const std::vector<engine::Vector2> cells = deleteList;
    for (engine::Vector2 c : cells) {
        pool->DeletePiece(c, DamgeSource::Bomb);
        if (Grid* g = pool->GetGrid(c); g && g->IsHadBackground())
            PuzzleFx::Play(EffectManager::Name::GimmickPieceRemove, g->WorldPos());
    }
}

void WrappingBomb::OnDeleteEvent(bool isPlayDeleteEffect) {
    bool blast = true;
    if (SynthesizeSign == Synthesize::Synthesize_NotLaunch) {
        blast = false;
        isPlayDeleteEffect = false;
    } else if (SynthesizeSign == Synthesize::Synthesize_WaitToLaunch) {
        // The area is rebuilt from the current Index, not from the cell where the pair was formed.
        deleteList = GetWrappingXWrappingDeleteList(Index);
    } else {
        SetDeleteList();
    }
    // A partner that does not launch skips the blast and the effect, but still plays the sound and
    // runs the base delete.
    if (blast) DeleteProgress();
    if (isPlayDeleteEffect) PuzzleFx::Play(EffectManager::Name::WrappingBombRemove, WorldPos());
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::WrappingBombDelete, false);
    BombPieceBase::OnDeleteEvent(isPlayDeleteEffect);
}

void WrappingBomb::OnDamgeEvent() {
    if (SynthesizeSign == Synthesize::None) SetDeleteList();
    if (SynthesizeSign != Synthesize::Synthesize_NotLaunch) {
        // Set before the blast, so whatever the blast chains into already sees this state.
        SetPieceState(State::CannotDeleting);
        DeleteProgress();
    }
    BombPieceBase::OnDamgeEvent();
}
