/*
 * Puts one pooled PieceEffect on each deleted piece and draws these copies together at a shared
 * centre. StartGenerateEffect needs this effect's life time to be running already, because it
 * copies that clock into the copies. Update places them from the clock each frame, and Release
 * drops the references.
 */
#include "game/puzzle_view/effects/BombGenerateEffect.h"

#include "engine/core/GameObject.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle_view/effects/PieceEffect.h"

LUMORA_REGISTER(BombGenerateEffect);

void BombGenerateEffect::StartGenerateEffect(engine::Vector3 center, const std::vector<BasePiece2*>& deletePieces) {
    centerPos = center;
    EffectManager* pool = EffectManager::Instance.get();
    if (!pool) return;
    for (BasePiece2* piece : deletePieces) {
        if (!piece) continue;
        const engine::Vector3 at = piece->WorldPos();
        auto* e = pool->PlayAndGet<PieceEffect>(EffectManager::Name::PieceEffect, at);
        if (!e) continue;
        if (auto* normal = dynamic_cast<NormalPiece2*>(piece)) e->SetPieceColor(normal->PieceColor());
        // Every gathered piece ends together with this effect.
        e->liveTime = liveTime;
        e->now_liveTime = now_liveTime;
        e->now_callbackTime = now_liveTime;
        e->TempPos = at;
        effectObjs.emplace_back(e);
    }
}

void BombGenerateEffect::Update() {
    // When LiveTimePercentage gives 0.25, t is 0.75 and a copy stands three quarters of the way
    // from its TempPos to centerPos.
    const float t = 1 - LiveTimePercentage();
    for (auto& ref : effectObjs)
        if (PieceEffect* e = ref.get(); e && e->IsLive()) e->transform()->SetPosition(glm::mix(e->TempPos, centerPos, t));
    EffectBase::Update();
}

void BombGenerateEffect::Release() {
    effectObjs.clear();
    EffectBase::Release();
}
