#pragma once
// The size of the drawing surface in pixels, set by the window backend (or the headless
// loop) and read by input mapping, cameras and the UI scaler.
#include "engine/math/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are raised to one so that nothing divides by zero.
    static void SetSize(int w, int h);
    // A phone-like density, so that sizes given in points come out as on the target devices.
    static float dpi() { return 326.0f; }
    // No notches on the desktop: the whole screen, origin bottom-left.
    static Rect safeArea();
};

}  // namespace engine
