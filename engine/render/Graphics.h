#pragma once
// Immediate drawing during FramePhase::Render, in screen pixels with the origin at the
// TOP-left of the current target (the screen, or a RenderTexture pushed as target).
//
// Draws go to pixels when the VideoSystem draws this frame (window mode, or a captured
// headless frame): Graphics::active(). With Graphics::SetRecording(true) every draw is
// also recorded (texture name, destination, tint, shader, label), even in the null
// backend (headless without capture), so tests can ask what is drawn where. When neither
// is on, every call returns at once and the passes do not run at all.
//
// Passes: the render system draws the world cameras as pass order 0; the UI draws its
// canvases from order 1000 on. Passes run in order (then in the order added) on every
// frame that draws or records. Passes survive an engine restart: remove your own.
#include "engine/math/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture;
class Material;
class RenderTexture;

struct Vertex2D {
    Vector2 position{0};  // target pixels, origin top-left
    Color color{1, 1, 1, 1};
    Vector2 uv{0};        // 0..1 across the texture, v from the top
};

struct DrawRecord {
    enum class Kind { Texture, Geometry, Fill, Line };
    Kind kind = Kind::Texture;
    std::string texture;  // texture name; "" for fills and lines
    Rect rect;            // bounding box of the destination, target pixels, origin top-left
    Color tint{1, 1, 1, 1};
    std::string shader;   // material shader, "" without a material
    std::string label;    // Graphics::SetLabel at the time (renderers put their object's name)
    std::string pass;     // name of the pass that drew it
    int target = 0;       // 0: screen; else the instance id of the RenderTexture drawn into
    Rect clip;            // clip rectangle in force (target pixels); empty size = none
};

class Graphics {
public:
    static bool active();  // pixels are drawn this frame
    static bool recording();
    static void SetRecording(bool on);
    // active() || recording(): work done for drawing has an effect.
    static bool wanted();

    // Records of the frame being drawn, or of the last frame that ran the passes.
    static const std::vector<DrawRecord>& drawCalls();
    // Draw calls issued this frame (or the last drawn one), recording or not.
    static int drawCallCount();
    // Label stored with following draws (empty to clear).
    static void SetLabel(std::string label);
    static const std::string& label();

    // srcPixels: texture pixels, origin top-left (an empty size = the whole texture).
    // corners: TL, TR, BR, BL of the destination. A null texture draws nothing.
    static void DrawTexture(const Texture* texture, Rect srcPixels, const Vector2 corners[4], Color tint,
                            const Material* material = nullptr);
    static void DrawTexture(const Texture* texture, Rect srcPixels, Rect dst, Color tint,
                            const Material* material = nullptr);
    // Triangles (indices in threes; null indices: vertices in threes). A null texture
    // draws the vertex colours.
    static void DrawGeometry(const Texture* texture, const Vertex2D* vertices, int count, const int* indices,
                             int indexCount, const Material* material = nullptr);
    static void FillRect(Rect r, Color c);
    static void DrawLine(Vector2 a, Vector2 b, Color c);

    // Nested clips intersect.
    static void PushClipRect(Rect screenPixels);
    static void PopClipRect();
    static std::optional<Rect> currentClip();

    // Draws go into the render texture until the matching pop (nested targets stack).
    static void PushRenderTarget(RenderTexture* target);
    static void PopRenderTarget();
    static RenderTexture* currentTarget();
    static int targetWidth();
    static int targetHeight();
    // Fills the whole current target (ignores clips), or a rect of it, replacing what is
    // there (alpha included) rather than blending.
    static void ClearTarget(Color c);
    static void ClearRect(Rect r, Color c);

    // Between these, sprite copies drawn in software are kept and drawn together at the end
    // (or before anything else is drawn), leaving out what later opaque pixels cover; the
    // picture is the same. The textures drawn must not change until then. A camera's
    // renderers are drawn so.
    static void BeginSoftBatch();
    static void EndSoftBatch();

    // Stencil rectangles (target pixels) for "Custom/BoardMask"; cleared at frame start.
    static void AddStencilRect(int ref, Rect r);
    static void ClearStencil(int ref);
    static const std::vector<Rect>& stencilRects(int ref);

    static int AddPass(int order, std::string name, std::function<void()> draw);
    static void RemovePass(int id);
    // The render system runs these; tests may call them to draw outside the frame loop.
    static void BeginFrame();
    static void RunPasses();
};

}  // namespace engine
