/*
 * Turns a swap into a blast: the exchange picks a colour, the deletion starts a coroutine on the
 * pool, and that coroutine clears the target cells before it finishes the bomb's own deletion.
 * When the partner is a bomb too, both are marked first, so that one launches the combination and
 * the other just disappears. The partner's kind, kept in otherPieceType, chooses between plain
 * hits, a change of the targets into bombs, and the widening rings. The two blast coroutines carry
 * the life_ they were started with and stop once it differs.
 */
#include "game/puzzle/pieces/ColorBomb.h"

#include "game/framework/fx/EffectManager.h"
#include <functional>
#include "game/framework/fx/SoundManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/turn/PuzzlePanel.h"

LUMORA_REGISTER(ColorBomb);

// The swap code deletes this bomb with Normal or Macthing, and neither is refused here; the base
// rule still has the last word on them.
bool ColorBomb::IsCanDamage(DamgeSource ds) const {
    return ds != DamgeSource::Bomb && ds != DamgeSource::Skill && BasePiece2::IsCanDamage(ds);
}

std::string ColorBomb::SpritePath(::PieceColor) const { return "Images/Pieces/Puzzle_Block02_ColorBomb01"; }

void ColorBomb::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    NormalPiece2::Init(index, std::move(data), panel);
    gameObject()->SetActive(true);
    // A new count per Init: a blast coroutine left over from an earlier use of this object sees a
    // different life_ and stops.
    ++life_;
    StartCreating(EffectManager::Name::ColorBombGenerate);
}

void ColorBomb::OnCreateEvent() {
    // The bomb stays hidden until its creation effect has ended; its colour is drawn anew,
    // whatever the match or record that made it had.
    otherPieceType = ::PieceType::Normal;
    // A mark from an earlier swap must not survive, since a left-over Synthesize_NotLaunch would
    // make OnDeleteEvent skip the blast.
    SynthesizeSign = Synthesize::None;
    SetPieceColor(PiecePool::GetRandomPieceColor());
    if (!IsInCreating) Show();
}

void ColorBomb::OnExchangeEvent(BasePiece2* otherPiece) {
    // A bomb partner gets the first chance at a combination. If no mark results, the partner is
    // treated below like a plain coloured piece, where another colour bomb drops out because its
    // IsCanMatch is false.
    if (IsBombPiece(otherPiece)) {
        CheckBombSynthesize(otherPiece);
        if (SynthesizeSign != Synthesize::None) return;
    }
    auto* n = dynamic_cast<NormalPiece2*>(otherPiece);
    if (!n || !n->IsCanMatch()) return;
    // The colour has to be set before the deletion, which leads to GoOff, and GoOff reads it to
    // choose its targets. Swapped with a Color06 piece, the bomb becomes Color06 and collects the
    // Color06 pieces.
    SetPieceColor(n->PieceColor());
    if (PiecePool* pool = piecePool()) pool->DeletePiece(Index, DamgeSource::Normal);
}

void ColorBomb::CheckBombSynthesize(BasePiece2* otherPiece) {
    BombPieceBase* other = AsBomb(otherPiece);
    PiecePool* pool = piecePool();
    // The marks set below make a second check of the same pair return here, so the pair is
    // combined once.
    if (!other || !pool || IsEitherMarked(other)) return;
    otherPieceType = other->PieceType();
    otherPieceIndex = other->Index;
    SetPieceColor(other->PieceColor());
    SynthesizeSign = Synthesize::Synthesize_WaitToLaunch;
    other->SynthesizeSign = Synthesize::Synthesize_NotLaunch;
    // Copied before the first deletion, so the second one does not depend on what the first does
    // to the partner.
    const engine::Vector2 partner = other->Index;
    pool->DeletePiece(Index, DamgeSource::Macthing);
    pool->DeletePiece(partner, DamgeSource::Macthing);
}

void ColorBomb::OnDeleteEvent(bool isPlayDeleteEffect) {
    PiecePool* pool = piecePool();
    // The marked partner has no blast of its own, because the launching bomb carries the whole
    // combination. Without a pool there is nothing to run a coroutine on, so the deletion is
    // finished at once as well.
    if (SynthesizeSign == Synthesize::Synthesize_NotLaunch || !pool) {
        BombPieceBase::OnDeleteEvent(false);
        return;
    }
    if (otherPieceType == ::PieceType::Bomb_Color) {
        // The base deletion is not called here: the coroutine does it after its last ring, so the
        // bomb is only hidden until then.
        pool->StartCoroutine(ColorXColorDeleteProgress(life_));
        return;
    }
    pool->StartCoroutine(GoOff(life_, isPlayDeleteEffect));
}

std::vector<BasePiece2*> ColorBomb::FindAllSameColorPiece(::PieceColor pc) const {
    std::vector<BasePiece2*> out;
    PiecePool* pool = piecePool();
    if (!pool) return out;
    for (Grid* g : pool->Grids_Array()) {
        // The cast of an empty grid's null piece gives null, so empty cells drop out. IsCanMatch
        // leaves out other colour bombs, even one that was drawn this colour in OnCreateEvent.
        auto* n = dynamic_cast<NormalPiece2*>(g->GetPiece());
        if (n && n->IsCanMatch() && n->PieceColor() == pc) out.push_back(n);
    }
    return out;
}

bool ColorBomb::IsHadAnyPiece(engine::Vector2 index) const {
    PiecePool* pool = piecePool();
    return pool && pool->GetPiece(index) != nullptr;
}

// Tells whether one hit would finish the piece. GoOff hides only such pieces ahead of the blast,
// so one with Hp 2 stays in view while the rays fly.
bool ColorBomb::IsCanDelete(const BasePiece2* piece) const {
    PiecePool* pool = piecePool();
    return piece && piece->Hp < 2 && pool && !pool->IsInvalidIndex(piece->Index);
}

engine::Routine ColorBomb::GoOff(int life, bool isPlayDeleteEffect) {
    engine::Ref<ColorBomb> self(this);
    PiecePool* pool = piecePool();
    ::PuzzlePanel* panel = puzzlePanel.get();
    const ::PieceColor pc = PieceColor();
    const ::PieceType partner = otherPieceType;
    std::vector<BasePiece2*> targets = FindAllSameColorPiece(pc);
    // Cells, not pieces: a piece that goes meanwhile leaves an empty cell, never another one.
    std::vector<engine::Vector2> cells;
    EffectManager::DeletePieces shown;
    for (BasePiece2* t : targets) {
        cells.push_back(t->Index);
        // A bomb among the targets is not hidden, whatever its Hp; it stays in view until
        // DeletePieces reaches its cell.
        const bool isRestingBomb = PuzzlePanel::IsBomb(t);
        shown.emplace_back(t->WorldPos(), !isRestingBomb);
        if (!isRestingBomb && IsCanDelete(t)) t->Hide(false);
    }
    // The rays fly for a fixed time; without the effect pool the same time is waited.
    auto done = std::make_shared<bool>(false);
    EffectManager* fx = EffectManager::Instance.get();
    if (fx && panel)
        panel->StartCoroutine(fx->PlayColorBombLineEffect(WorldPos(), shown, pc, partner, [done] { *done = true; }));
    else if (pool)
        pool->StartCoroutine(LineTimeWithoutEffect(done));
    else
        *done = true;
    // The effect's callback and this test share ownership of the flag, so neither depends on the
    // other's lifetime.
    std::function<bool()> isDone = [done] { return *done; };
    co_await engine::WaitUntil(isDone);
    // The bomb can be destroyed or put to a new use during the wait. self is tested first, because
    // life_ can only be read from an object that still exists.
    if (!self || life_ != life || !pool) co_return;
    DeletePieces(cells);
    // A piece the blast could not take (held under a small rock, a second hit point) is
    // drawn again.
    for (engine::Vector2 c : cells)
        if (BasePiece2* left = pool->GetPiece(c); left && left->NowState == State::Normal) left->Show();
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::ColorBombDelete, false);
    BombPieceBase::OnDeleteEvent(isPlayDeleteEffect);
}

engine::Routine ColorBomb::LineTimeWithoutEffect(std::shared_ptr<bool> done) {
    co_await engine::WaitForSeconds(EffectManager::COLOR_BOMB_LINE_TIME + EffectManager::COLOR_BOMB_END_WAIT);
    *done = true;
}

void ColorBomb::DeletePieces(const std::vector<engine::Vector2>& targets) {
    PiecePool* pool = piecePool();
    if (!pool) return;
    const ::PieceType partner = otherPieceType;
    for (engine::Vector2 c : targets) {
        // A cross or wrapping partner turns the cells into bombs one after another; any other
        // kind, including the Normal of a plain swap, gives them one Bomb hit.
        if (partner == ::PieceType::Bomb_Cross || partner == ::PieceType::Bomb_Wrapping) DeleteAndChangeToBomb(c, partner);
        else pool->DeletePiece(c, DamgeSource::Bomb);
    }
}

void ColorBomb::DeleteAndChangeToBomb(engine::Vector2 index, ::PieceType bomb) {
    PiecePool* pool = piecePool();
    if (!pool) return;
    if (pool->IsBomb(index)) {
        pool->DeletePiece(index, false, DamgeSource::Normal, false);
        return;
    }
    const bool removed = pool->DeletePiece(index, false, DamgeSource::Normal, true);
    // A failed deletion ends the change only if the cell is invalid or still occupied. A cell
    // already emptied by an earlier blast of this loop still gets its bomb.
    if (!removed && (pool->IsInvalidIndex(index) || IsHadAnyPiece(index))) return;
    if (!pool->AddPiece(index, std::make_shared<::PieceData>(bomb, ::PieceColor::None, 1), false)) return;
    pool->DeletePiece(index, false, DamgeSource::Normal, false);
}

engine::Routine ColorBomb::ColorXColorDeleteProgress(int life) {
    engine::Ref<ColorBomb> self(this);
    PiecePool* pool = piecePool();
    Hide(true);
    const engine::Vector2 centre = Index;
    const int cols = pool ? pool->ColCount() : 9;
    // Twice the step a cross and wrapping combination uses: a setting of 0.05 gives 0.1 seconds
    // between rings.
    const float wait = 2 * PuzzleBaseSetting::Get().StripeBorderBombDelete_Delay_Time;
    // The radius stays below the column count, so nine columns give r = 0 to 8. The life is
    // checked again before each ring, as a wait lies in between.
    for (int r = 0; r < cols; ++r) {
        if (!self || life_ != life || !pool) co_return;
        std::vector<engine::Vector2> ring = Helper::FindOneRingV2(centre, r);
        for (size_t k = 1; k < ring.size(); ++k) pool->DeletePiece(ring[k], DamgeSource::Bomb);
        co_await engine::WaitForSeconds(wait);
    }
    if (self && life_ == life) BombPieceBase::OnDeleteEvent(false);
}
