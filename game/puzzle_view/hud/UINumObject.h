#pragma once
// One digit of a SpriteNumber drawn as a UI image.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/puzzle_view/hud/NumObject.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class UINumObject : public NumObject {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> ImageRenderer;

    float width() const override;
    void Init(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, float numScale) override;
    void SetValue(int oneNum) override;
    void SetEnable(bool on) override;
    // A UI image has no sorting layer: it only takes its sprite's own size.
    void SetLayer(const std::string& sortingLayerName, int sortingOrder) override;
    void SetSprite(std::shared_ptr<engine::Sprite> s) override;

    template <class V>
    void Fields(V& v) {
        NumObject::Fields(v);
        v("ImageRenderer", ImageRenderer);
    }
};
