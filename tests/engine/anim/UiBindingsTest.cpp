// Clips drive the UI and sprite classes through the default bindings of UiBindings.cpp.
#if __has_include("engine/ui/Image.h") && __has_include("engine/ui/CanvasGroup.h") && \
    __has_include("engine/ui/RectTransform.h") && __has_include("engine/render/SpriteRenderer.h")
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/HeadlessTest.h"

using namespace engine;

namespace {

class UiBindingsTest : public HeadlessTest {};

TEST_F(UiBindingsTest, ClipsDriveColourAlphaSpritesAndRectangles) {
    // The first entry spells out std::pair to fix the element type of the list. Looking the
    // bindings up by name first means a missing one is reported by name, not just as a wrong value
    // after the clip has run.
    for (auto [type, property] : {std::pair{"Image", "color.a"}, {"Image", "sprite"}, {"Image", "fillAmount"}, {"Text", "color.r"},
                                  {"RawImage", "color.g"}, {"SpriteRenderer", "color.b"}, {"SpriteRenderer", "sprite"},
                                  {"CanvasGroup", "alpha"}, {"RectTransform", "anchoredPosition.y"},
                                  {"RectTransform", "sizeDelta.x"}})
        EXPECT_NE(AnimationBindings::Find(type, property), nullptr) << type << "." << property;

    auto frame = Sprite::Create(Texture::Create(4, 4, Color::white()));
    auto previous = AnimationBindings::CurrentSpriteLoader();
    // Gives the same sprite for whatever path the clip asks for, so no image file is needed. It
    // refers to the local frame and must be replaced before this test returns.
    AnimationBindings::SetSpriteLoader([&](const std::string&) { return frame; });

    GameObject* content = GameObject::Create("content");
    // Replaced before the children are parented, so that they attach to the RectTransform.
    content->ReplaceTransform<RectTransform>();
    auto* group = content->AddComponent<CanvasGroup>();
    GameObject* icon = GameObject::Create("Icon");
    auto* rect = icon->ReplaceTransform<RectTransform>();
    icon->transform()->SetParent(content->transform(), false);
    auto* image = icon->AddComponent<Image>();
    GameObject* cat = GameObject::Create("Cat");
    cat->transform()->SetParent(content->transform(), false);
    auto* renderer = cat->AddComponent<SpriteRenderer>();

    auto* animator = content->AddComponent<Animator>();
    // Curves without a path act on the animator's own object; the others find a child by its name,
    // so Icon and Cat must match the names given above.
    animator->SetController(AnimatorController::Parse(R"({"layers": [{"states": [{"name": "Show", "clip": {
        "curves": [
          {"type": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [1, 1]]},
          {"path": "Icon", "type": "Image", "property": "color", "keys": [[0, [1, 0, 0, 1]], [1, [1, 0, 0, 0]]]},
          {"path": "Icon", "type": "RectTransform", "property": "anchoredPosition.y", "keys": [[0, 0], [1, 100]]}],
        "sprites": [{"path": "Cat", "type": "SpriteRenderer", "keys": [[0, "Images/cat_walk_0"]]}]}}]}]})",
                                                      "test"));
    // Halfway between the keys at 0 and 1: alpha rises to 0.5, the image's alpha falls from 1 to
    // 0.5, and y is 50 of 100.
    Frames(5);  // 0.5 s
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.g, 0);
    EXPECT_NEAR(rect->anchoredPosition().y, 50, 1e-3f);
    EXPECT_EQ(renderer->sprite, frame);
    AnimationBindings::SetSpriteLoader(previous);
}

}  // namespace
#endif
