#pragma once
// Base of the UI components. The UI walks the canvases every frame; a flag word per
// component lets it sort out graphics, groups, masks and layout with one cast.
//
// The canvases' sizing and the layout run only when something under them changed. What
// changes through a method is counted here (changes()): a UI component enabled, disabled,
// destroyed or moved to another parent, a rectangle resized or re-anchored. What code
// writes into public fields (a text, a sprite, a group's spacing) the layout finds by
// comparing keys of its elements (ILayoutElement::LayoutKey).
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

// Where content sits in its box (text alignment, a layout group's child alignment).
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Padding of a layout group, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class UIBehaviour : public Behaviour {
public:
    enum Flag : unsigned {
        kGraphic = 1u << 0,
        kCanvas = 1u << 1,
        kCanvasGroup = 1u << 2,
        kMask = 1u << 3,
        kRectMask = 1u << 4,
        kMeshEffect = 1u << 5,
        kLayoutController = 1u << 6,
        kLayoutSelfController = 1u << 7,  // sizes its own rectangle (ContentSizeFitter)
        kRaycaster = 1u << 8,
    };
    ~UIBehaviour() override { MarkChanged(); }
    virtual unsigned uiFlags() const { return 0; }
    bool IsActive() const { return isActiveAndEnabled(); }

    // Counts changes of the UI's shape (see above).
    static std::uint64_t changes() { return changes_; }
    static void MarkChanged() { ++changes_; }

protected:
    void OnTransformParentChanged() override { MarkChanged(); }
    void InternalEnable() override {
        Behaviour::InternalEnable();
        MarkChanged();
    }
    void InternalDisable() override {
        Behaviour::InternalDisable();
        MarkChanged();
    }

private:
    static inline std::uint64_t changes_ = 1;
};

}  // namespace engine
