/*
 * Draws a single digit from a list of sprites. Init takes the sprites and scale and leaves the
 * digit hidden; SetValue picks the sprite and shows it.
 */
#include "game/puzzle_view/hud/NumObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

LUMORA_REGISTER(NumObject);

float NumObject::width() const {
    engine::SpriteRenderer* r = Renderer.get();
    if (!r || !r->sprite || !r->sprite->texture) return 0;
    // Counts 100 texture pixels as one world unit, so a texture 50 pixels wide gives 0.5. The
    // scale set in Init is not included.
    return static_cast<float>(r->sprite->texture->width()) * 0.01f;
}

void NumObject::Init(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, float numScale) {
    numSprite = sprites;
    if (!Renderer) Renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!Renderer) Renderer = gameObject()->AddComponent<engine::SpriteRenderer>();
    defColor = Renderer->color;
    // SetEnable shows the digit in this color, so a renderer that starts out transparent must not
    // pass its alpha on.
    defColor.a = 1;
    transform()->SetLocalScale(engine::Vector3(numScale, numScale, 1));
    SetEnable(false);
}

void NumObject::SetValue(int oneNum) {
    // The list may hold fewer than ten sprites, so its size is checked as well.
    if (oneNum < 0 || oneNum > 9 || oneNum >= static_cast<int>(numSprite.size())) return;
    SetSprite(numSprite[oneNum]);
    SetEnable(true);
}

void NumObject::SetEnable(bool on) {
    enable = on;
    if (engine::SpriteRenderer* r = Renderer.get()) {
        engine::Color c = defColor;
        if (!on) c.a = 0;
        r->color = c;
        r->SetEnabled(on);
    }
}

void NumObject::SetLayer(const std::string& sortingLayerName, int sortingOrder) {
    if (engine::SpriteRenderer* r = Renderer.get()) {
        r->sortingLayerName = sortingLayerName;
        r->sortingOrder = sortingOrder;
    }
}

void NumObject::SetSprite(std::shared_ptr<engine::Sprite> s) {
    if (engine::SpriteRenderer* r = Renderer.get()) r->sprite = std::move(s);
}
