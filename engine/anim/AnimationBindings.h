#pragma once
// What a clip curve can drive: (component type name, property name) -> setter/getter.
// The animation code knows no component class beyond Transform; each layer registers the
// properties of its own classes, e.g. in a .cpp:
//
//   AnimationBindings::Register("CanvasGroup", "alpha",
//       [](Component* c, float v) { static_cast<CanvasGroup*>(c)->alpha = v; },
//       [](Component* c) { return static_cast<CanvasGroup*>(c)->alpha; });
//   AnimationBindings::RegisterSprite("Image", [](Component* c, std::shared_ptr<Asset> s) { ... });
//
// Built in: "Transform" localPosition.x/y/z, localEulerAngles.x/y/z (alias
// localRotation.x/y/z), localScale.x/y/z; "GameObject" active (the setter gets the
// object's Transform). UiBindings.cpp adds colour, alpha and sprite of the UI and sprite
// classes once they exist.
//
// The component of a curve is found on the object at the curve's path: "Transform" is
// always the object's transform (RectTransform included); other names match the
// registered type name exactly, unless a finder is registered for the name (so that
// subclasses can count too).
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

using FloatSetter = std::function<void(Component*, float)>;
using FloatGetter = std::function<float(Component*)>;
using SpriteSetter = std::function<void(Component*, std::shared_ptr<Asset>)>;
using SpriteGetter = std::function<std::shared_ptr<Asset>(Component*)>;
using ComponentFinder = std::function<Component*(GameObject*)>;
using SpriteLoader = std::function<std::shared_ptr<Asset>(const std::string& path)>;

struct PropertyBinding {
    std::string type;
    std::string property;
    FloatSetter set;
    FloatGetter get;
    SpriteSetter setSprite;
    SpriteGetter getSprite;
    bool isSprite = false;
    bool discrete = false;  // switches (active): cross-fades pick a side instead of blending
};

class AnimationBindings {
public:
    // replace=false keeps an existing registration (defaults that a layer may override).
    static void Register(const std::string& type, const std::string& property, FloatSetter set,
                         FloatGetter get = {}, bool replace = true);
    static void RegisterDiscrete(const std::string& type, const std::string& property, FloatSetter set,
                                 FloatGetter get = {}, bool replace = true);
    static void RegisterSprite(const std::string& type, SpriteSetter set, SpriteGetter get = {},
                               const std::string& property = "sprite", bool replace = true);
    static void RegisterFinder(const std::string& type, ComponentFinder finder, bool replace = true);
    // How sprite frames of clips are loaded from their resource paths.
    static void SetSpriteLoader(SpriteLoader loader, bool replace = true);

    static const PropertyBinding* Find(std::string_view type, std::string_view property);
    static Component* FindComponent(GameObject* go, std::string_view type);
    static std::shared_ptr<Asset> LoadSprite(const std::string& path);
    static bool HasSpriteLoader();
    static SpriteLoader CurrentSpriteLoader();
};

}  // namespace engine
