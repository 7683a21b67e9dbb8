/*
 * Runs a coin counter shown on a pooled bag effect. ShowCoinBag comes first and sets the start
 * count; AddCoin then launches a coin whose landing calls OnCoinIn, which raises the count. The
 * effect reference tells whether the bag is up: without it AddCoin and OnCoinIn do nothing.
 * HideCoinBag clears it but leaves the count readable.
 */
#include "game/puzzle_view/effects/LastBounsCoinEffectCtrl.h"

#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle_view/effects/FlyToEffectBase.h"
#include "game/puzzle_view/effects/EffectDigits.h"
#include "game/puzzle_view/skills/ScoopController.h"
#include "game/puzzle_view/skills/SkillController.h"

#include <string>

namespace {
// Falls back to 10 when there is no data manager or it holds no map data.
int FirstRewardCoin() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    auto m = dm ? dm->MapToPuzzleData : nullptr;
    return m ? m->GetFirstRewardCoin() : 10;
}
// The coin bag covers the scoop button and the skill button: the display hides them.
void HideUIWhenLastBounsPlaying() {
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->HideUIWhenLastBounsPlaying();
}
void PlayCoinSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::GetCoin, true);
}
}  // namespace

engine::Routine LastBounsCoinEffectCtrl::ShowCoinBag() {
    HideUIWhenLastBounsPlaying();
    EffectManager* pool = EffectManager::Instance.get();
    EffectBase* bag = pool ? pool->PlayAndGet(EffectManager::Name::LastBouns_CoinBag, engine::Vector3(0)) : nullptr;
    effect = bag;
    if (bag) {
        effectAni = bag->gameObject()->GetComponentInChildren<engine::Animator>(true);
        engine::GameObject* number = Helper::FindChild(bag->transform(), "Number", false);
        text = number ? number->GetComponent<EffectDigits>() : nullptr;
    }
    // Set even when no bag could be played, so CoinCount still gives the start value.
    coinCount = FirstRewardCoin();
    ShowCount();
    if (engine::Animator* a = effectAni.get()) a->Play("PuzzleClearCoinAnimation", 0, 0);
    PlayCoinSound();
    // A caller that awaits this routine goes on one second after the bag appears.
    co_await engine::WaitForSeconds(1.0f);
}

void LastBounsCoinEffectCtrl::ShowCount() {
    if (EffectDigits* t = text.get()) t->SetValue(coinCount);
}

void LastBounsCoinEffectCtrl::AddCoin(BasePiece2* bomb) {
    EffectManager* pool = EffectManager::Instance.get();
    if (!effect || !bomb || !pool) return;
    auto* coin = pool->PlayAndGet<FlyToEffectBase>(EffectManager::Name::LastBouns_Coin, bomb->WorldPos());
    if (!coin) return;
    // Without a digit display the coin flies to the world origin, where the bag itself was played.
    engine::Vector3 target(0);
    if (EffectDigits* t = text.get()) target = t->transform()->position();
    // The coin can outlive this controller. The weak pointer expires together with alive_, and the
    // callback tests it before it touches this.
    std::weak_ptr<bool> alive = alive_;
    coin->SetTarget(target, [this, alive] {
        if (alive.lock()) OnCoinIn();
    });
}

void LastBounsCoinEffectCtrl::OnCoinIn() {
    // A coin still in the air when the bag went lands nowhere.
    if (!effect) return;
    if (engine::Animator* a = effectAni.get()) a->Play("CoinIn", 0, 0);
    // Counted on landing, not at launch: starting from 10 with three coins in the air, the display
    // still reads 10 and reaches 13 when the last one is in.
    ++coinCount;
    ShowCount();
    PlayCoinSound();
}

void LastBounsCoinEffectCtrl::HideCoinBag() {
    // The bag is stopped while the reference still holds it. Clearing the reference then makes
    // later landings return early.
    if (EffectBase* bag = effect.get()) bag->StopImmediately();
    effect.Reset();
    effectAni.Reset();
}
