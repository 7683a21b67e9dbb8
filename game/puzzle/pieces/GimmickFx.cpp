/*
 * Starts pick-up flights whose callback is also honoured when no flight can start, and keeps a
 * piece's number drawn at a fixed distance from its picture.
 */
#include "game/puzzle/pieces/GimmickFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle_view/effects/PuzzleFx.h"

void GimmickFx::FlyToUI(FlyToUIEffect::Type type, engine::Vector3 from, NoParameterDel onEnd) {
    auto* fly = dynamic_cast<FlyToUIEffect*>(PuzzleFx::Play(EffectManager::Name::FlyToUIEffect, from));
    if (!fly) {
        if (onEnd) onEnd();
        return;
    }
    fly->SetTarget(type, std::move(onEnd));
}

engine::SpriteRenderer* GimmickFx::NumberRenderer(BasePiece2& piece) {
    for (engine::SpriteRenderer* sr : piece.gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sr->gameObject()->name == "num") return sr;
    // Pieces without a number end here, and KeepNumberAbove then leaves them as they are.
    return nullptr;
}

void GimmickFx::KeepNumberAbove(BasePiece2& piece, int defaultNumberOrder, int defaultPictureOrder) {
    engine::SpriteRenderer* num = NumberRenderer(piece);
    engine::SpriteRenderer* picture = piece.MainSpriteRenderer();
    if (!num || !picture) return;
    num->sortingLayerName = picture->sortingLayerName;
    // With defaults of 12 for the number and 10 for the picture, a picture raised to 50 puts the
    // number at 52.
    num->sortingOrder = picture->sortingOrder + (defaultNumberOrder - defaultPictureOrder);
}
