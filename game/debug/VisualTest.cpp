/*
 * Collects debug shapes in one static list shared by all callers. Every Add method asks IsOn
 * first, so a shape requested while the switch is off is dropped and does not appear when the
 * switch is turned on later.
 */
#include "game/debug/VisualTest.h"

#include "game/debug/InspectorField.h"

// Without an InspectorField the answer is false, so nothing is recorded.
bool VisualTest::IsOn() {
    InspectorField* f = InspectorField::Values.get();
    return f && f->IsShowVisualTest;
}

void VisualTest::AddWireSphere(engine::Vector3 pos, float radius, float liveTime, engine::Color color) {
    if (IsOn()) shapes_.push_back({Shape::Kind::WireSphere, pos, pos, radius, liveTime, color, {}});
}

void VisualTest::AddLine(float liveTime, engine::Vector3 start, engine::Vector3 end, engine::Color color) {
    if (IsOn()) shapes_.push_back({Shape::Kind::Line, start, end, 0, liveTime, color, {}});
}

void VisualTest::AddPoint(float liveTime, engine::Vector3 pos, engine::Color color) {
    if (IsOn()) shapes_.push_back({Shape::Kind::Point, pos, pos, 0.05f, liveTime, color, {}});
}

void VisualTest::AddText(float liveTime, engine::Vector3 pos, const std::string& text, engine::Color color) {
    if (IsOn()) shapes_.push_back({Shape::Kind::Text, pos, pos, 0, liveTime, color, text});
}
