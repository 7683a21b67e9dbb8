#pragma once
// Debug shapes in world space (lines, wire spheres, points, texts) with a lifetime,
// seen through the main camera, drawn only while debug drawing is switched on.
#include "engine/math/Math.h"

#include <string>

namespace engine {

class DebugDraw {
public:
    static void SetEnabled(bool on);
    static bool enabled();
    // duration 0: this frame only.
    static void Line(Vector3 a, Vector3 b, Color c = Color::green(), float duration = 0);
    static void WireSphere(Vector3 center, float radius, Color c = Color::yellow(), float duration = 0);
    static void Point(Vector3 p, Color c = Color::red(), float sizePixels = 6, float duration = 0);
    static void Text(Vector3 p, std::string text, Color c = Color::white(), float duration = 0);
    static void Clear();
    static int count();
};

}  // namespace engine
