/*
 * Splits a number into decimal digits and shows each with its own child sprite. SetValue does all
 * the work: it grows the set of children when needed, then places, scales and switches every one
 * of them, so it must be called again after a change of spacing or scale.
 */
#include "game/puzzle_view/effects/EffectDigits.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/ResourcesLoader.h"

#include <cstdio>

LUMORA_REGISTER(EffectDigits);

void EffectDigits::SetValue(int v) {
    value_ = v < 0 ? 0 : v;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", value_);
    // Digit objects are made once and reused, so a count that changes every coin costs nothing.
    while (static_cast<int>(digits_.size()) < n) {
        engine::GameObject* go = engine::GameObject::Create("digit");
        go->layer = gameObject()->layer;
        go->transform()->SetParent(transform(), false);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        // Sorting is set only here, so a later change of these fields does not reach digits that
        // already exist.
        sr->sortingLayerName = sortingLayerName;
        sr->sortingOrder = sortingOrder;
        digits_.emplace_back(sr);
    }
    ResourcesLoader* loader = ResourcesLoader::Instance();
    // Three digits with spacing 0.2 and scale 1 start at -0.2 and stand at -0.2, 0 and 0.2.
    const float left = -digitSpacing * digitScale * static_cast<float>(n - 1) * 0.5f;
    shown_ = 0;
    for (int i = 0; i < static_cast<int>(digits_.size()); ++i) {
        engine::SpriteRenderer* sr = digits_[static_cast<size_t>(i)].get();
        if (!sr) continue;
        const bool on = i < n;
        sr->gameObject()->SetActive(on);
        // After 100, the value 42 leaves the third digit switched off but kept.
        if (!on) continue;
        ++shown_;
        sr->transform()->SetLocalPosition(engine::Vector3(left + digitSpacing * digitScale * static_cast<float>(i), 0, 0));
        sr->transform()->SetLocalScale(engine::Vector3(digitScale, digitScale, 1));
        if (loader) sr->sprite = loader->GetSprite(std::string("Images/Pieces/Puzzle_Num") + text[i]);
    }
}
