#pragma once
// One digit of a SpriteNumber drawn by a sprite renderer in the world.
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class NumObject : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> Renderer;
    std::vector<std::shared_ptr<engine::Sprite>> numSprite;
    engine::Color defColor = engine::Color::white();
    bool enable = false;

    // Width of the digit: world units for a sprite, the rectangle's width for an image.
    virtual float width() const;
    float halfWidth() const { return width() * 0.5f; }
    virtual void Init(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, float numScale);
    // Digits outside 0..9 are ignored: the previous sprite stays.
    virtual void SetValue(int oneNum);
    virtual void SetEnable(bool on);
    virtual void SetLayer(const std::string& sortingLayerName, int sortingOrder);
    virtual void SetSprite(std::shared_ptr<engine::Sprite> s);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("Renderer", Renderer);
        v("defColor", defColor);
    }
};
