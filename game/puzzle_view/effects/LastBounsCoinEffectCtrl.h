#pragma once
// The coin bag of the last bonus: shown with the stage's first-reward coins, and every
// last-bonus bomb that goes off sends one coin flying into it. The count is only shown.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/puzzle/turn/ILastBounsCoinBag.h"

#include <memory>

namespace engine {
class Animator;
}  // namespace engine
class BasePiece2;
class EffectDigits;
class EffectBase;

class LastBounsCoinEffectCtrl : public ILastBounsCoinBag {
public:
    engine::Ref<EffectBase> effect;
    engine::Ref<engine::Animator> effectAni;
    engine::Ref<EffectDigits> text;  // the bag's child "Number"
    int coinCount = 0;

    engine::Routine ShowCoinBag() override;
    void AddCoin(BasePiece2* bomb) override;
    void HideCoinBag() override;
    int CoinCount() const override { return coinCount; }
    bool IsShown() const { return static_cast<bool>(effect); }

private:
    // Coins in the air when the bag itself is gone land nowhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void ShowCount();
    void OnCoinIn();
};
