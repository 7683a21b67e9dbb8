#pragma once
// Sets its canvas's scale factor from the screen size, so layouts made for the reference
// resolution (750x1334 portrait) fit other screens.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ~CanvasScaler() override;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{750, 1334};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: follow the width, 1: follow the height
    float scaleFactor = 1;         // constant pixel size
    float referencePixelsPerUnit = 100;
    float physicalUnitDpi = 96;    // constant physical size: design dpi

    // The factor for a screen of this size.
    float ComputeScale(Vector2 screen) const;
    // Applies to the canvas on this object (the UI system calls this every frame).
    void Handle();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("uiScaleMode", uiScaleMode);
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("scaleFactor", scaleFactor);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
        v("physicalUnitDpi", physicalUnitDpi);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;
};

}  // namespace engine
