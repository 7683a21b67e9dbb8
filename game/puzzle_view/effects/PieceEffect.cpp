/*
 * Gives an effect the sprite of a piece colour. Init caches the renderer that SetPieceColor draws
 * with, so unless the reference is already set, Init must run first; without a renderer or loader
 * the old picture stays.
 */
#include "game/puzzle_view/effects/PieceEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/ResourcesLoader.h"

LUMORA_REGISTER(PieceEffect);

void PieceEffect::Init(EffectManagerName name, float live, float callbackAt) {
    if (!SpriteRenderer) SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    EffectBase::Init(name, live, callbackAt);
}

void PieceEffect::SetPieceColor(PieceColor color) {
    engine::SpriteRenderer* sr = SpriteRenderer.get();
    if (!sr) return;
    if (ResourcesLoader* loader = ResourcesLoader::Instance()) sr->sprite = loader->GetPieceSprite(color);
}
