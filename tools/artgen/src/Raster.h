#pragma once
// A tiny software rasteriser for the art generator. Shapes are signed distance functions
// evaluated at pixel centres, so every edge is anti-aliased the same way; layers become
// coverage masks that are blurred (shadows), clipped and composited onto a premultiplied
// float canvas.
#include <cstdint>
#include <memory>
#include <vector>

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w * 0.5f; }
    float cy() const { return y + h * 0.5f; }
};

// Straight (not premultiplied) colour, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Pixel bounds [x0, x1) x [y0, y1), clamped to a canvas.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box Grow(int n) const { return {x0 - n, y0 - n, x1 + n, y1 + n}; }
    Box Union(const Box& o) const;
    Box Clamp(int w, int h) const;
};

// One float per pixel.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    Box box;  // where the mask may be non-zero
    Mask() = default;
    Mask(int w_, int h_) : w(w_), h(h_), v(size_t(w_) * size_t(h_), 0.f) {}
    float at(int x, int y) const { return v[size_t(y) * size_t(w) + size_t(x)]; }
    float& at(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
};

// Premultiplied RGBA float canvas.
class Canvas {
public:
    Canvas(int w, int h);
    int w() const { return w_; }
    int h() const { return h_; }
    // Source-over of a colour (from `paint` at each pixel) through `coverage`.
    template <class Paint>
    void Composite(const Mask& coverage, float opacity, Paint&& paint) {
        Box b = coverage.box.Clamp(w_, h_);
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                float k = coverage.at(x, y) * opacity;
                if (k <= 0.f) continue;
                Rgba c = paint(x, y);
                Over(x, y, c, k);
            }
    }
    // Removes coverage from what is drawn (holes, notches).
    void Erase(const Mask& coverage, float opacity);
    // Straight RGBA8, rows top to bottom.
    std::vector<uint8_t> ToRgba8() const;
    // Copies another canvas in at (dx, dy) (atlas packing).
    void Blit(const Canvas& src, int dx, int dy);
    // Source-over of another canvas, enlarged `scale` times without smoothing (previews).
    void DrawScaled(const Canvas& src, int dx, int dy, int scale);

private:
    void Over(int x, int y, const Rgba& c, float k);
    int w_, h_;
    std::vector<float> px_;
};

// A shape measured in canvas pixels: negative inside, positive outside.
class Shape {
public:
    virtual ~Shape() = default;
    virtual float Distance(Vec2 p) const = 0;
    // Pixel area outside which Distance is positive by more than a pixel.
    RectF bounds;
};

std::unique_ptr<Shape> MakeRoundRect(RectF r, float radius);
std::unique_ptr<Shape> MakeEllipse(RectF r);
// Closed polygon in canvas pixels; `round` rounds its corners by that many pixels (the
// caller shrinks the points by the same amount first).
std::unique_ptr<Shape> MakePolygon(std::vector<Vec2> pts, float round);
// Open (or closed) polyline of the given stroke width, round caps and joins.
std::unique_ptr<Shape> MakePolyline(std::vector<Vec2> pts, float width, bool closed);

// A shape seen through a rotation of `degrees` about `origin` (clockwise on screen).
std::unique_ptr<Shape> Rotate(std::unique_ptr<Shape> s, float degrees, Vec2 origin);

// Unit-space outlines fitted later into a rectangle: points in 0..1, y down.
std::vector<Vec2> StarPoints(int count, float inner);
std::vector<Vec2> NgonPoints(int sides);
std::vector<Vec2> HeartPoints();
// Scales unit points so that their bounding box fills `r` exactly.
std::vector<Vec2> FitToRect(const std::vector<Vec2>& unit, RectF r, bool keepBox);

// Rasterises: fill coverage of the shape, and optionally the stroke band of `strokeWidth`
// pixels at `strokeOffset` (0 inside the edge, 0.5 centred on it, 1 outside).
void Rasterise(const Shape& s, Mask* fill, Mask* stroke, float strokeWidth, float strokeOffset);

// Three box passes ≈ a Gaussian of the given radius, then a shift by (dx, dy).
Mask BlurShift(const Mask& m, float radius, int dx, int dy);

}  // namespace artgen
