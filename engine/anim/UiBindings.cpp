// Clip bindings for the UI and sprite classes: colour (color.r/g/b/a) and alpha of
// "SpriteRenderer", "Image", "Text", "RawImage"; "CanvasGroup" alpha; the sprite of
// "SpriteRenderer" and "Image"; Image fillAmount; RectTransform anchoredPosition.x/y and
// sizeDelta.x/y.
// Each class is bound only when its header exists, and through whichever accessors it has
// (color()/SetColor(c) or a `color` member; sprite()/SetSprite(s) or a `sprite` member;
// `alpha` or alpha()/SetAlpha(a)), so this file builds before and after those classes land.
// A class's own registration (replace = true) wins over these defaults.
#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

#if __has_include("engine/render/Sprite.h")
#include "engine/render/Sprite.h"
// Records that the header was found, so the registrations further down can be compiled in or left
// out by one name.
#define LUMORA_ANIM_HAVE_SPRITE 1
#endif
#if __has_include("engine/render/SpriteRenderer.h")
#include "engine/render/SpriteRenderer.h"
#define LUMORA_ANIM_HAVE_SPRITE_RENDERER 1
#endif
#if __has_include("engine/ui/Image.h")
#include "engine/ui/Image.h"
#define LUMORA_ANIM_HAVE_IMAGE 1
#endif
#if __has_include("engine/ui/Text.h")
#include "engine/ui/Text.h"
#define LUMORA_ANIM_HAVE_TEXT 1
#endif
#if __has_include("engine/ui/RawImage.h")
#include "engine/ui/RawImage.h"
#define LUMORA_ANIM_HAVE_RAW_IMAGE 1
#endif
#if __has_include("engine/ui/CanvasGroup.h")
#include "engine/ui/CanvasGroup.h"
#define LUMORA_ANIM_HAVE_CANVAS_GROUP 1
#endif
#if __has_include("engine/ui/RectTransform.h")
#include "engine/ui/RectTransform.h"
#define LUMORA_ANIM_HAVE_RECT_TRANSFORM 1
#endif

namespace engine {
namespace {

// --- accessors found by shape ---------------------------------------------------

template <class T>
concept ColorGetFn = requires(T& t) { { t.color() } -> std::convertible_to<Color>; };
// Asks for reading and assigning through the same member. A class whose color is a method does not
// meet it and has to qualify through ColorGetFn and ColorSetFn.
template <class T>
concept ColorMember = requires(T& t, Color c) {
    { t.color } -> std::convertible_to<Color>;
    t.color = c;
};
template <class T>
concept ColorSetFn = requires(T& t, Color c) { t.SetColor(c); };
// Reading and writing are judged apart, so a class with a color member and a SetColor method also
// qualifies: it is read directly and written through the setter.
template <class T>
concept HasColor = (ColorGetFn<T> || ColorMember<T>) && (ColorSetFn<T> || ColorMember<T>);

template <class T>
Color ReadColor(T& t) {
    if constexpr (ColorGetFn<T>) return t.color();
    else return t.color;
}

// The setter goes before the member, so that whatever else the class does in SetColor also happens
// for animated changes.
template <class T>
void WriteColor(T& t, Color c) {
    if constexpr (ColorSetFn<T>) t.SetColor(c);
    else t.color = c;
}

// A binding carries a single float, so the colour is split into four of them, "color.r" to
// "color.a". A type without usable colour access registers nothing and still compiles, because the
// discarded branch is not instantiated. The static_casts need the component to really be a T.
template <class T>
void RegisterColor(const std::string& type) {
    if constexpr (HasColor<T>) {
        static const char* channels[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            // The index is captured by value, since the binding is used long after the loop has
            // ended.
            auto get = [i](Component* c) {
                Color col = ReadColor(*static_cast<T*>(c));
                float v[4] = {col.r, col.g, col.b, col.a};
                return v[i];
            };
            // Reads the whole colour, changes one channel and writes it back, so the others
            // survive: on (1, 0.5, 0, 1), setting "color.a" to 0.25 writes (1, 0.5, 0, 0.25).
            auto set = [i](Component* c, float x) {
                T& t = *static_cast<T*>(c);
                Color col = ReadColor(t);
                float* v[4] = {&col.r, &col.g, &col.b, &col.a};
                // A curve that holds its value would otherwise call the setter again on every
                // sample.
                if (*v[i] == x) return;
                *v[i] = x;
                WriteColor(t, col);
            };
            AnimationBindings::Register(type, std::string("color.") + channels[i], set, get, false);
            // Content may also name a graphic's alpha directly.
            if (i == 3) AnimationBindings::Register(type, "alpha", set, get, false);
        }
    }
}

// Tries a plain alpha member first, then the alpha() and SetAlpha() pair. A type with neither
// registers nothing, which is not an error.
template <class T>
void RegisterAlpha(const std::string& type) {
    if constexpr (requires(T& t, float a) { t.alpha = a; } && requires(T& t) { { t.alpha } -> std::convertible_to<float>; }) {
        AnimationBindings::Register(
            type, "alpha", [](Component* c, float v) { static_cast<T*>(c)->alpha = v; },
            [](Component* c) { return static_cast<float>(static_cast<T*>(c)->alpha); }, false);
    } else if constexpr (requires(T& t, float a) {
                             t.SetAlpha(a);
                             { t.alpha() } -> std::convertible_to<float>;
                         }) {
        AnimationBindings::Register(
            type, "alpha", [](Component* c, float v) { static_cast<T*>(c)->SetAlpha(v); },
            [](Component* c) { return static_cast<float>(static_cast<T*>(c)->alpha()); }, false);
    }
}

// Looks for a fillAmount member alone; a class that offers it through accessor methods gets no
// binding here.
template <class T>
void RegisterFillAmount(const std::string& type) {
    if constexpr (requires(T& t, float a) {
                      t.fillAmount = a;
                      { t.fillAmount } -> std::convertible_to<float>;
                  }) {
        AnimationBindings::Register(
            type, "fillAmount", [](Component* c, float v) { static_cast<T*>(c)->fillAmount = v; },
            [](Component* c) { return static_cast<float>(static_cast<T*>(c)->fillAmount); }, false);
    }
}

#ifdef LUMORA_ANIM_HAVE_SPRITE
// Uses SetSprite when the class has it and falls back to assigning the sprite member. The binding
// receives a general Asset, so each branch casts it down to Sprite first.
template <class T>
void RegisterSpriteOf(const std::string& type) {
    using SpritePtr = std::shared_ptr<Sprite>;
    if constexpr (requires(T& t, SpritePtr s) { t.SetSprite(s); }) {
        AnimationBindings::RegisterSprite(
            type,
            [](Component* c, std::shared_ptr<Asset> a) {
                // An asset of another kind comes out of the cast as null, and the setter is then
                // called with null.
                static_cast<T*>(c)->SetSprite(std::dynamic_pointer_cast<Sprite>(a));
            },
            {}, "sprite", false);
    } else if constexpr (requires(T& t, SpritePtr s) { t.sprite = s; }) {
        AnimationBindings::RegisterSprite(
            type, [](Component* c, std::shared_ptr<Asset> a) { static_cast<T*>(c)->sprite = std::dynamic_pointer_cast<Sprite>(a); },
            {}, "sprite", false);
    }
}
#endif

template <class T>
void RegisterFinderFor(const std::string& type) {
    // Subclasses of the class count as the class.
    AnimationBindings::RegisterFinder(
        type, [](GameObject* go) -> Component* { return go->GetComponent<T>(); }, false);
}

// A coloured component: found by its type, its colour animated channel by channel.
template <class T>
void RegisterColoured(const std::string& type) {
    // The finder and the colour bindings go in under the same type name, as they describe the same
    // class.
    RegisterFinderFor<T>(type);
    RegisterColor<T>(type);
}

#ifdef LUMORA_ANIM_HAVE_RECT_TRANSFORM
// Name()/Setter(v) or a `Name` member.
#define LUMORA_ANIM_VEC2_ACCESS(Name, Setter)                                               \
    template <class T>                                                                      \
    Vector2 Get_##Name(T& t) {                                                              \
        if constexpr (requires { { t.Name() } -> std::convertible_to<Vector2>; })            \
            return t.Name();                                                                \
        else if constexpr (requires { { t.Name } -> std::convertible_to<Vector2>; })         \
            return t.Name;                                                                  \
        else                                                                                \
            return Vector2(0);                                                              \
    }                                                                                       \
    template <class T>                                                                      \
    void Set_##Name(T& t, Vector2 v) {                                                      \
        if constexpr (requires { t.Setter(v); }) t.Setter(v);                               \
        else if constexpr (requires { t.Name = v; }) t.Name = v;                            \
    }                                                                                       \
    template <class T>                                                                      \
    constexpr bool Has_##Name() {                                                           \
        return (requires(T& t) { { t.Name() } -> std::convertible_to<Vector2>; } ||         \
                requires(T& t) { { t.Name } -> std::convertible_to<Vector2>; }) &&          \
               (requires(T& t, Vector2 v) { t.Setter(v); } || requires(T& t, Vector2 v) { t.Name = v; }); \
    }

// Each use creates three templates: Get_, Set_ and Has_ followed by the name. Get_ falls back to a
// zero vector and Set_ to doing nothing when the class has no fitting access. Has_ is true only if
// the value can be both read and written, and the registration tests it first, so those fallbacks
// do not reach a registered binding.
LUMORA_ANIM_VEC2_ACCESS(anchoredPosition, SetAnchoredPosition)
LUMORA_ANIM_VEC2_ACCESS(sizeDelta, SetSizeDelta)
#undef LUMORA_ANIM_VEC2_ACCESS

template <class T>
void RegisterVector2(const std::string& type, const char* name, Vector2 (*get)(T&), void (*set)(T&, Vector2)) {
    static const char* axes[] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        // get and set are plain function pointers captured by value, so the binding does not
        // depend on this call's stack. The two passes register the name with ".x" and ".y".
        AnimationBindings::Register(
            type, std::string(name) + "." + axes[i],
            [get, set, i](Component* c, float v) {
                // Unlike the colour bindings, these check the type at run time and leave a
                // component that is not a T alone.
                auto* t = dynamic_cast<T*>(c);
                if (!t) return;
                // One axis is changed inside the current vector so that the other is kept: (10,
                // 20) with ".x" set to 15 becomes (15, 20).
                Vector2 cur = get(*t);
                // An unchanged axis skips the setter and whatever work hangs on it.
                if (cur[i] == v) return;
                cur[i] = v;
                set(*t, cur);
            },
            [get, i](Component* c) {
                // A component of another type reads as 0.
                auto* t = dynamic_cast<T*>(c);
                return t ? get(*t)[i] : 0.0f;
            },
            false);
    }
}
#endif

// The initialiser of this constant does the registering, so it runs during static initialisation,
// usually before main(). The order against other source files is not fixed, so the calls in here
// must not count on namespace-scope objects of other files being ready. Nothing outside can refer
// to this unnamed namespace, so a linker may leave the object file out when it comes from a static
// library.
[[maybe_unused]] const bool g_registered = [] {
#ifdef LUMORA_ANIM_HAVE_SPRITE
    if constexpr (requires(const std::string& p) { { Sprite::Load(p) } -> std::convertible_to<std::shared_ptr<Sprite>>; }) {
        // The explicit return type turns the sprite pointer into an Asset pointer, the type the
        // sprite bindings also take.
        AnimationBindings::SetSpriteLoader([](const std::string& p) -> std::shared_ptr<Asset> { return Sprite::Load(p); },
                                           false);
    }
#endif
#ifdef LUMORA_ANIM_HAVE_SPRITE_RENDERER
    RegisterColoured<SpriteRenderer>("SpriteRenderer");
#ifdef LUMORA_ANIM_HAVE_SPRITE
    // Needs both headers, because the binding casts to Sprite; hence the nested test.
    RegisterSpriteOf<SpriteRenderer>("SpriteRenderer");
#endif
#endif
#ifdef LUMORA_ANIM_HAVE_IMAGE
    RegisterColoured<Image>("Image");
    RegisterFillAmount<Image>("Image");
#ifdef LUMORA_ANIM_HAVE_SPRITE
    RegisterSpriteOf<Image>("Image");
#endif
#endif
#ifdef LUMORA_ANIM_HAVE_TEXT
    RegisterColoured<Text>("Text");
#endif
#ifdef LUMORA_ANIM_HAVE_RAW_IMAGE
    RegisterColoured<RawImage>("RawImage");
#endif
#ifdef LUMORA_ANIM_HAVE_CANVAS_GROUP
    // A canvas group is given no colour bindings, just alpha, so its finder is registered on its
    // own instead of through RegisterColoured.
    RegisterFinderFor<CanvasGroup>("CanvasGroup");
    RegisterAlpha<CanvasGroup>("CanvasGroup");
#endif
#ifdef LUMORA_ANIM_HAVE_RECT_TRANSFORM
    // No finder is registered for RectTransform here. Position and size are tested separately, so
    // a class that offers one of them still gets that one.
    if constexpr (Has_anchoredPosition<RectTransform>())
        RegisterVector2<RectTransform>("RectTransform", "anchoredPosition", &Get_anchoredPosition<RectTransform>,
                                       &Set_anchoredPosition<RectTransform>);
    if constexpr (Has_sizeDelta<RectTransform>())
        RegisterVector2<RectTransform>("RectTransform", "sizeDelta", &Get_sizeDelta<RectTransform>,
                                       &Set_sizeDelta<RectTransform>);
#endif
    // The value itself carries no meaning; it only gives the constant something to hold.
    return true;
}();

}  // namespace
}  // namespace engine
