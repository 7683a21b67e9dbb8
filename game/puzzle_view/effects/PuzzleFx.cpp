/*
 * Starts a board effect if its template exists. When nothing starts, onEnd is called with null
 * before Play returns, so callbacks must accept null and an immediate call.
 */
#include "game/puzzle_view/effects/PuzzleFx.h"

bool PuzzleFx::Has(EffectManager::Name name) {
    EffectManager* fx = EffectManager::Instance.get();
    if (!fx) return false;
    for (const auto& row : fx->EffectPrefabs)
        if (row.Name == name && row.Prefab) return true;
    return false;
}

EffectBase* PuzzleFx::Play(EffectManager::Name name, engine::Vector3 worldPos, EffectBase::Callback onEnd) {
    EffectBase* e = Has(name) ? EffectManager::Instance->PlayAndGet(name, worldPos, onEnd) : nullptr;
    if (!e && onEnd) onEnd(nullptr);
    return e;
}
