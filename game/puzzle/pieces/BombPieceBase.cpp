/*
 * Holds what the bombs share: firing a swapped pair, hitting one cell, hiding during creation and
 * paying the bonus coin. A subclass marks both bombs in its CheckBombSynthesize and then calls the
 * base version, which deletes both cells if this bomb is the one to launch. The counter life_ lets
 * callbacks and coroutines notice that the object has been created anew since they started.
 */
#include "game/puzzle/pieces/BombPieceBase.h"

#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/turn/ILastBounsCoinBag.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

LUMORA_REGISTER(BombPieceBase);

std::string BombPieceBase::BlockSpritePath(const char* block, ::PieceColor color) {
    return std::string("Images/Pieces/Puzzle_Block") + block + "_" + PuzzleBaseSetting::ColourWord(color) + "01";
}

void BombPieceBase::OnCreateEvent() {
    // An effect started in life 3 finds 4 after a reuse and leaves the new bomb alone.
    ++life_;
    SynthesizeSign = Synthesize::None;
    IsInCreating = false;
    NormalPiece2::OnCreateEvent();
}

void BombPieceBase::OnExchangeEvent(BasePiece2* otherPiece) {
    if (IsBombPiece(otherPiece)) CheckBombSynthesize(otherPiece);
}

void BombPieceBase::CheckBombSynthesize(BasePiece2* otherPiece) {
    if (SynthesizeSign != Synthesize::Synthesize_WaitToLaunch || !otherPiece) return;
    PiecePool* pool = piecePool();
    if (!pool) return;
    // Read before the first delete, which may already change or reuse the partner.
    const engine::Vector2 other = otherPiece->Index;
    pool->DeletePiece(Index, DamgeSource::Macthing);
    pool->DeletePiece(other, DamgeSource::Macthing);
}

void BombPieceBase::OnDeleteEvent(bool isPlayDeleteEffect) {
    SynthesizeSign = Synthesize::None;
    if (IsLastBounsBomb) {
        // Cleared before the payout, so a repeated delete event adds no second coin.
        IsLastBounsBomb = false;
        if (::PuzzlePanel* panel = puzzlePanel.get(); panel && panel->LBCoinEffectController)
            panel->LBCoinEffectController->AddCoin(this);
    }
    NormalPiece2::OnDeleteEvent(isPlayDeleteEffect);
}

void BombPieceBase::BlastCell(engine::Vector2 index) {
    PiecePool* pool = piecePool();
    if (!pool) return;
    // A missing cell or one without a background gets no effect, but the hit below is sent in
    // either case.
    if (Grid* g = pool->GetGrid(index); g && g->IsHadBackground())
        PuzzleFx::Play(EffectManager::Name::GimmickPieceRemove, g->WorldPos());
    pool->DeletePiece(index, DamgeSource::Bomb);
}

void BombPieceBase::StartCreating(EffectManagerName generateEffect) {
    IsInCreating = true;
    // Turns off only the renderers; the object itself stays active while the effect plays.
    Hide(false);
    engine::Ref<BombPieceBase> self(this);
    const int life = life_;
    PuzzleFx::Play(generateEffect, WorldPos(), [self, life](EffectBase*) {
        BombPieceBase* b = self.get();
        if (!b || b->life_ != life || !b->IsInCreating) return;
        b->IsInCreating = false;
        // Gone off or swapped out while the effect played: it stays as it is.
        if (b->NowState == State::Deleting || !b->piecePool() || b->piecePool()->GetPiece(b->Index) != b) return;
        b->Show();
    });
}

// Order is left, right, towards y 0, towards the last row. Each arm starts at index itself, so the
// centre is listed four times: from (2,4) the first arm is (2,4), (1,4), (0,4).
std::vector<std::vector<engine::Vector2>> BombPieceBase::GetLineXLineDeleteList(engine::Vector2 index, int cols, int rows) {
    std::vector<std::vector<engine::Vector2>> arms(4);
    const int x = static_cast<int>(index.x), y = static_cast<int>(index.y);
    for (int i = 0; x - i >= 0; ++i) arms[0].emplace_back(x - i, y);
    for (int i = 0; x + i < cols; ++i) arms[1].emplace_back(x + i, y);
    for (int i = 0; y - i >= 0; ++i) arms[2].emplace_back(x, y - i);
    for (int i = 0; y + i < rows; ++i) arms[3].emplace_back(x, y + i);
    return arms;
}

// Gives twelve arms, four for each centre. Around (4,4) the centres are (3,3), (4,4) and (5,5),
// which covers rows and columns 3 to 5; cells where arms cross appear more than once.
std::vector<std::vector<engine::Vector2>> BombPieceBase::GetLineXWrappingDeleteList(engine::Vector2 index, int cols,
                                                                                     int rows) {
    std::vector<std::vector<engine::Vector2>> arms;
    for (engine::Vector2 c : {index + engine::Vector2(-1, -1), index, index + engine::Vector2(1, 1)})
        for (auto& arm : GetLineXLineDeleteList(c, cols, rows)) arms.push_back(std::move(arm));
    return arms;
}
