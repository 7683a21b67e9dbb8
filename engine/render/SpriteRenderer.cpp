/*
 * Draws a sprite as one quad, or as up to nine when it is sliced. BuildQuads lays the quads out in
 * local units and pairs each with its texture pixels; bounds and Render both start from it. Render
 * then flips, projects and culls the corners and issues one textured draw per quad. When
 * frameMask_ is positive, a cached mask material replaces the sprite's own.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldMatrices.h"

#include <algorithm>
#include <map>

namespace engine {

LUMORA_REGISTER_AS(engine::SpriteRenderer, "SpriteRenderer");

namespace {
// The clip of a masked sprite: one board-mask material per stencil, its tint taken from the
// sprite's own material each draw.
const Material* MaskMaterial(int ref, const Material* own) {
    // Shared by sprites with the same ref: each call overwrites the tint, so the returned pointer
    // carries this sprite's colour only until the next call for that ref.
    static std::map<int, std::shared_ptr<Material>> cache;
    auto& m = cache[ref];
    if (!m) {
        m = Material::Create("Custom/BoardMask");
        m->SetInt("_StencilRef", ref);
    }
    m->SetColor(own ? own->color() : Color::white());
    return m.get();
}
}  // namespace

int SpriteRenderer::BuildQuads(Quad out[9]) const {
    const Sprite& s = *sprite;
    // Keeps the divisions below finite when pixelsPerUnit is zero or negative.
    float ppu = std::max(s.pixelsPerUnit, 1e-6f);
    const Rect& r = s.rect;
    if (drawMode == SpriteDrawMode::Simple) {
        out[0] = {s.boundsMin(), s.boundsMax(), r};
        return 1;
    }
    Vector2 sz = glm::abs(size);
    Vector2 mn = -Vector2(s.pivot.x * sz.x, s.pivot.y * sz.y);
    Vector2 mx = mn + sz;
    float l = s.border.x / ppu, b = s.border.y / ppu, rt = s.border.z / ppu, t = s.border.w / ppu;
    // Borders wider than the size shrink together, as a 9-slice does.
    if (l + rt > sz.x && l + rt > 0) {
        // With l 0.3, rt 0.1 and a width of 0.2, k is 0.5: the borders become 0.15 and 0.05, and
        // the empty middle column is skipped below.
        float k = sz.x / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > sz.y && b + t > 0) {
        float k = sz.y / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {mn.x, mn.x + l, mx.x - rt, mx.x};
    float ys[4] = {mn.y, mn.y + b, mx.y - t, mx.y};  // bottom to top
    float sx[4] = {r.x, r.x + s.border.x, r.xMax() - s.border.z, r.xMax()};
    // Texture rows run top-down: the bottom slice is at the end of the rect.
    float sy[4] = {r.yMax(), r.yMax() - s.border.y, r.y + s.border.w, r.y};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 1e-6f || ys[row + 1] - ys[row] <= 1e-6f) continue;
            // Borders that meet or overlap inside the rect leave the middle without pixels.
            if (sx[col + 1] - sx[col] <= 0 || sy[row] - sy[row + 1] <= 0) continue;
            // For a rect at y 10 of height 50 with a bottom border of 8, row 0 takes 8 pixel rows
            // from y 52.
            out[n++] = {Vector2(xs[col], ys[row]), Vector2(xs[col + 1], ys[row + 1]),
                        Rect(sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1])};
        }
    return n;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    Quad q[9];
    int n = BuildQuads(q);
    Matrix4x4 m = transform()->localToWorldMatrix();
    Bounds b;
    bool first = true;
    // All four corners count, since a rotated quad can have its extreme at any of them; first
    // keeps the origin out of the box.
    for (int i = 0; i < n; ++i)
        for (Vector2 c : {q[i].min, q[i].max, Vector2(q[i].min.x, q[i].max.y), Vector2(q[i].max.x, q[i].min.y)}) {
            Vector3 w = Vector3(m * Vector4(c, 0, 1));
            if (first) b = Bounds(w, Vector3(0));
            else b.Encapsulate(w);
            first = false;
        }
    return b;
}

void SpriteRenderer::Render(const CameraView& view) {
    if (!sprite || !sprite->texture) return;
    Quad q[9];
    int n = BuildQuads(q);
    if (n == 0) return;
    Matrix4x4 mvp = view.worldToClip * WorldMatrices::Of(transform());
    // Negating local coordinates mirrors the quad about the pivot while its source pixels stay
    // put, which mirrors the picture.
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    Vector2 corners[9][4];
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        Vector2 local[4] = {{q[i].min.x, q[i].max.y}, {q[i].max.x, q[i].max.y}, {q[i].max.x, q[i].min.y}, {q[i].min.x, q[i].min.y}};
        for (int k = 0; k < 4; ++k) {
            // One corner that does not project drops the whole sprite.
            if (!view.Project(mvp, Vector3(local[k].x * fx, local[k].y * fy, 0), corners[i][k])) return;
            x0 = std::min(x0, corners[i][k].x);
            y0 = std::min(y0, corners[i][k].y);
            x1 = std::max(x1, corners[i][k].x);
            y1 = std::max(y1, corners[i][k].y);
        }
    }
    // Culls by the screen box around the quads together, before the sprite is marked visible.
    if (!Rect(x0, y0, x1 - x0, y1 - y0).Overlaps(view.viewport)) return;
    MarkVisible();
    const Material* mat = sharedMaterial().get();
    if (frameMask_ > 0) mat = MaskMaterial(frameMask_, mat);
    Graphics::SetLabel(gameObject()->name);
    for (int i = 0; i < n; ++i) Graphics::DrawTexture(sprite->texture.get(), q[i].src, corners[i], color, mat);
}

}  // namespace engine
