#pragma once
// The coin bag of the last bonus: shown with the stage's first-reward coins, and every
// last-bonus bomb that goes off sends one coin flying into it. The count is only shown.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}  // namespace engine
class BasePiece2;
class EffectDigits;
class EffectBase;

class LastBounsCoinEffectCtrl {
public:
    engine::Ref<EffectBase> effect;
    engine::Ref<engine::Animator> effectAni;
    engine::Ref<EffectDigits> text;  // the bag's child "Number"
    int coinCount = 0;

    engine::Routine ShowCoinBag();
    void AddCoin(const BasePiece2* bomb);
    void HideCoinBag();
    bool IsShown() const { return static_cast<bool>(effect); }

private:
    void ShowCount();
    void OnCoinIn();
};
