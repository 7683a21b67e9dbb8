/*
 * Pops a deleted piece's picture: the static SetSprite finds or adds this component on an effect,
 * the member one shows the picture and restarts the clock, and Update grows and fades it until it
 * hides itself. The picture's active flag is the running state, so no separate one is kept.
 */
#include "game/puzzle_view/effects/PieceDeleteEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/EffectBase.h"

#include <algorithm>

LUMORA_REGISTER(PieceDeleteEffect);

void PieceDeleteEffect::SetSprite(EffectBase* effect, std::shared_ptr<engine::Sprite> sprite) {
    if (!effect) return;
    PieceDeleteEffect* e = effect->gameObject()->GetComponent<PieceDeleteEffect>();
    if (!e) e = effect->gameObject()->AddComponent<PieceDeleteEffect>();
    e->SetSprite(std::move(sprite));
}

void PieceDeleteEffect::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!pieceSprite) {
        engine::GameObject* child = engine::GameObject::Create("PieceSprite");
        child->transform()->SetParent(transform(), false);
        auto* sr = child->AddComponent<engine::SpriteRenderer>();
        sr->sortingLayerName = "Effect";
        sr->sortingOrder = 5;
        pieceSprite = sr;
    }
    engine::SpriteRenderer* sr = pieceSprite.get();
    sr->sprite = std::move(sprite);
    // A finished pop leaves the picture transparent and enlarged, so colour and scale are reset
    // before it is shown again.
    sr->color = engine::Color::white();
    sr->transform()->SetLocalScale(engine::Vector3(1));
    // A null sprite hides the picture, and Update then does nothing.
    sr->gameObject()->SetActive(sr->sprite != nullptr);
    time_ = 0;
}

void PieceDeleteEffect::Update() {
    engine::SpriteRenderer* sr = pieceSprite.get();
    if (!sr || !sr->gameObject()->activeSelf()) return;
    time_ += engine::Time::deltaTime();
    // Capped at 1, so a long frame cannot overshoot. After 0.15 s t is 0.5: scale 1.175, alpha
    // 0.5.
    const float t = std::min(1.0f, time_ / PopSeconds);
    sr->transform()->SetLocalScale(engine::Vector3(1 + 0.35f * t, 1 + 0.35f * t, 1));
    sr->color.a = 1 - t;
    if (t >= 1) sr->gameObject()->SetActive(false);
}
