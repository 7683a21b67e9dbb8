/*
 * Passes a value to the digit display among its children, inactive ones included, and remembers
 * that display for later calls.
 */
#include "game/puzzle_view/effects/ScoreUpBonus.h"

#include "engine/core/GameObject.h"
#include "game/puzzle_view/effects/EffectDigits.h"

LUMORA_REGISTER(ScoreUpBonus);

void ScoreUpBonus::SetValue(int value) {
    if (!_sprite) _sprite = gameObject()->GetComponentInChildren<EffectDigits>(true);
    if (EffectDigits* d = _sprite.get()) d->SetValue(value);
}
