/*
 * Draws textures, triangles, fills and lines onto a stack of targets, each with its own clip
 * stack, and counts and optionally records the draws even when no frame is being drawn. A draw is
 * recorded first, then fetches the renderer, settling pending work that must come before it, and
 * then runs once per region left by the clip and the material's stencil or spotlight mask. Pixels
 * go through SDL or, when headless, largely straight into memory. BeginFrame resets the shared
 * state, and RunPasses runs the registered passes in order and repairs what they leave behind.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftBatch.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

// RunPasses calls draw in ascending order value; id is what AddPass returns and RemovePass takes.
struct Pass {
    int id;
    int order;
    std::string name;
    std::function<void()> draw;
};

// One entry of the target stack. Clips belong to the entry, so a pushed target starts unclipped
// and popping it brings the old clips back.
struct TargetLevel {
    RenderTexture* texture = nullptr;  // null: the screen
    bool usable = true;                // false when the target could not be made
    SDL_Surface* soft = nullptr;       // headless: the render texture's pixels, drawn in software
    std::vector<Rect> clips;           // effective (intersected) clips, innermost last
};

// Mask rectangles of one stencil reference. merged is false while rectangles have been added since
// MergeStencil last ran.
struct StencilSet {
    std::vector<Rect> rects;
    bool merged = true;
};

struct GraphicsState {
    bool recording = false;
    std::vector<DrawRecord> records;
    int drawCalls = 0;
    std::string label;
    std::string pass;
    // The bottom level stands for the screen and PopRenderTarget keeps it, so Top always has an
    // entry to return.
    std::vector<TargetLevel> targets{TargetLevel{}};
    std::map<int, StencilSet> stencil;
    std::vector<Pass> passes;
    int nextPassId = 1;
    // Software copies kept between BeginSoftBatch and EndSoftBatch (see SoftBatch).
    int batching = 0;
    SoftBatch batch;
};

GraphicsState& G() {
    static GraphicsState g;
    return g;
}

Uint8 ToByte(float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Rectangles that do not meet give a zero width or height rather than a negative one, an empty
// result that ApplyClip then rejects.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Rect BoundsOf(const Vector2* p, int n) {
    if (n <= 0) return {};
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x);
        y1 = std::max(y1, p[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Pixel rect with rounded edges, so that neighbouring clip bands neither overlap nor gap.
SDL_Rect ToPixels(const Rect& r) {
    // Edges are rounded, not sizes: a band from 0.4 to 10.7 covers pixels 0 to 11, and the next
    // one, from 10.7, starts at 11.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

TargetLevel& Top() { return G().targets.back(); }

int CurrentTargetId() {
    auto* t = Top().texture;
    return t ? t->id() : 0;
}

// Applies the clip in force (or `extra` intersected with it); false when nothing can show.
// `applied` receives the clip rect, or null when nothing clips.
// A null renderer (software drawing) only works out the clip.
bool ApplyClip(SDL_Renderer* r, const Rect* extra, std::optional<Rect>* applied = nullptr) {
    auto& clips = Top().clips;
    if (applied) applied->reset();
    // No clip at all counts as success with applied left empty, which the software paths read as
    // the whole surface.
    if (clips.empty() && !extra) {
        if (r) SDL_RenderSetClipRect(r, nullptr);
        return true;
    }
    Rect c;
    if (!clips.empty() && extra) c = Intersect(clips.back(), *extra);
    else c = clips.empty() ? *extra : clips.back();
    SDL_Rect p = ToPixels(c);
    // Tested after rounding, as a clip narrower than a pixel may round to nothing.
    if (p.w <= 0 || p.h <= 0) return false;
    if (r) SDL_RenderSetClipRect(r, &p);
    if (applied) *applied = c;
    return true;
}

// Counts the draw even when recording is off; the details are copied only when it is on. The
// recorded clip is the pushed one, without the regions a mask adds.
void Record(DrawRecord::Kind kind, const Texture* tex, Rect rect, Color tint, const Material* mat) {
    auto& g = G();
    ++g.drawCalls;
    if (!g.recording) return;
    DrawRecord d;
    d.kind = kind;
    if (tex) d.texture = tex->name;
    d.rect = rect;
    d.tint = tint;
    if (mat) d.shader = mat->shader();
    d.label = g.label;
    d.pass = g.pass;
    d.target = CurrentTargetId();
    if (!Top().clips.empty()) d.clip = Top().clips.back();
    g.records.push_back(std::move(d));
}

// Joins touching rectangles so that ForEachRegion draws fewer pieces. Four 10 by 10 cells at (0,
// 0), (10, 0), (0, 10) and (10, 10) first become two rows of 20 by 10, then one square of 20 by
// 20. A rectangle is compared only with the last one put out, which is why each pass sorts first.
void MergeStencil(StencilSet& s) {
    if (s.merged) return;
    s.merged = true;
    auto& v = s.rects;
    auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    // Rows first: cells of one row that touch become one rectangle.
    std::sort(v.begin(), v.end(), [](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::vector<Rect> rows;
    for (auto& r : v) {
        if (!rows.empty()) {
            Rect& l = rows.back();
            if (near(l.y, r.y) && near(l.height, r.height) && r.x <= l.xMax() + 0.01f) {
                // The larger right edge is kept, so a duplicate or a rectangle inside the last one
                // is absorbed without shrinking it.
                l.width = std::max(l.xMax(), r.xMax()) - l.x;
                continue;
            }
        }
        rows.push_back(r);
    }
    // Then equal runs of consecutive rows.
    std::sort(rows.begin(), rows.end(),
              [](const Rect& a, const Rect& b) { return a.x != b.x ? a.x < b.x : a.width != b.width ? a.width < b.width : a.y < b.y; });
    std::vector<Rect> out;
    for (auto& r : rows) {
        if (!out.empty()) {
            Rect& l = out.back();
            if (near(l.x, r.x) && near(l.width, r.width) && r.y <= l.yMax() + 0.01f) {
                l.height = std::max(l.yMax(), r.yMax()) - l.y;
                continue;
            }
        }
        out.push_back(r);
    }
    v = std::move(out);
}

// Runs `draw` once per region the material lets through (the whole draw for plain
// shaders, the stencil rects for the board mask, the frame around the spotlight hole).
template <class Fn>
void ForEachRegion(SDL_Renderer* r, const Material* mat, const Rect& bounds, Fn&& draw) {
    // The callback receives the clip of its region, or nothing when unclipped; a renderer, if
    // given, already has that clip set.
    ShaderKind kind = mat ? mat->shaderKind() : ShaderKind::Default;
    if (kind == ShaderKind::BoardMask) {
        // Looking up an unknown reference creates an empty set, so a masked draw shows nothing
        // until rectangles have been added for it.
        auto& s = G().stencil[mat->GetInt("_StencilRef", 1)];
        MergeStencil(s);
        std::optional<Rect> c;
        for (const Rect& m : s.rects) {
            if (!m.Overlaps(bounds)) continue;
            if (ApplyClip(r, &m, &c)) draw(c);
        }
        // Puts the pushed clip back, since the last mask rectangle may still be set on the
        // renderer.
        ApplyClip(r, nullptr);
        return;
    }
    if (kind == ShaderKind::UISpotMask) {
        Vector4 a = mat->GetVector("_MaskArea");
        // A mask area without positive width and height leaves no hole, and the draw falls through
        // to the plain case at the end.
        if (a.z > 0 && a.w > 0) {
            Vector4 space = mat->HasProperty("_MaskSpace")
                                ? mat->GetVector("_MaskSpace")
                                : Vector4(bounds.center().x, bounds.center().y, 1, 1);
            // space holds the origin in x and y and the scale in z and w. Mask y runs upwards, so
            // it is subtracted. With origin (200, 100), scale 1 and area (-50, 25, 100, 50), the
            // hole spans x 150 to 250 and y 75 to 125.
            float hx0 = space.x + a.x * space.z, hx1 = space.x + (a.x + a.z) * space.z;
            float hy0 = space.y - a.y * space.w, hy1 = space.y - (a.y - a.w) * space.w;
            // A negative scale reverses the edges, and the bands below need them in ascending
            // order.
            if (hx0 > hx1) std::swap(hx0, hx1);
            if (hy0 > hy1) std::swap(hy0, hy1);
            // One pixel of margin keeps the outer edges of the bands outside the bounds after
            // rounding. Clamping the hole to this frame makes bands empty, not negative, when the
            // hole lies partly or wholly outside.
            float bx0 = bounds.x - 1, by0 = bounds.y - 1, bx1 = bounds.xMax() + 1, by1 = bounds.yMax() + 1;
            hy0 = std::clamp(hy0, by0, by1);
            hy1 = std::clamp(hy1, by0, by1);
            hx0 = std::clamp(hx0, bx0, bx1);
            hx1 = std::clamp(hx1, bx0, bx1);
            // Two full-width bands at low and high y and two side pieces between them. They do not
            // overlap, so a translucent draw is not blended twice. Bounds of 0 to 400 by 0 to 200
            // with a hole at 150 to 250 by 75 to 125 give two bands of 402 by 76 and two of 151 by
            // 50.
            Rect bands[4] = {Rect(bx0, by0, bx1 - bx0, hy0 - by0), Rect(bx0, hy1, bx1 - bx0, by1 - hy1),
                             Rect(bx0, hy0, hx0 - bx0, hy1 - hy0), Rect(hx1, hy0, bx1 - hx1, hy1 - hy0)};
            std::optional<Rect> c;
            for (auto& b : bands)
                if (b.width > 0 && b.height > 0 && ApplyClip(r, &b, &c)) draw(c);
            ApplyClip(r, nullptr);
            return;
        }
    }
    std::optional<Rect> c;
    if (ApplyClip(r, nullptr, &c)) draw(c);
}

// Multiplies the tint by the material's colour; CloudAlpha materials also scale the alpha by a
// factor held to 0..1.
Color ShadedTint(Color tint, const Material* mat) {
    if (!mat) return tint;
    tint = tint * mat->color();
    if (mat->shaderKind() == ShaderKind::CloudAlpha) tint.a *= std::clamp(mat->GetFloat("_Aphla", 1.0f), 0.0f, 1.0f);
    return tint;
}

// Headless frames copy sprites straight into pixels in memory: the capture surface for the
// screen, a render texture's own pixels for it.
SDL_Surface* SoftTarget() {
    if (!VideoSystem::headless()) return nullptr;
    if (Top().texture) return Top().soft;
    return VideoSystem::captureSurface();
}

// Headless, a render texture is the target: everything drawn goes to its pixels in software
// (the renderer never draws into it).
SDL_Surface* SoftTexture() { return Top().texture ? Top().soft : nullptr; }

// The pixels a texture is drawn from in software (a render texture's only headless).
const SDL_Surface* SourcePixels(const Texture* t) { return t ? t->surface() : nullptr; }

// The whole of a surface, the clip when nothing else clips.
Rect Whole(const SDL_Surface* s) { return Rect(0, 0, static_cast<float>(s->w), static_cast<float>(s->h)); }

// Tells the render texture drawn in software what a draw may have touched (its bounds in
// the clip), so that its next clear wipes no more than that.
void NoteSoftDraw(Rect bounds, const Rect& clip) {
    RenderTexture* t = Top().texture;
    if (!t) return;
    const Rect r = Intersect(bounds, clip);
    // Infinite or NaN edges cannot be cast to int, so the whole texture counts as drawn.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.xMax()) || !std::isfinite(r.yMax())) {
        t->NoteDrawn(0, 0, t->width(), t->height());
        return;
    }
    // The box grows by a pixel on each side to cover what rounding may touch: 2.3 to 5.2 becomes 1
    // to 7. The clamp keeps the cast to int in range.
    auto lo = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))) - 1; };
    auto hi = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))) + 1; };
    t->NoteDrawn(lo(r.x), lo(r.y), hi(r.xMax()), hi(r.yMax()));
}

// The renderer of a draw (null when nothing is drawn). A draw on the screen first gets the
// frame's clear done, unless it is a clear itself.
// Draws the software copies kept so far: anything else drawn comes after them.
void FlushSoft() {
    if (!G().batch.empty()) G().batch.Flush();
}

// With batched set, the caller has to flush or extend the batch itself, as DrawTexture and
// ClearRect do; otherwise the kept copies are drawn now to preserve the order. A null result means
// that no frame is being drawn or that the target is unusable.
SDL_Renderer* DrawRenderer(bool flushClear = true, bool batched = false) {
    if (!batched) FlushSoft();
    if (!Graphics::active() || !Top().usable) return nullptr;
    if (flushClear && !Top().texture) VideoSystem::FlushPendingClear();
    return VideoSystem::renderer();
}

void SelectTarget(SDL_Renderer* r) {
    RenderTexture* t = Top().texture;
    if (t && Top().soft) return;  // drawn in software; the renderer keeps the screen
    SDL_Texture* tex = t ? t->sdlTexture() : nullptr;
    if (t && !tex) {
        // An unusable level makes DrawRenderer refuse later draws, which would otherwise land on
        // the target that was bound before.
        Top().usable = false;
        return;
    }
    // Fills and lines rely on blending being the standing mode, so it is set with the target. The
    // clip is applied again because the renderer may still hold that of another level.
    SDL_SetRenderTarget(r, tex);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ApplyClip(r, nullptr);
}

}  // namespace

bool Graphics::active() { return VideoSystem::isDrawing() && VideoSystem::renderer() != nullptr; }
bool Graphics::recording() { return G().recording; }
void Graphics::SetRecording(bool on) { G().recording = on; }
// The draw methods return early unless this holds, so recording works even when there is no
// renderer to draw with.
bool Graphics::wanted() { return G().recording || active(); }

const std::vector<DrawRecord>& Graphics::drawCalls() { return G().records; }
int Graphics::drawCallCount() { return G().drawCalls; }
void Graphics::SetLabel(std::string l) { G().label = std::move(l); }
const std::string& Graphics::label() { return G().label; }

void Graphics::DrawTexture(const Texture* texture, Rect src, Rect dst, Color tint, const Material* material) {
    // A negative size in dst reverses the corners, which the other overload reads as a flip: x 100
    // with width -40 gives corners at 100 and 60.
    Vector2 c[4] = {{dst.x, dst.y}, {dst.xMax(), dst.y}, {dst.xMax(), dst.yMax()}, {dst.x, dst.yMax()}};
    DrawTexture(texture, src, c, tint, material);
}

void Graphics::DrawTexture(const Texture* texture, Rect src, const Vector2 corners[4], Color tint,
                           const Material* material) {
    if (!texture || !wanted()) return;
    Rect bounds = BoundsOf(corners, 4);
    // A stencil material draws no pixels: its bounds join the mask for later draws, and the call
    // is neither counted nor recorded.
    if (material && material->shaderKind() == ShaderKind::StencilWrite) {
        AddStencilRect(material->GetInt("_StencilRef", 1), bounds);
        return;
    }
    Record(DrawRecord::Kind::Texture, texture, bounds, tint, material);
    // The batch is left unflushed here because this copy may join it; the software and screen
    // paths below each decide.
    SDL_Renderer* r = DrawRenderer(true, true);
    if (!r) return;
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // An empty source rectangle stands for the whole texture.
    if (src.width <= 0 || src.height <= 0) src = Rect(0, 0, tw, th);
    Color cc = ShadedTint(tint, material);
    if (cc.a <= 0) return;
    const float eps = 0.01f;
    // Quads with level and upright edges can be copied as rectangles; a rotated or skewed one
    // needs the quad or triangle path.
    bool axisAligned = std::abs(corners[0].y - corners[1].y) < eps && std::abs(corners[2].y - corners[3].y) < eps &&
                       std::abs(corners[1].x - corners[2].x) < eps && std::abs(corners[0].x - corners[3].x) < eps;
    if (SDL_Surface* soft = SoftTexture()) {
        const SDL_Surface* pixels = SourcePixels(texture);
        if (!pixels || pixels == soft) return;  // nothing drawn yet, or a texture drawn into itself
        const bool batched = G().batching > 0;
        if (!batched) FlushSoft();
        ForEachRegion(nullptr, material, bounds, [&](const std::optional<Rect>& clip) {
            const Rect c = clip ? *clip : Whole(soft);
            NoteSoftDraw(bounds, c);
            // bounds has lost the corner order, so the flips are read from the corners themselves.
            const bool flipX = corners[0].x > corners[1].x, flipY = corners[0].y > corners[3].y;
            if (axisAligned && batched)
                G().batch.Blit(soft, c, pixels, src, bounds, flipX, flipY, cc, texture->OpaqueRows(),
                               texture->SolidRows());
            else if (axisAligned)
                SoftBlit(soft, c, pixels, src, bounds, flipX, flipY, cc, texture->OpaqueRows(), texture->SolidRows());
            else if (batched)
                G().batch.BlitQuad(soft, c, pixels, src, corners, cc, texture->OpaqueRows(), texture->SolidRows());
            else
                SoftBlitQuad(soft, c, pixels, src, corners, cc, texture->OpaqueRows(), texture->SolidRows());
        });
        return;
    }
    // Only an axis-aligned copy into the capture surface can be kept for later here. Any other
    // draw has to come after the copies already kept, so those are flushed first.
    const bool screenBatched = G().batching > 0 && axisAligned && SoftTarget() && SourcePixels(texture);
    if (!screenBatched) FlushSoft();
    SDL_Texture* t = texture->sdlTexture();
    if (!t) return;
    // The modulation carries the tint for the plain copies below; the geometry paths put the
    // colour into the vertices instead.
    SDL_SetTextureColorMod(t, ToByte(cc.r), ToByte(cc.g), ToByte(cc.b));
    SDL_SetTextureAlphaMod(t, ToByte(cc.a));
    if (axisAligned) {
        int flip = SDL_FLIP_NONE;
        if (corners[0].x > corners[1].x) flip |= SDL_FLIP_HORIZONTAL;
        if (corners[0].y > corners[3].y) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                   static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
        SDL_FRect d{bounds.x, bounds.y, bounds.width, bounds.height};
        if (d.w <= 0 || d.h <= 0) return;
        if (SDL_Surface* soft = SoftTarget(); soft && SourcePixels(texture)) {
            // Straight into the capture surface: queued renderer work goes first.
            SDL_RenderFlush(r);
            ForEachRegion(r, material, bounds, [&](const std::optional<Rect>& clip) {
                if (screenBatched)
                    G().batch.Blit(soft, clip ? *clip : Whole(soft), SourcePixels(texture), src, bounds,
                                   flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL, cc, texture->OpaqueRows(),
                                   texture->SolidRows());
                else
                    SoftBlit(soft, clip ? *clip : Whole(soft), SourcePixels(texture), src, bounds,
                             flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL, cc, texture->OpaqueRows(),
                             texture->SolidRows());
            });
            return;
        }
        ForEachRegion(r, material, bounds, [&](const std::optional<Rect>& clip) {
            // Unclipped (or clipped only outside the quad): a plain copy.
            if (!clip || (clip->x <= bounds.x + 0.5f && clip->y <= bounds.y + 0.5f &&
                          clip->xMax() >= bounds.xMax() - 0.5f && clip->yMax() >= bounds.yMax() - 0.5f)) {
                if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, t, &s, &d);
                else SDL_RenderCopyExF(r, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
                return;
            }
            // Cut by the clip: a clipped scaled copy would round the source to whole texels
            // (and drop thin bands of small textures), so draw the exact part as geometry.
            Rect c = Intersect(bounds, *clip);
            if (c.width <= 0 || c.height <= 0) return;
            // These are the fractions of the quad that survive the clip, later mapped to texture
            // coordinates. Bounds of 100 to 200 cut at 150 give 0.5 to 1, so a source covering all
            // 64 texels is sampled from 0.5 to 1; flipped horizontally, from 0.5 down to 0.
            float fx0 = (c.x - bounds.x) / bounds.width, fx1 = (c.xMax() - bounds.x) / bounds.width;
            float fy0 = (c.y - bounds.y) / bounds.height, fy1 = (c.yMax() - bounds.y) / bounds.height;
            if (flip & SDL_FLIP_HORIZONTAL) std::tie(fx0, fx1) = std::pair(1 - fx0, 1 - fx1);
            if (flip & SDL_FLIP_VERTICAL) std::tie(fy0, fy1) = std::pair(1 - fy0, 1 - fy1);
            float su0 = (src.x + fx0 * src.width) / tw, su1 = (src.x + fx1 * src.width) / tw;
            float sv0 = (src.y + fy0 * src.height) / th, sv1 = (src.y + fy1 * src.height) / th;
            SDL_Color white{255, 255, 255, 255};
            SDL_Vertex v[4] = {{{c.x, c.y}, white, {su0, sv0}},
                               {{c.xMax(), c.y}, white, {su1, sv0}},
                               {{c.xMax(), c.yMax()}, white, {su1, sv1}},
                               {{c.x, c.yMax()}, white, {su0, sv1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_Color col{ToByte(cc.r), ToByte(cc.g), ToByte(cc.b), ToByte(cc.a)};
            for (auto& x : v) x.color = col;
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_RenderGeometry(r, t, v, 4, idx, 6);
            // Restored because a later region of the same draw may take the plain copy, which
            // needs the tint here.
            SDL_SetTextureColorMod(t, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(t, col.a);
        });
        return;
    }
    float u0 = src.x / tw, v0 = src.y / th, u1 = src.xMax() / tw, v1 = src.yMax() / th;
    SDL_Color col{ToByte(cc.r), ToByte(cc.g), ToByte(cc.b), ToByte(cc.a)};
    // Colour comes from the vertices here; undo the texture modulation.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    // The corners run round the quad, so the triangles 0-1-2 and 0-2-3 share its diagonal and
    // cover it exactly.
    SDL_Vertex v[4] = {{{corners[0].x, corners[0].y}, col, {u0, v0}},
                       {{corners[1].x, corners[1].y}, col, {u1, v0}},
                       {{corners[2].x, corners[2].y}, col, {u1, v1}},
                       {{corners[3].x, corners[3].y}, col, {u0, v1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ForEachRegion(r, material, bounds, [&](const std::optional<Rect>&) { SDL_RenderGeometry(r, t, v, 4, idx, 6); });
}

void Graphics::DrawGeometry(const Texture* texture, const Vertex2D* vertices, int count, const int* indices,
                            int indexCount, const Material* material) {
    if (!vertices || count <= 0 || !wanted()) return;
    // Without indices the vertices are taken in threes and a remainder is dropped: 7 vertices make
    // 6 indices.
    if (!indices) indexCount = count - count % 3;
    if (indexCount <= 0) return;
    // Kept per thread so that its memory is reused between calls.
    thread_local std::vector<Vector2> pts;
    pts.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) pts[i] = vertices[i].position;
    Rect bounds = BoundsOf(pts.data(), count);
    if (material && material->shaderKind() == ShaderKind::StencilWrite) {
        // One rectangle per triangle pair (the mask is made of squares) or per triangle.
        int ref = material->GetInt("_StencilRef", 1);
        for (int i = 0; i + 2 < indexCount; i += 3) {
            int a = indices ? indices[i] : i, b = indices ? indices[i + 1] : i + 1, c = indices ? indices[i + 2] : i + 2;
            // A triangle with a bad index is skipped here, while the drawing paths below give up
            // the whole call.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            Vector2 tri[3] = {pts[a], pts[b], pts[c]};
            Rect tr = BoundsOf(tri, 3);
            // Each triangle adds its bounding box, so both halves of a 10 by 10 square add the
            // same rectangle and MergeStencil folds the two into one.
            if (tr.width > 0 && tr.height > 0) AddStencilRect(ref, tr);
        }
        return;
    }
    Color tint = ShadedTint(Color::white(), material);
    Record(DrawRecord::Kind::Geometry, texture, bounds, tint, material);
    SDL_Renderer* r = DrawRenderer();
    if (!r) return;
    if (SDL_Surface* soft = SoftTexture()) {
        const SDL_Surface* pixels = SourcePixels(texture);
        // No texture is fine and leaves just the vertex colours; a texture without pixels, or one
        // that is itself the target, draws nothing.
        if (texture && (!pixels || pixels == soft)) return;
        thread_local std::vector<Vertex2D> tinted;
        tinted.assign(vertices, vertices + count);
        for (Vertex2D& v : tinted) v.color = v.color * tint;
        thread_local std::vector<int> order;
        order.clear();
        for (int i = 0; i < indexCount; ++i) {
            int k = indices ? indices[i] : i;
            if (k < 0 || k >= count) return;  // a broken index list draws nothing rather than garbage
            order.push_back(k);
        }
        ForEachRegion(nullptr, material, bounds, [&](const std::optional<Rect>& clip) {
            NoteSoftDraw(bounds, clip ? *clip : Whole(soft));
            SoftTriangles(soft, clip ? *clip : Whole(soft), pixels, tinted.data(), order.data(),
                          static_cast<int>(order.size()));
        });
        return;
    }
    SDL_Texture* t = texture ? texture->sdlTexture() : nullptr;
    if (texture && !t) return;
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    thread_local std::vector<SDL_Vertex> sv;
    sv.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex2D& v = vertices[i];
        // The tint is baked into each vertex, which is why the texture modulation was set to white
        // above.
        Color c = v.color * tint;
        sv[i] = SDL_Vertex{{v.position.x, v.position.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {v.uv.x, v.uv.y}};
    }
    thread_local std::vector<int> idx;
    idx.clear();
    for (int i = 0; i < indexCount; ++i) {
        int k = indices ? indices[i] : i;
        if (k < 0 || k >= count) return;  // a broken index list draws nothing rather than garbage
        idx.push_back(k);
    }
    ForEachRegion(r, material, bounds, [&](const std::optional<Rect>&) { SDL_RenderGeometry(r, t, sv.data(), count, idx.data(), static_cast<int>(idx.size())); });
}

void Graphics::FillRect(Rect rect, Color c) {
    if (!wanted() || rect.width <= 0 || rect.height <= 0) return;
    Record(DrawRecord::Kind::Fill, nullptr, rect, c, nullptr);
    SDL_Renderer* r = DrawRenderer();
    // A transparent fill is still recorded, and DrawRenderer has already settled the earlier work,
    // but no pixels need to change.
    if (!r || c.a <= 0) return;
    if (SDL_Surface* soft = SoftTexture()) {
        std::optional<Rect> clip;
        if (ApplyClip(nullptr, nullptr, &clip)) {
            NoteSoftDraw(rect, clip ? *clip : Whole(soft));
            SoftFill(soft, clip ? *clip : Whole(soft), rect, c);
        }
        return;
    }
    if (!ApplyClip(r, nullptr)) return;
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_FRect f{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(r, &f);
}

void Graphics::DrawLine(Vector2 a, Vector2 b, Color c) {
    if (!wanted()) return;
    Vector2 p[2] = {a, b};
    Record(DrawRecord::Kind::Line, nullptr, BoundsOf(p, 2), c, nullptr);
    SDL_Renderer* r = DrawRenderer();
    if (!r || c.a <= 0) return;
    if (SDL_Surface* soft = SoftTexture()) {
        std::optional<Rect> clip;
        if (ApplyClip(nullptr, nullptr, &clip)) {
            // A level line has bounds of zero height; the pixel that NoteSoftDraw adds on each
            // side still covers it.
            NoteSoftDraw(BoundsOf(p, 2), clip ? *clip : Whole(soft));
            SoftLine(soft, clip ? *clip : Whole(soft), a, b, c);
        }
        return;
    }
    if (!ApplyClip(r, nullptr)) return;
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderDrawLineF(r, a.x, a.y, b.x, b.y);
}

void Graphics::PushClipRect(Rect r) {
    auto& clips = Top().clips;
    // Stored already intersected, so a pop restores the previous clip without working it out
    // again: 0 to 100 followed by 50 to 150 stores 50 to 100. The renderer is not told here, as
    // each draw applies the clip itself.
    clips.push_back(clips.empty() ? r : Intersect(clips.back(), r));
}

void Graphics::PopClipRect() {
    auto& clips = Top().clips;
    if (!clips.empty()) clips.pop_back();
}

std::optional<Rect> Graphics::currentClip() {
    auto& clips = Top().clips;
    if (clips.empty()) return std::nullopt;
    return clips.back();
}

void Graphics::PushRenderTarget(RenderTexture* target) {
    // The kept copies were made before the switch, so they are drawn before anything that goes to
    // the new target.
    FlushSoft();
    TargetLevel level;
    level.texture = target;
    // A null target is pushed as unusable: draws are still recorded but do not reach the screen,
    // and the matching pop stays balanced.
    level.usable = target != nullptr;
    if (target && active() && VideoSystem::headless()) {
        level.soft = target->PixelsForDrawing();
        level.usable = level.soft != nullptr;
    }
    G().targets.push_back(level);
    if (SDL_Renderer* r = active() ? VideoSystem::renderer() : nullptr; r && level.usable) SelectTarget(r);
}

void Graphics::PopRenderTarget() {
    FlushSoft();
    auto& g = G();
    // An unmatched pop leaves the screen level in place.
    if (g.targets.size() <= 1) return;
    g.targets.pop_back();
    if (SDL_Renderer* r = active() ? VideoSystem::renderer() : nullptr) SelectTarget(r);
}

RenderTexture* Graphics::currentTarget() { return Top().texture; }

int Graphics::targetWidth() {
    auto* t = Top().texture;
    return t ? t->width() : VideoSystem::width();
}

int Graphics::targetHeight() {
    auto* t = Top().texture;
    return t ? t->height() : VideoSystem::height();
}

void Graphics::ClearTarget(Color c) {
    if (!wanted()) return;
    Record(DrawRecord::Kind::Fill, nullptr,
           Rect(0, 0, static_cast<float>(targetWidth()), static_cast<float>(targetHeight())), c, nullptr);
    if (!Top().texture) VideoSystem::DropPendingClear();  // replaced by this fill
    SDL_Renderer* r = DrawRenderer();
    if (!r) return;
    if (SDL_Surface* soft = SoftTexture()) {
        SoftClear(soft, Whole(soft), Whole(soft), c);
        // The colour is noted so that a later ClearRect over the whole texture can wipe just what
        // was drawn since.
        Top().texture->NoteCleared(SDL_MapRGBA(soft->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
        return;
    }
    // The clear is meant for the whole target, so the clip is lifted first and put back at the
    // end.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ApplyClip(r, nullptr);
}

void Graphics::ClearRect(Rect rect, Color c) {
    if (!wanted() || rect.width <= 0 || rect.height <= 0) return;
    Record(DrawRecord::Kind::Fill, nullptr, rect, c, nullptr);
    // Neither the pending clear nor the batch is settled yet: a fill of the whole screen replaces
    // the clear, and a fill inside a batch joins it.
    SDL_Renderer* r = DrawRenderer(false, true);
    if (!r) return;
    if (SDL_Surface* soft = SoftTarget()) {
        if (G().batching == 0) FlushSoft();
        // Straight into the pixels, as sprites are drawn there: rows of one word.
        if (!SoftTexture()) SDL_RenderFlush(r);
        SDL_Rect p = ToPixels(rect);
        if (!Top().clips.empty()) {
            SDL_Rect clip = ToPixels(Top().clips.back());
            if (!SDL_IntersectRect(&p, &clip, &p)) return;
        }
        const SDL_Rect whole{0, 0, soft->w, soft->h};
        if (!SDL_IntersectRect(&p, &whole, &p)) return;
        const Uint32 px = SDL_MapRGBA(soft->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        if (!SoftTexture()) {
            // The whole screen filled at once stands for the frame's own clear, and a screen
            // that holds that colour already (nothing drawn on it since) needs no fill.
            if (p.x == 0 && p.y == 0 && p.w == soft->w && p.h == soft->h) {
                VideoSystem::DropPendingClear();
                if (VideoSystem::ScreenHolds(px)) return;
                VideoSystem::NoteScreenFilled(px);
            } else {
                // A partial fill leaves the rest of the screen visible, so the frame's clear has
                // to be done first.
                VideoSystem::FlushPendingClear();
            }
        }
        if (RenderTexture* rt = SoftTexture() ? Top().texture : nullptr) {
            // A render texture cleared whole to the colour it already has outside what was
            // drawn since: only that needs wiping.
            const bool all = p.x == 0 && p.y == 0 && p.w == soft->w && p.h == soft->h;
            if (all && rt->IsClearedTo(px)) {
                const int* d = rt->drawnBox();
                const SDL_Rect drawn{d[0], d[1], d[2] - d[0], d[3] - d[1]};
                // In a 256 by 256 texture with a drawn box of 10 to 30 both ways, only 20 by 20
                // pixels are wiped. If the box is empty, so is the rectangle, and the row loop
                // below does nothing.
                if (!SDL_IntersectRect(&p, &drawn, &p)) p = SDL_Rect{0, 0, 0, 0};
            }
            // all was worked out before p shrank, so the texture still counts as cleared whole.
            if (all) rt->NoteCleared(px);
            else rt->NoteDrawn(p.x, p.y, p.x + p.w, p.y + p.h);
        }
        if (G().batching > 0) {
            // BlitBox takes two opposite corners here, not a corner and a size.
            G().batch.Fill(soft, BlitBox{p.x, p.y, p.x + p.w, p.y + p.h}, px);
            return;
        }
        for (int y = p.y; y < p.y + p.h; ++y) {
            // Rows lie pitch bytes apart, which may be more than the width needs, so the row
            // offset is applied in bytes before the cast to 32-bit words.
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(soft->pixels) + y * soft->pitch) + p.x;
            SoftFillWords(row, p.w, px);
        }
        return;
    }
    FlushSoft();
    if (!Top().texture) VideoSystem::FlushPendingClear();
    if (!ApplyClip(r, nullptr)) return;
    // With blending off the colour replaces the old pixels, alpha included; the standing blend
    // mode is put back afterwards for later fills and lines.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_Rect p = ToPixels(rect);
    SDL_RenderFillRect(r, &p);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void Graphics::BeginSoftBatch() { ++G().batching; }

void Graphics::EndSoftBatch() {
    auto& g = G();
    // Batches nest, and only the end that brings the count to zero draws the kept copies. An end
    // without a begin is ignored.
    if (g.batching > 0 && --g.batching == 0) FlushSoft();
}

// Rectangles pile up under ref until ClearStencil or BeginFrame drops them. Merging waits until
// they are read, so adding many stays cheap.
void Graphics::AddStencilRect(int ref, Rect r) {
    auto& s = G().stencil[ref];
    s.rects.push_back(r);
    s.merged = false;
}

void Graphics::ClearStencil(int ref) { G().stencil.erase(ref); }

// The reference stays valid until ClearStencil or BeginFrame erases the set; rectangles added
// later show through it.
const std::vector<Rect>& Graphics::stencilRects(int ref) {
    auto& s = G().stencil[ref];
    MergeStencil(s);
    return s.rects;
}

int Graphics::AddPass(int order, std::string name, std::function<void()> draw) {
    auto& g = G();
    int id = g.nextPassId++;
    g.passes.push_back({id, order, std::move(name), std::move(draw)});
    // The sort is stable, so passes of equal order run in the order they were added.
    std::stable_sort(g.passes.begin(), g.passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemovePass(int id) {
    auto& p = G().passes;
    p.erase(std::remove_if(p.begin(), p.end(), [id](const Pass& x) { return x.id == id; }), p.end());
}

// Draws the copies still kept, then drops records, labels, stencil sets and pushed targets.
// Registered passes and the recording switch carry over to the new frame.
void Graphics::BeginFrame() {
    FlushSoft();
    auto& g = G();
    g.records.clear();
    g.drawCalls = 0;
    g.label.clear();
    g.pass.clear();
    g.stencil.clear();
    g.targets.assign(1, TargetLevel{});
}

// Because it walks a copy, a pass added by another pass first runs on the next call, and one
// removed before its turn still runs in this one.
void Graphics::RunPasses() {
    auto& g = G();
    // Passes may add or remove passes; run over a copy.
    std::vector<Pass> passes = g.passes;
    for (auto& p : passes) {
        g.pass = p.name;
        g.label.clear();
        if (p.draw) p.draw();
        if (g.batching) {
            Log::Warningf("Graphics: pass '{}' left a software batch open", p.name);
            // Zeroed so that the next pass does not start inside a batch; the flush below still
            // draws what this pass had kept.
            g.batching = 0;
        }
        FlushSoft();
        if (g.targets.size() != 1 || !g.targets[0].clips.empty()) {
            Log::Warningf("Graphics: pass '{}' left a render target or clip pushed", p.name);
            // Back to a single unclipped screen level, so that one unbalanced pass cannot redirect
            // or clip the next.
            g.targets.assign(1, TargetLevel{});
            if (SDL_Renderer* r = active() ? VideoSystem::renderer() : nullptr) SelectTarget(r);
        }
    }
    g.pass.clear();
    g.label.clear();
    if (SDL_Renderer* r = active() ? VideoSystem::renderer() : nullptr) {
        // Leaves the renderer on the unclipped screen for whatever draws after the passes.
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
    }
}

}  // namespace engine
