/*
 * Runs a bed that wears down under hits and then, instead of being destroyed, arms itself until
 * the board waits for input. The hit that finds the last hit point sets isWaitingForGenerateFlower
 * from within IsCanDamage, and the next waiting-input event clears it and starts GenerateProgress.
 * That coroutine pauses the board, flies flowers to random normal pieces and replaces those with
 * Color06 pieces. Its callback then refills Hp for the next round.
 */
#include "game/puzzle/pieces/ParterrePiece.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle/stage/ParterrePieceData.h"
#include "game/puzzle/turn/OnEnterWaitingInputState.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/effects/FlyToEffectBase.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

#include <algorithm>

LUMORA_REGISTER(ParterrePiece);

void ParterrePiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    // Null when the record is of another kind; the flower count and the refilled Hp then fall back
    // to 3.
    ppData = std::dynamic_pointer_cast<ParterrePieceData>(pieceData);
    canDamgeSource = DamgeSource::NextPieceMacthing;
    isWaitingForGenerateFlower = false;
    // Init can run again on the same object, and the flag keeps it at one listener, so that one
    // board event gives one call.
    if (!listening_) {
        EventManager::Instance()->AddListener(this, &ParterrePiece::OnEnterWaitingInputState);
        listening_ = true;
    }
    // The resting layer is kept because GenerateProgress raises the bed to the top layer and needs
    // this to put it back.
    if (engine::SpriteRenderer* sr = MainSpriteRenderer())
        defLayerData = LayerData(sr->sortingLayerName, sr->sortingOrder);
}

int ParterrePiece::FlowerCount() const { return ppData ? ppData->FlowerCount : 3; }

// This question changes state, so ask it only for a hit that is really meant. It answers true at
// Hp 3 and 2; at Hp 1 it arms the bed and answers false, and it stays false until the flag is
// cleared.
bool ParterrePiece::IsCanDamage(DamgeSource ds) const {
    if (isWaitingForGenerateFlower || !PieceDamageRule::Accepts(PieceType::Parterre, ds)) return false;
    if (Hp > 1) return true;
    // The question is what arms a worn-out bed; a bed is never destroyed.
    const_cast<ParterrePiece*>(this)->Arm();
    return false;
}

void ParterrePiece::Arm() {
    isWaitingForGenerateFlower = true;
    UpdateSpriteByHp();
    PuzzleFx::Play(EffectManager::Name::ParterreDamage, WorldPos());
}

std::string ParterrePiece::SpritePath(int hp) {
    // Values outside 1 to 3 use the nearest picture: Hp 5 is drawn as Hp3, Hp 0 as Hp1.
    return "Images/Pieces/Puzzle_Parterre_Hp" + std::to_string(std::clamp(hp, 1, 3));
}

void ParterrePiece::UpdateSpriteByHp() { SetMainSprite(SpritePath(Hp)); }

void ParterrePiece::OnCreateEvent() {
    UpdateSpriteByHp();
    BasePiece2::OnCreateEvent();
}

void ParterrePiece::OnDamgeEvent() {
    if (isWaitingForGenerateFlower) return;
    BasePiece2::OnDamgeEvent();
    UpdateSpriteByHp();
    PuzzleFx::Play(EffectManager::Name::ParterreDamage, WorldPos());
}

void ParterrePiece::OnEnterWaitingInputState(const ::OnEnterWaitingInputState& e) {
    // A bed off the board (in the pool's cache) or on a board that is over stays as it is.
    if (e.IsGameOver || !isWaitingForGenerateFlower || !gameObject()->activeInHierarchy()) return;
    // Cleared before the coroutine starts, so another waiting-input event during the flight does
    // not start a second one.
    isWaitingForGenerateFlower = false;
    engine::Ref<ParterrePiece> self(this);
    // The refill runs at the end of the coroutine. It goes through a reference, so it is skipped
    // if the bed no longer exists by then.
    StartCoroutine(GenerateProgress([self] {
        if (ParterrePiece* bed = self.get()) {
            bed->Hp = bed->ppData ? bed->ppData->Hp : 3;
            bed->UpdateSpriteByHp();
        }
    }));
}

std::vector<BasePiece2*> ParterrePiece::GetRandomNormalPiece(int count) const {
    PiecePool* pool = piecePool();
    if (!pool) return {};
    // Flowers become Color06, so pieces that already have that colour are left out; a change there
    // would show nothing. Bombs and pieces locked by a small rock are left out too.
    return pool->GetRandomCanDestroyPieces(count, [pool](BasePiece2* p) {
        return !PuzzlePanel::IsBomb(p) && p->PieceType() == PieceType::Normal && !pool->IsLockBySmallRock(p) &&
               p->pieceData && p->pieceData->Color != PieceColor::Color06;
    });
}

engine::Routine ParterrePiece::GenerateProgress(NoParameterDel onOver) {
    engine::Ref<ParterrePiece> self(this);
    engine::Ref<::PuzzlePanel> panel = puzzlePanel;
    const LayerData top = PuzzleBaseSetting::Get().TopLayer;
    // The pause comes before the choice of targets, so the board holds still between the choice
    // and the change.
    if (::PuzzlePanel* p = panel.get()) p->HoldPause();
    if (engine::SpriteRenderer* sr = MainSpriteRenderer()) {
        sr->sortingLayerName = top.SortingLayerName;
        sr->sortingOrder = top.SortingOrder;
    }
    std::vector<engine::Ref<BasePiece2>> targets;
    for (BasePiece2* t : GetRandomNormalPiece(FlowerCount())) {
        t->ChangeLayer(top);
        // Kept as references, because a target can go during the flight; the loops below skip
        // those that did.
        targets.emplace_back(t);
    }
    co_await PlayFlyEffect(targets);
    if (!self) co_return;
    // The old pieces are lowered before ChangeToFlowerPiece deletes them. That call puts the new
    // flowers into the same list, so the second such loop lowers the flowers.
    for (auto& t : targets)
        if (BasePiece2* piece = t.get()) piece->BackToDefaultLayer();
    ChangeToFlowerPiece(targets);
    co_await engine::WaitForSeconds(1.0f);
    if (!self) co_return;
    for (auto& t : targets)
        if (BasePiece2* piece = t.get()) piece->BackToDefaultLayer();
    if (engine::SpriteRenderer* sr = MainSpriteRenderer()) {
        sr->sortingLayerName = defLayerData.SortingLayerName;
        sr->sortingOrder = defLayerData.SortingOrder;
    }
    if (::PuzzlePanel* p = panel.get()) p->ReleasePause();
    if (onOver) onOver();
}

engine::Routine ParterrePiece::PlayFlyEffect(std::vector<engine::Ref<BasePiece2>> targets) {
    // Used when no flight starts. Otherwise the last flight started sets the wait, as the flights
    // leave together.
    float wait = 1.0f;
    for (auto& t : targets) {
        BasePiece2* piece = t.get();
        if (!piece) continue;
        auto* fly = dynamic_cast<FlyToEffectBase*>(PuzzleFx::Play(EffectManager::Name::FlowerFlyEffect, WorldPos()));
        if (!fly) continue;
        fly->SetTarget(piece->WorldPos(), nullptr);
        wait = fly->CallbackTime();
    }
    co_await engine::WaitForSeconds(wait);
}

void ParterrePiece::ChangeToFlowerPiece(std::vector<engine::Ref<BasePiece2>>& list) {
    PiecePool* pool = piecePool();
    if (!pool) return;
    const LayerData top = PuzzleBaseSetting::Get().TopLayer;
    for (auto& entry : list) {
        BasePiece2* old = entry.get();
        if (!old) break;
        const engine::Vector2 index = old->Index;
        // The cell must still hold the very piece that was chosen, and its deletion must succeed,
        // before a flower goes in.
        if (pool->GetPiece(index) != old || !pool->DeletePiece(index, false, DamgeSource::Normal, true)) break;
        auto pd = std::make_shared<::PieceData>(PieceType::Normal, PieceColor::Color06, 1);
        BasePiece2* flower = pool->AddPiece(index, pd, false);
        // The entry now stands for the flower, or for null if none could be added, and the caller
        // skips nulls.
        entry = engine::Ref<BasePiece2>(flower);
        if (flower) flower->ChangeLayer(top);
    }
}
