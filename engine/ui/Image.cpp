/*
 * Draws a sprite, or a plain white texture without one, into the object's rectangle and reports
 * the sizes layout asks for. Draw settles colour, rectangle, matrix and scale, then picks a path
 * by type: simple and straight fills end in DrawQuad, sliced and tiled images gather quads in a
 * QuadBatch, and radial fills turn a polygon on the unit square into a triangle fan. Local y runs
 * up while texture rows run down, so the paths that cut the sprite flip v.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from c (inside or on the unit square) at angle deg leaves the square.
Vector2 BoundaryHit(Vector2 c, float deg) {
    float a = deg * kPi / 180.0f;
    Vector2 d(std::cos(a), std::sin(a));
    // The cosine of 90 degrees comes out as a tiny non-zero number; zeroing it keeps that side out
    // of the search below.
    if (std::abs(d.x) < 1e-6f) d.x = 0;
    if (std::abs(d.y) < 1e-6f) d.y = 0;
    float s = 1e9f;
    // Each side the ray heads for gives a distance, and the nearest one wins: from the middle at 0
    // degrees it is 0.5, which ends at (1, 0.5).
    if (d.x > 0) s = std::min(s, (1 - c.x) / d.x);
    if (d.x < 0) s = std::min(s, -c.x / d.x);
    if (d.y > 0) s = std::min(s, (1 - c.y) / d.y);
    if (d.y < 0) s = std::min(s, -c.y / d.y);
    if (s > 1e8f) s = 0;
    Vector2 p = c + d * s;
    return glm::clamp(p, Vector2(0, 0), Vector2(1, 1));
}

// fmod keeps the sign of its input, so -90 needs the extra turn to become 270.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

struct UVRect {
    float u0, v0, u1, v1;  // v from the top
};

UVRect SpriteUV(const Sprite* s, const Texture* t) {
    // Falls back to the whole texture, and keeps an empty texture out of the divisions below.
    if (!s || !t || t->width() <= 0 || t->height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return {s->rect.x / w, s->rect.y / h, s->rect.xMax() / w, s->rect.yMax() / h};
}

}  // namespace

namespace ui {
// Returns the filled part as a fan outline on the unit square, y up: the centre, the start point
// on the border, the corners passed on the way, then the end point. Radial90 at origin 0,
// clockwise with amount 0.5, starts at 90 degrees and sweeps 45, giving (0,0), (0,1), (1,1). The
// result is empty when the amount is 0.
std::vector<Vector2> RadialFillPolygon(Image::FillMethod method, int origin, bool clockwise, float amount) {
    amount = math::Clamp01(amount);
    Vector2 center(0.5f, 0.5f);
    float sweep = 360, lo = 0, start = 0;
    switch (method) {
        case Image::FillMethod::Radial90: {
            // The centre is a corner of the square, and the matching entry in los is the lowest
            // angle of the quarter turn that covers the square from there: (1,1) looks from 180 to
            // 270 degrees.
            static const Vector2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float los[4] = {0, -90, 180, 90};
            int o = std::clamp(origin, 0, 3);
            center = centers[o];
            sweep = 90;
            lo = los[o];
            // A clockwise fill begins at the high end of the range and runs down.
            start = clockwise ? lo + sweep : lo;
            break;
        }
        case Image::FillMethod::Radial180: {
            // Here the centre is the middle of a side, so a half turn covers the square.
            static const Vector2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float los[4] = {0, -90, 180, 90};
            int o = std::clamp(origin, 0, 3);
            center = centers[o];
            sweep = 180;
            lo = los[o];
            start = clockwise ? lo + sweep : lo;
            break;
        }
        // The centre stays in the middle with a full turn, so the start angle is the same for both
        // directions.
        default: {
            static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            start = starts[std::clamp(origin, 0, 3)];
            break;
        }
    }
    float dir = clockwise ? -1.0f : 1.0f;
    float total = sweep * amount;
    std::vector<Vector2> poly;
    if (total <= 0) return poly;
    poly.push_back(center);
    poly.push_back(BoundaryHit(center, start));
    struct Corner {
        float t;
        Vector2 p;
    };
    std::vector<Corner> corners;
    for (Vector2 k : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 d = k - center;
        // With Radial90 one corner is the centre itself and has no direction.
        if (glm::length(d) < 1e-5f) continue;
        float ang = std::atan2(d.y, d.x) * 180.0f / kPi;
        // Degrees travelled from the start in the fill direction, so the same test and sort serve
        // both directions.
        float t = Wrap360((ang - start) * dir);
        // Corners at the very start or end are left out, because the border points added there
        // already cover them; a repeat would make an empty triangle.
        if (t > 1e-3f && t < total - 1e-3f) corners.push_back({t, k});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.t < b.t; });
    for (auto& c : corners) poly.push_back(c.p);
    poly.push_back(BoundaryHit(center, start + dir * total));
    return poly;
}
}  // namespace ui

std::shared_ptr<Texture> Image::mainTexture() const {
    auto& s = activeSprite();
    return s && s->texture ? s->texture : Texture::whiteTexture();
}

// The border holds left, bottom, right and top in x, y, z and w.
bool Image::hasBorder() const {
    auto& s = activeSprite();
    return s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
}

// Gives sprite pixels per canvas unit: 200 over a reference of 100 is 2, so a 64 pixel sprite is
// 32 units wide. The lower limit keeps callers from dividing by zero.
float Image::PixelsPerUnit(float referencePixelsPerUnit) const {
    float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit : 100.0f;
    float ref = referencePixelsPerUnit > 0 ? referencePixelsPerUnit : 100.0f;
    return std::max(spritePpu / ref, 1e-4f);
}

// Measures against the nearest canvas, while Draw uses the root in its context.
float Image::pixelsPerUnit() const {
    Canvas* c = canvas();
    return PixelsPerUnit(c ? c->referencePixelsPerUnit : 100.0f);
}

float Image::preferredWidth() const {
    auto& s = activeSprite();
    if (!s) return 0;
    float ppu = pixelsPerUnit();
    // Sliced and tiled images can fill any size in between, so they ask only for their borders: 10
    // + 10 pixels at 2 per unit give 10.
    if (type == Type::Sliced || type == Type::Tiled) return (s->border.x + s->border.z) / ppu;
    return s->rect.width / ppu;
}

float Image::preferredHeight() const {
    auto& s = activeSprite();
    if (!s) return 0;
    float ppu = pixelsPerUnit();
    if (type == Type::Sliced || type == Type::Tiled) return (s->border.y + s->border.w) / ppu;
    return s->rect.height / ppu;
}

// The sprite counts by address, so assigning another sprite changes the key even when the sizes
// match.
std::size_t Image::layoutKey() const {
    return (LayoutKeyFold() << activeSprite().get() << type << preserveAspect << pixelsPerUnitMultiplier).value;
}

void Image::SetNativeSize() {
    auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // Bringing the anchors together makes the size delta the full size, whatever the parent
    // measures.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(s->rect.width / ppu, s->rect.height / ppu));
}

void Image::Draw(const UIDrawContext& ctx) {
    if (missingSprite()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = FinalColor(ctx);
    if (c.a <= 0) return;
    Rect r = rt->rect();
    // DrawSimple divides by the height, so empty rectangles must stop here.
    if (r.width <= 0 || r.height <= 0) return;
    Matrix4x4 m = rt->localToWorldMatrix();
    // The multiplier reaches only the sliced and tiled paths: a larger one gives thinner borders
    // and smaller tiles.
    float ppu = PixelsPerUnit(ctx.root ? ctx.root->referencePixelsPerUnit : 100.0f) * std::max(pixelsPerUnitMultiplier, 1e-4f);
    switch (type) {
        case Type::Simple: DrawSimple(ctx, m, r, c); break;
        case Type::Sliced:
            // hasBorder is false without a sprite, so DrawSliced can use the sprite without
            // testing it.
            if (hasBorder()) DrawSliced(ctx, m, r, c, ppu);
            else DrawSimple(ctx, m, r, c);
            break;
        case Type::Tiled:
            // DrawTiled reads the sprite's size directly, so an image without one takes the simple
            // path.
            if (activeSprite()) DrawTiled(ctx, m, r, c, ppu);
            else DrawSimple(ctx, m, r, c);
            break;
        case Type::Filled: DrawFilled(ctx, m, r, c); break;
    }
}

void Image::DrawSimple(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c) {
    auto& s = activeSprite();
    auto tex = mainTexture();
    Rect src = s ? s->rect : Rect();
    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0) {
        float spriteRatio = s->rect.width / s->rect.height;
        float rectRatio = r.width / r.height;
        Vector2 pv = rectTransform()->pivot();
        // The side that fits first keeps its length and the pivot shares out the rest: a 2:1
        // sprite in a 100 x 100 rectangle becomes 50 high and, with pivot y 0.5, moves up by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    DrawQuad(ctx, m, tex.get(), src, r, c);
}

void Image::DrawFilled(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c) {
    float f = math::Clamp01(fillAmount);
    if (f <= 0) return;
    if (f >= 1) {
        DrawSimple(ctx, m, r, c);
        return;
    }
    auto& s = activeSprite();
    auto tex = mainTexture();
    bool whole = !s;  // the white texture: the source needs no cutting
    Rect src = s ? s->rect : Rect();
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        // Rectangle and source both skip the unfilled part: at 0.25 a rectangle 100 wide starts 75
        // further right and is 25 wide. The shift uses the full source width, so it comes before
        // the width is cut.
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            r.x += r.width - w;
            if (!whole) src.x += src.width * (1 - f);
        }
        r.width = w;
        if (!whole) src.width *= f;
        DrawQuad(ctx, m, tex.get(), src, r, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f;
        // The source already begins at its top row, so a fill from the top moves only the
        // rectangle; a fill from the bottom has to skip the upper rows instead.
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
            r.y += r.height - h;
        } else if (!whole) {
            src.y += src.height * (1 - f);  // texture rows run downwards
        }
        r.height = h;
        if (!whole) src.height *= f;
        DrawQuad(ctx, m, tex.get(), src, r, c);
        return;
    }
    DrawRadial(ctx, m, r, c, f);
}

void Image::DrawRadial(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c, float fill) {
    auto poly = ui::RadialFillPolygon(fillMethod, fillOrigin, fillClockwise, fill);
    // Fewer than three points make no triangle, which covers the empty outline of a zero fill.
    if (poly.size() < 3) return;
    auto tex = mainTexture();
    UVRect uv = SpriteUV(activeSprite().get(), tex.get());
    std::vector<Vertex2D> verts;
    verts.reserve(poly.size());
    for (Vector2 p : poly) {
        Vertex2D v;
        // The offset goes in before the matrix, in local units, as DrawQuad does it.
        Vector3 local(r.x + p.x * r.width + ctx.effectOffset.x, r.y + p.y * r.height + ctx.effectOffset.y, 0);
        v.position = ctx.ToTarget(Vector3(m * Vector4(local, 1)));
        v.color = c;
        // p.y 0 is the bottom of the rectangle and takes v1, the lowest row of the sprite.
        v.uv = Vector2(uv.u0 + p.x * (uv.u1 - uv.u0), uv.v1 - p.y * (uv.v1 - uv.v0));
        verts.push_back(v);
    }
    std::vector<int> idx;
    // The triangles share vertex 0, the centre: 5 vertices give (0,1,2), (0,2,3) and (0,3,4).
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    Graphics::DrawGeometry(tex.get(), verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()), drawMaterial());
}

namespace {
// Quads of one texture. Upright quads go out one by one as texture draws (the renderer's
// fast path); anything rotated goes out as one geometry call.
struct QuadBatch {
    struct Quad {
        // Ordered top left, top right, bottom right, bottom left; Upright and the UV order in Draw
        // rely on it.
        Vector2 corners[4];
        UVRect uv;
    };
    std::vector<Quad> quads;
    Color color;
    void Add(const UIDrawContext& ctx, const Matrix4x4& m, Rect local, UVRect uv, Color c) {
        // Slices of a missing border have no width or height and drop out here.
        if (local.width <= 0 || local.height <= 0) return;
        local.x += ctx.effectOffset.x;
        local.y += ctx.effectOffset.y;
        const Vector3 p[4] = {{local.x, local.yMax(), 0}, {local.xMax(), local.yMax(), 0}, {local.xMax(), local.y, 0},
                              {local.x, local.y, 0}};
        Quad q;
        for (int i = 0; i < 4; ++i) q.corners[i] = ctx.ToTarget(Vector3(m * Vector4(p[i], 1)));
        q.uv = uv;
        quads.push_back(q);
        // The batch has a single colour, so the last one added applies to its quads.
        color = c;
    }
    // Opposite corners must line up within a thousandth of a pixel, which allows for rounding in
    // the matrix.
    static bool Upright(const Quad& q) {
        const float e = 1e-3f;
        return std::abs(q.corners[0].y - q.corners[1].y) < e && std::abs(q.corners[2].y - q.corners[3].y) < e &&
               std::abs(q.corners[0].x - q.corners[3].x) < e && std::abs(q.corners[1].x - q.corners[2].x) < e;
    }
    void Draw(const Texture* tex, const Material* mat) {
        if (quads.empty() || !tex) return;
        // One tilted quad sends the whole batch down the geometry path.
        bool upright = std::all_of(quads.begin(), quads.end(), Upright);
        if (upright) {
            float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
            for (auto& q : quads) {
                // Texture draws take their source in pixels, so the UV fractions are scaled back
                // up.
                Rect src(q.uv.u0 * w, q.uv.v0 * h, (q.uv.u1 - q.uv.u0) * w, (q.uv.v1 - q.uv.v0) * h);
                // Borders that use up the whole sprite leave a middle slice with no source pixels.
                if (src.width <= 0 || src.height <= 0) continue;
                Graphics::DrawTexture(tex, src, q.corners, color, mat);
            }
            return;
        }
        std::vector<Vertex2D> verts;
        std::vector<int> idx;
        for (auto& q : quads) {
            // Indices count from the quad's first vertex: the second quad starts at 4 and uses 4,
            // 5, 6, 4, 6, 7.
            int base = static_cast<int>(verts.size());
            const Vector2 t[4] = {{q.uv.u0, q.uv.v0}, {q.uv.u1, q.uv.v0}, {q.uv.u1, q.uv.v1}, {q.uv.u0, q.uv.v1}};
            for (int i = 0; i < 4; ++i) {
                Vertex2D v;
                v.position = q.corners[i];
                v.color = color;
                v.uv = t[i];
                verts.push_back(v);
            }
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
        Graphics::DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()),
                               mat);
    }
};
}  // namespace

// Cuts sprite and rectangle into three by three parts. Corners keep their size unless space runs
// out, side parts stretch along one axis and the centre along both.
void Image::DrawSliced(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c, float ppu) {
    auto& s = activeSprite();
    auto tex = mainTexture();
    if (!tex) return;
    float tw = static_cast<float>(std::max(tex->width(), 1)), th = static_cast<float>(std::max(tex->height(), 1));
    // Borders in canvas units, shrunk together when the rectangle is smaller than them.
    float l = s->border.x / ppu, b = s->border.y / ppu, rr = s->border.z / ppu, t = s->border.w / ppu;
    // Both borders shrink by the same factor, so they meet without overlapping: 30 and 10 in a
    // width of 20 become 15 and 5.
    if (l + rr > r.width && l + rr > 0) {
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const Rect& sr = s->rect;
    // The source cuts use the borders in texture pixels, so a shrunk border still shows its whole
    // strip, only smaller.
    float ux[4] = {sr.x, sr.x + s->border.x, sr.xMax() - s->border.z, sr.xMax()};
    float vy[4] = {sr.yMax(), sr.yMax() - s->border.y, sr.y + s->border.w, sr.y};  // bottom to top, in rows
    float lx[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    float ly[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    QuadBatch batch;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect local(lx[i], ly[j], lx[i + 1] - lx[i], ly[j + 1] - ly[j]);
            // vy goes from the bottom row upwards, so j + 1 is the upper edge and supplies v0.
            UVRect uv{ux[i] / tw, vy[j + 1] / th, ux[i + 1] / tw, vy[j] / th};
            batch.Add(ctx, m, local, uv, c);
        }
    batch.Draw(tex.get(), drawMaterial());
}

void Image::DrawTiled(const UIDrawContext& ctx, const Matrix4x4& m, Rect r, Color c, float ppu) {
    auto& s = activeSprite();
    auto tex = mainTexture();
    if (!tex) return;
    float tileW = s->rect.width / ppu, tileH = s->rect.height / ppu;
    if (tileW <= 0 || tileH <= 0) return;
    // Rounding up leaves room for a partial last tile: width 250 with tiles of 100 gives 3.
    int nx = static_cast<int>(std::ceil(r.width / tileW)), ny = static_cast<int>(std::ceil(r.height / tileH));
    // The product is taken in 64 bits, since two large counts could overflow an int.
    if (static_cast<long long>(nx) * ny > 4096) {  // a runaway size: draw it stretched
        DrawSimple(ctx, m, r, c);
        return;
    }
    UVRect full = SpriteUV(s.get(), tex.get());
    QuadBatch batch;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x = r.x + i * tileW, y = r.y + j * tileH;
            // The last column and row are cut at the edge of the rectangle: the third tile above
            // is 50 wide.
            float w = std::min(tileW, r.xMax() - x), h = std::min(tileH, r.yMax() - y);
            float fw = w / tileW, fh = h / tileH;
            // Tiling starts at the bottom left, so a cut tile keeps the left and lower part of the
            // sprite. At half height v0 moves halfway down towards v1.
            UVRect uv{full.u0, full.v1 - (full.v1 - full.v0) * fh, full.u0 + (full.u1 - full.u0) * fw, full.v1};
            batch.Add(ctx, m, Rect(x, y, w, h), uv, c);
        }
    batch.Draw(tex.get(), drawMaterial());
}

LUMORA_REGISTER_AS(engine::Image, "Image");

}  // namespace engine
