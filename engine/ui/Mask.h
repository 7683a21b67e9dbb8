#pragma once
// Clips the children of its object to its rectangle (on screen, the rectangle's bounding
// box). Mask also needs a graphic on its object and may hide it; RectMask2D needs none.
// Pointer events outside the rectangle do not reach the clipped children.
#include "engine/ui/UIBehaviour.h"
#include "engine/math/Math.h"

namespace engine {

class Mask : public UIBehaviour {
public:
    unsigned uiFlags() const override { return kMask; }
    bool showMaskGraphic = true;

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("showMaskGraphic", showMaskGraphic);
    }
};

class RectMask2D : public UIBehaviour {
public:
    unsigned uiFlags() const override { return kRectMask; }
    Vector4 padding{0, 0, 0, 0};  // left, bottom, right, top, in canvas units
    Vector2Int softness{0, 0};    // kept for layouts; edges are hard

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("padding", padding);
    }
};

}  // namespace engine
