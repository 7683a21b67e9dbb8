/*
 * Draws one digit by putting a sprite from a shared list on a UI image. Init has to run first: it
 * stores the sprites, finds or adds the image and leaves the digit hidden, and SetValue then picks
 * the sprite and shows it. Before Init the sprite list is empty, so SetValue returns without
 * effect.
 */
#include "game/puzzle_view/hud/UINumObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

LUMORA_REGISTER(UINumObject);

float UINumObject::width() const {
    engine::RectTransform* rt = rectTransform.get();
    // Zero until Init has found a RectTransform, so layout code can ask early.
    return rt ? rt->rect().width : 0;
}

void UINumObject::Init(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, float numScale) {
    numSprite = sprites;
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (!ImageRenderer) ImageRenderer = gameObject()->GetComponent<engine::Image>();
    if (!ImageRenderer) ImageRenderer = gameObject()->AddComponent<engine::Image>();
    defColor = ImageRenderer->color;
    // The shown colour is kept opaque, so an image that starts out transparent still appears once
    // SetEnable(true) restores defColor.
    defColor.a = 1;
    transform()->SetLocalScale(engine::Vector3(numScale, numScale, 1));
    SetEnable(false);
}

void UINumObject::SetValue(int oneNum) {
    // An unusable digit leaves the previous picture and visibility as they were: with five
    // sprites, 7 is ignored.
    if (oneNum < 0 || oneNum > 9 || oneNum >= static_cast<int>(numSprite.size())) return;
    SetSprite(numSprite[oneNum]);
    SetEnable(true);
}

void UINumObject::SetEnable(bool on) {
    enable = on;
    if (engine::Image* img = ImageRenderer.get()) {
        engine::Color c = defColor;
        if (!on) c.a = 0;
        img->color = c;
        img->SetEnabled(on);
    }
}

void UINumObject::SetLayer(const std::string&, int) {
    if (engine::Image* img = ImageRenderer.get()) img->SetNativeSize();
}

void UINumObject::SetSprite(std::shared_ptr<engine::Sprite> s) {
    if (engine::Image* img = ImageRenderer.get()) {
        img->sprite = std::move(s);
        img->SetNativeSize();
    }
}
