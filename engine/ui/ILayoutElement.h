#pragma once
// What layout groups ask of their children (sizes) and what they are (controllers).
#include "engine/ui/RectTransform.h"

namespace engine {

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
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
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
