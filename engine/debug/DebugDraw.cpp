/*
 * Collects world-space debug shapes in one shared list and draws them as flat lines, squares and
 * texts as the main camera sees them. The first call that adds a shape or switches drawing on or
 * off registers the draw pass, the expiry step and a reset hook. From then on the pass only reads
 * the list, while Expire drops old shapes. Shapes are recorded even while drawing is off, so they
 * can appear if it is switched on before they expire.
 */
#include "engine/debug/DebugDraw.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

#include <cmath>
#include <vector>

#if defined(LUMORA_HAVE_IMGUI)
#include <imgui.h>
#endif

namespace engine {
namespace {

// One recorded shape. Only lines use b; size is a sphere's radius in world units or a point's side
// in pixels. An until of 0 means the shape is tied to the frame number in frame.
struct Shape {
    enum class Kind { Line, Sphere, Point, Text } kind;
    Vector3 a{0}, b{0};
    float size = 0;
    Color color;
    std::string text;
    double until = 0;
    int frame = 0;
};

struct DrawState {
    bool enabled = false;
    std::vector<Shape> shapes;
    // 0 until Install has run; this is what keeps the pass from being added twice.
    int pass = 0;
};

DrawState& D() {
    static DrawState s;
    return s;
}

// World point to target pixels (origin top-left); false when behind the camera.
bool Project(const Camera& cam, Vector3 w, Vector2& out) {
    Vector3 s = cam.WorldToScreenPoint(w);
    // In a perspective view a point on or behind the camera plane has no usable projection; an
    // orthographic one needs no such test.
    if (!cam.orthographic && s.z <= 0) return false;
    // Flips y: on a target 720 high, a screen y of 700 becomes 20.
    out = {s.x, static_cast<float>(Graphics::targetHeight()) - s.y};
    return true;
}

// Expired shapes go, on every frame whether or not it is drawn; shapes without a
// duration live for the frame they were added in.
void Expire() {
    double now = Time::time();
    int frame = Time::frameCount();
    // A shape without a duration added in frame 10 goes when this runs in frame 11.
    std::erase_if(D().shapes, [&](const Shape& s) { return s.until > 0 ? now > s.until : s.frame < frame; });
}

void DrawPass() {
    auto& d = D();
    if (!d.enabled || d.shapes.empty()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Graphics::SetLabel("DebugDraw");
    for (const Shape& s : d.shapes) {
        Vector2 p, q;
        switch (s.kind) {
            case Shape::Kind::Line:
                // A line with either end behind the camera is left out whole, not clipped.
                if (Project(*cam, s.a, p) && Project(*cam, s.b, q)) Graphics::DrawLine(p, q, s.color);
                break;
            case Shape::Kind::Sphere: {
                // Three great circles, so the sphere reads from any side.
                const int n = 24;
                // Axis 0 gives the circle in the y-z plane, 1 the z-x plane and 2 the x-y plane,
                // each in 24 steps of 15 degrees.
                for (int axis = 0; axis < 3; ++axis)
                    for (int i = 0; i < n; ++i) {
                        float t0 = 6.2831853f * i / n, t1 = 6.2831853f * (i + 1) / n;
                        auto at = [&](float t) {
                            Vector3 o(0);
                            o[(axis + 1) % 3] = std::cos(t) * s.size;
                            o[(axis + 2) % 3] = std::sin(t) * s.size;
                            return s.a + o;
                        };
                        if (Project(*cam, at(t0), p) && Project(*cam, at(t1), q)) Graphics::DrawLine(p, q, s.color);
                    }
                break;
            }
            case Shape::Kind::Point:
                // The square is centred on the point and keeps its pixel size at any distance.
                if (Project(*cam, s.a, p))
                    Graphics::FillRect(Rect(p.x - s.size / 2, p.y - s.size / 2, s.size, s.size), s.color);
                break;
            case Shape::Kind::Text:
#if defined(LUMORA_HAVE_IMGUI)
                if (Project(*cam, s.a, p) && ImGui::GetCurrentContext()) {
                    ImGui::GetForegroundDrawList()->AddText(
                        ImVec2(p.x, p.y), ImGui::ColorConvertFloat4ToU32(ImVec4(s.color.r, s.color.g, s.color.b, s.color.a)),
                        s.text.c_str());
                }
#endif
                break;
        }
    }
    Graphics::SetLabel("");
}

void Install() {
    auto& d = D();
    if (d.pass) return;
    // Before the debug panels' pass, so texts reach ImGui's foreground list in time.
    d.pass = Graphics::AddPass(2500, "DebugDraw", &DrawPass);
    // A step of its own, because DrawPass returns early while drawing is off and shapes would pile
    // up.
    Engine::AddSystem(FramePhase::Animation, &Expire);
    Engine::AddResetHook([] {
        D().shapes.clear();
        D().enabled = false;
    });
}

void Add(Shape s, float duration) {
    Install();
    // A duration of zero or less leaves until at 0, which Expire reads as this frame only.
    s.until = duration > 0 ? Time::time() + duration : 0;
    s.frame = Time::frameCount();
    D().shapes.push_back(std::move(s));
}

}  // namespace

void DebugDraw::SetEnabled(bool on) {
    Install();
    D().enabled = on;
}

bool DebugDraw::enabled() { return D().enabled; }

void DebugDraw::Line(Vector3 a, Vector3 b, Color c, float duration) {
    // The last two zeros are until and frame, which Add fills in.
    Add({Shape::Kind::Line, a, b, 0, c, {}, 0, 0}, duration);
}

void DebugDraw::WireSphere(Vector3 center, float radius, Color c, float duration) {
    Add({Shape::Kind::Sphere, center, {}, radius, c, {}, 0, 0}, duration);
}

void DebugDraw::Point(Vector3 p, Color c, float sizePixels, float duration) {
    Add({Shape::Kind::Point, p, {}, sizePixels, c, {}, 0, 0}, duration);
}

void DebugDraw::Text(Vector3 p, std::string text, Color c, float duration) {
    Add({Shape::Kind::Text, p, {}, 0, c, std::move(text), 0, 0}, duration);
}

void DebugDraw::Clear() { D().shapes.clear(); }

// Counts recorded shapes, including those not shown because drawing is off.
int DebugDraw::count() { return static_cast<int>(D().shapes.size()); }

}  // namespace engine
