#pragma once
// What layout groups ask of their children (sizes) and what they are (controllers).
#include "engine/ui/RectTransform.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace engine {

// Folds the values a layout reads into one key: equal values, equal keys.
struct LayoutKeyFold {
    std::size_t value = 0x9e3779b97f4a7c15ull;
    template <class T>
    LayoutKeyFold& operator<<(const T& v) {
        if constexpr (std::is_enum_v<T>) Mix(static_cast<std::uint64_t>(v));
        else if constexpr (std::is_same_v<T, float>) Mix(std::bit_cast<std::uint32_t>(v));
        else if constexpr (std::is_integral_v<T>) Mix(static_cast<std::uint64_t>(v));
        else if constexpr (std::is_pointer_v<T>) Mix(reinterpret_cast<std::uintptr_t>(v));
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            Mix(std::hash<std::string_view>{}(std::string_view(v)));
        else *this << v.x << v.y;
        return *this;
    }

private:
    void Mix(std::uint64_t v) { value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2); }
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
    // A key of what this element's sizes are made from, besides rectangles (the layout
    // runs again when it changes): the text and font of a label, the sprite of a picture.
    virtual std::size_t layoutKey() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // A key of the settings this controller lays out with (spacing, padding, fit modes).
    virtual std::size_t controllerKey() const { return 0; }
};

// Sizes the children of its object.
class ILayoutGroup : public ILayoutController {};
// Sizes its own object.
class ILayoutSelfController : public ILayoutController {};

// Excludes its object from the parent's layout when ignoreLayout() is true.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
public:
    // axis 0: width, 1: height. Values come from the highest-priority element that gives one.
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
    static float GetMinWidth(RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(RectTransform* r) { return GetFlexibleSize(r, 1); }
};

}  // namespace engine
