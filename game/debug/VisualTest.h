#pragma once
// Debug drawing of points, lines and spheres for a while, kept only while the debug
// settings' drawing switch is on.
#include "engine/math/Math.h"

#include <string>
#include <vector>

class VisualTest {
public:
    struct Shape {
        enum class Kind { WireSphere, Line, Point, Text } kind;
        engine::Vector3 a{0}, b{0};
        float radius = 0;
        float liveTime = 0;
        engine::Color color;
        std::string text;
    };

    static void AddWireSphere(engine::Vector3 pos, float radius, float liveTime, engine::Color color);
    static void AddLine(float liveTime, engine::Vector3 start, engine::Vector3 end, engine::Color color);
    static void AddPoint(float liveTime, engine::Vector3 pos, engine::Color color);
    static void AddText(float liveTime, engine::Vector3 pos, const std::string& text, engine::Color color);
    static void ClearAll() { shapes_.clear(); }
    static const std::vector<Shape>& Shapes() { return shapes_; }

private:
    static bool IsOn();
    static inline std::vector<Shape> shapes_;
};
