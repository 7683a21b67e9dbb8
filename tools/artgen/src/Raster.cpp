/*
 * Draws geometry into pixels in stages. The factory functions build a Shape, Rasterise samples its
 * Distance over the shape's bounds and stores coverage in masks, and Canvas blends colours through
 * those masks or cuts them out; BlurShift can make a soft, moved copy of a mask in between.
 * Shape::bounds and Mask::box limit the pixel loops, so one that is too small cuts off part of the
 * drawing. Colours stay premultiplied inside the canvas until ToRgba8 divides the alpha back out.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
float Len(Vec2 a) { return std::sqrt(Dot(a, a)); }

RectF BoundsOf(const std::vector<Vec2>& pts, float grow) {
    if (pts.empty()) return {};
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow};
}

class RoundRectShape : public Shape {
public:
    RoundRectShape(RectF r, float radius) : r_(r) {
        // Capping at half the shorter side keeps the corner arcs from overlapping: a 20 x 10
        // rectangle asked for radius 8 gets 5, which makes both ends half circles.
        radius_ = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
        bounds = r;
    }
    float Distance(Vec2 p) const override {
        // Measures to the rectangle shrunk by the radius, then takes the radius off again. For a
        // 10 x 10 square at the origin with radius 2, the point (5, 12) gives qx = -3 and qy = 4,
        // so the result is 4 + 0 - 2 = 2 pixels outside.
        float qx = std::fabs(p.x - r_.cx()) - r_.w * 0.5f + radius_;
        float qy = std::fabs(p.y - r_.cy()) - r_.h * 0.5f + radius_;
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius_;
    }

private:
    RectF r_;
    float radius_;
};

class EllipseShape : public Shape {
public:
    explicit EllipseShape(RectF r) : r_(r) { bounds = r; }
    float Distance(Vec2 p) const override {
        float rx = std::max(r_.w * 0.5f, 0.01f), ry = std::max(r_.h * 0.5f, 0.01f);
        float px = p.x - r_.cx(), py = p.y - r_.cy();
        if (std::fabs(rx - ry) < 0.01f) return std::sqrt(px * px + py * py) - rx;
        // First-order distance to an ellipse: exact on the edge, which is where it matters.
        float k0 = std::sqrt((px / rx) * (px / rx) + (py / ry) * (py / ry));
        float k1 = std::sqrt((px / (rx * rx)) * (px / (rx * rx)) + (py / (ry * ry)) * (py / (ry * ry)));
        // At the centre both k0 and k1 are zero and the quotient would be 0/0, so the depth there
        // is the smaller radius.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.f) / k1;
    }

private:
    RectF r_;
};

class PolygonShape : public Shape {
public:
    PolygonShape(std::vector<Vec2> pts, float round) : pts_(std::move(pts)), round_(round) {
        bounds = BoundsOf(pts_, round_);
    }
    // Keeps the squared distance to the nearest edge and a sign that flips for each edge a
    // horizontal ray from p crosses, so concave outlines such as stars work as well. Taking round_
    // off at the end moves the edge outwards by that much.
    float Distance(Vec2 p) const override {
        size_t n = pts_.size();
        if (n < 3) return 1e9f;
        Vec2 d0 = Sub(p, pts_[0]);
        float d = Dot(d0, d0);
        float s = 1.f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vec2 e = Sub(pts_[j], pts_[i]);
            Vec2 w = Sub(p, pts_[i]);
            float t = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
            Vec2 b{w.x - e.x * t, w.y - e.y * t};
            d = std::min(d, Dot(b, b));
            // The half-open test (>= at one end, < at the other) keeps a corner shared by two
            // edges from being counted wrongly when p lies level with it.
            bool c1 = p.y >= pts_[i].y, c2 = p.y < pts_[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - round_;
    }

private:
    std::vector<Vec2> pts_;
    float round_;
};

class PolylineShape : public Shape {
public:
    PolylineShape(std::vector<Vec2> pts, float width, bool closed)
        : pts_(std::move(pts)), half_(width * 0.5f), closed_(closed) {
        bounds = BoundsOf(pts_, half_);
    }
    float Distance(Vec2 p) const override {
        // This has to come first: with no points, n - 1 below would wrap round to a huge unsigned
        // number.
        if (pts_.empty()) return 1e9f;
        // Starting from the first point lets a lone point draw as a round dot, since an open line
        // of one point has no segments.
        float best = Len(Sub(p, pts_[0]));
        size_t n = pts_.size();
        size_t segs = closed_ ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            Vec2 a = pts_[i], b = pts_[(i + 1) % n];
            Vec2 ab = Sub(b, a), ap = Sub(p, a);
            float t = Clamp01(Dot(ap, ab) / std::max(Dot(ab, ab), 1e-9f));
            best = std::min(best, Len({ap.x - ab.x * t, ap.y - ab.y * t}));
        }
        return best - half_;
    }

private:
    std::vector<Vec2> pts_;
    float half_;
    bool closed_;
};

class RotatedShape : public Shape {
public:
    RotatedShape(std::unique_ptr<Shape> s, float degrees, Vec2 origin)
        : s_(std::move(s)), o_(origin) {
        float a = degrees * kPi / 180.f;
        c_ = std::cos(a);
        s0_ = std::sin(a);
        const RectF& b = s_->bounds;
        std::vector<Vec2> corners{{b.x, b.y}, {b.x + b.w, b.y}, {b.x, b.y + b.h}, {b.x + b.w, b.y + b.h}};
        for (Vec2& p : corners) p = Forward(p);
        bounds = BoundsOf(corners, 1.f);
    }
    float Distance(Vec2 p) const override {
        // Back into the unrotated frame.
        float dx = p.x - o_.x, dy = p.y - o_.y;
        // This is the inverse of Forward. A rotation keeps lengths, so the inner distance is still
        // in canvas pixels.
        return s_->Distance({o_.x + dx * c_ + dy * s0_, o_.y - dx * s0_ + dy * c_});
    }

private:
    Vec2 Forward(Vec2 p) const {
        float dx = p.x - o_.x, dy = p.y - o_.y;
        return {o_.x + dx * c_ - dy * s0_, o_.y + dx * s0_ + dy * c_};
    }
    std::unique_ptr<Shape> s_;
    Vec2 o_;
    float c_, s0_;
};

// One box pass along rows (horizontal) or columns, radius r, inside `b`.
void BoxPass(std::vector<float>& v, int w, int h, int r, bool horizontal, const Box& b) {
    if (r <= 0) return;
    // The row or column is copied first because v is overwritten in place, and the sliding window
    // still needs the old values behind it.
    std::vector<float> line;
    int outer0 = horizontal ? b.y0 : b.x0, outer1 = horizontal ? b.y1 : b.x1;
    int len = horizontal ? w : h;
    line.resize(size_t(len));
    float norm = 1.f / float(2 * r + 1);
    for (int o = outer0; o < outer1; ++o) {
        auto idx = [&](int i) { return horizontal ? size_t(o) * size_t(w) + size_t(i) : size_t(i) * size_t(w) + size_t(o); };
        for (int i = 0; i < len; ++i) line[size_t(i)] = v[idx(i)];
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < len) ? line[size_t(i)] : 0.f;
        for (int i = 0; i < len; ++i) {
            v[idx(i)] = sum * norm;
            int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[size_t(out)];
            if (in < len) sum += line[size_t(in)];
        }
    }
}

}  // namespace

Box Box::Union(const Box& o) const {
    // An empty box must not take part: joining {0, 0, 0, 0} with {10, 10, 20, 20} by min and max
    // would stretch the result to the top left corner.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Box Box::Clamp(int w, int h) const {
    return {std::clamp(x0, 0, w), std::clamp(y0, 0, h), std::clamp(x1, 0, w), std::clamp(y1, 0, h)};
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4, 0.f) {}

// Takes a straight colour and premultiplies it here. Half-covered white over opaque black gives
// 0.5 in each colour channel and an alpha of 0.5 + 1 * 0.5 = 1. x and y are not checked, so the
// caller has to clamp them.
void Canvas::Over(int x, int y, const Rgba& c, float k) {
    float a = Clamp01(c.a * k);
    float* d = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    float inv = 1.f - a;
    d[0] = c.r * a + d[0] * inv;
    d[1] = c.g * a + d[1] * inv;
    d[2] = c.b * a + d[2] * inv;
    d[3] = a + d[3] * inv;
}

void Canvas::Erase(const Mask& coverage, float opacity) {
    Box b = coverage.box.Clamp(w_, h_);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            float keep = 1.f - Clamp01(coverage.at(x, y) * opacity);
            float* d = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
            // All four channels shrink together, because colour is stored multiplied by alpha;
            // scaling alpha alone would brighten what remains.
            for (int i = 0; i < 4; ++i) d[i] *= keep;
        }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(size_t(w_) * size_t(h_) * 4);
    for (size_t i = 0; i < size_t(w_) * size_t(h_); ++i) {
        const float* s = &px_[i * 4];
        float a = Clamp01(s[3]);
        uint8_t* d = &out[i * 4];
        if (a <= 0.f) {
            d[0] = d[1] = d[2] = d[3] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(Clamp01(s[c] / a) * 255.f));
        d[3] = uint8_t(std::lround(a * 255.f));
    }
    return out;
}

void Canvas::Blit(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.h_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            const float* s = &src.px_[(size_t(y) * size_t(src.w_) + size_t(x)) * 4];
            float* d = &px_[(size_t(ty) * size_t(w_) + size_t(tx)) * 4];
            std::copy(s, s + 4, d);
        }
    }
}

void Canvas::DrawScaled(const Canvas& src, int dx, int dy, int scale) {
    for (int y = 0; y < src.h_ * scale; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < src.w_ * scale; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            // Integer division repeats each source pixel: at scale 3, target columns 0 to 2 read
            // source column 0.
            const float* s = &src.px_[(size_t(y / scale) * size_t(src.w_) + size_t(x / scale)) * 4];
            float* d = &px_[(size_t(ty) * size_t(w_) + size_t(tx)) * 4];
            float inv = 1.f - s[3];
            for (int i = 0; i < 4; ++i) d[i] = s[i] + d[i] * inv;
        }
    }
}

std::unique_ptr<Shape> MakeRoundRect(RectF r, float radius) { return std::make_unique<RoundRectShape>(r, radius); }
std::unique_ptr<Shape> MakeEllipse(RectF r) { return std::make_unique<EllipseShape>(r); }
std::unique_ptr<Shape> MakePolygon(std::vector<Vec2> pts, float round) {
    return std::make_unique<PolygonShape>(std::move(pts), round);
}
std::unique_ptr<Shape> MakePolyline(std::vector<Vec2> pts, float width, bool closed) {
    return std::make_unique<PolylineShape>(std::move(pts), width, closed);
}
std::unique_ptr<Shape> Rotate(std::unique_ptr<Shape> s, float degrees, Vec2 origin) {
    if (std::fabs(degrees) < 1e-4f) return s;
    return std::make_unique<RotatedShape>(std::move(s), degrees, origin);
}

std::vector<Vec2> StarPoints(int count, float inner) {
    count = std::max(count, 3);
    std::vector<Vec2> pts;
    for (int i = 0; i < count * 2; ++i) {
        float r = (i % 2 == 0) ? 1.f : inner;
        float a = -kPi / 2 + float(i) * kPi / float(count);
        pts.push_back({0.5f + 0.5f * r * std::cos(a), 0.5f + 0.5f * r * std::sin(a)});
    }
    return pts;
}

// Corners lie on a circle, so they need not touch all sides of the unit square: a triangle reaches
// only from y = 0 to y = 0.75. FitToRect stretches that to the target when keepBox is false.
std::vector<Vec2> NgonPoints(int sides) {
    sides = std::max(sides, 3);
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        float a = -kPi / 2 + float(i) * 2 * kPi / float(sides);
        pts.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    return pts;
}

// The points are in the curve's own units, with x from -16 to 16, so they need FitToRect with
// keepBox false. y is negated so that the tip points down the screen.
std::vector<Vec2> HeartPoints() {
    std::vector<Vec2> pts;
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        float t = float(i) * 2 * kPi / float(n);
        float s = std::sin(t);
        float x = 16 * s * s * s;
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({x, -y});
    }
    return pts;
}

std::vector<Vec2> FitToRect(const std::vector<Vec2>& unit, RectF r, bool keepBox) {
    // keepBox: the points are already in 0..1 of the rectangle (hand-written polygons).
    RectF b = keepBox ? RectF{0, 0, 1, 1} : BoundsOf(unit, 0);
    float sx = b.w > 0 ? r.w / b.w : 0, sy = b.h > 0 ? r.h / b.h : 0;
    std::vector<Vec2> out;
    out.reserve(unit.size());
    for (const Vec2& p : unit) out.push_back({r.x + (p.x - b.x) * sx, r.y + (p.y - b.y) * sy});
    return out;
}

// Merges into the masks given, either of which may be null. When both are present they must have
// the same size, since the loop limits come from one of them.
void Rasterise(const Shape& s, Mask* fill, Mask* stroke, float strokeWidth, float strokeOffset) {
    const Mask* any = fill ? fill : stroke;
    if (!any) return;
    int w = any->w, h = any->h;
    // Only the part of the band beyond the edge widens the area: width 4 at offset 0.5 puts 2
    // pixels outside and 2 inside.
    float outside = stroke ? strokeWidth * strokeOffset : 0.f;
    const RectF& r = s.bounds;
    Box b{int(std::floor(r.x - outside)) - 2, int(std::floor(r.y - outside)) - 2,
          int(std::ceil(r.x + r.w + outside)) + 2, int(std::ceil(r.y + r.h + outside)) + 2};
    b = b.Clamp(w, h);
    if (fill) fill->box = fill->box.Union(b);
    if (stroke) stroke->box = stroke->box.Union(b);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            float d = s.Distance({float(x) + 0.5f, float(y) + 0.5f});
            // Coverage falls from 1 to 0 over the pixel the edge crosses, with 0.5 right on it.
            // max() lets several shapes share a mask without overlaps adding up.
            if (fill) fill->at(x, y) = std::max(fill->at(x, y), Clamp01(0.5f - d));
            if (stroke) {
                // Band between `outside` pixels outside the edge and strokeWidth - outside inside.
                float outer = Clamp01(0.5f - (d - outside));
                float inner = Clamp01(0.5f - (d - outside + strokeWidth));
                stroke->at(x, y) = std::max(stroke->at(x, y), outer - inner);
            }
        }
}

Mask BlurShift(const Mask& m, float radius, int dx, int dy) {
    Mask out(m.w, m.h);
    // A radius of 5 gives r = 3, while one under about 0.85 gives 0 and the mask is only shifted.
    int r = int(std::lround(radius / 1.7f));  // three passes of r spread about 1.7 r
    Box src = m.box.Clamp(m.w, m.h);
    if (src.empty()) return out;
    for (int y = src.y0; y < src.y1; ++y)
        for (int x = src.x0; x < src.x1; ++x) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= m.w || ty >= m.h) continue;
            out.at(tx, ty) = m.at(x, y);
        }
    Box b{src.x0 + dx, src.y0 + dy, src.x1 + dx, src.y1 + dy};
    // Each pass spreads coverage by r, so three need 3r, plus one spare pixel.
    b = b.Grow(3 * r + 1).Clamp(m.w, m.h);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(out.v, m.w, m.h, r, true, b);
        BoxPass(out.v, m.w, m.h, r, false, b);
    }
    out.box = b;
    return out;
}

}  // namespace artgen
