#pragma once
// Plays a board effect from the scene's effect pool when the pool has a template for it;
// without one (or without a pool) the end callback runs at once, so the board never waits
// on art that is not there.
#include "engine/math/Math.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/fx/EffectManager.h"

class PuzzleFx {
public:
    static bool Has(EffectManager::Name name);
    static EffectBase* Play(EffectManager::Name name, engine::Vector3 worldPos, EffectBase::Callback onEnd = nullptr);
};
