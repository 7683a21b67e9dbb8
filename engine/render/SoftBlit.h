#pragma once
// The software path of the headless capture: textured, tinted, alpha-blended copies of a
// texture's pixels straight into an RGBA32 surface. SDL's software renderer takes a slow
// generic path for every scaled or tinted copy; sprites are nearly always one or both.
#include "engine/math/Math.h"
#include "engine/render/Graphics.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

// Pixels x0 .. x1 - 1 of rows y0 .. y1 - 1.
struct BlitBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Columns [x0, x1) of one target row.
struct PixelRun {
    int x0, x1;
};
struct RowRun {
    int y, x0, x1;
};

// The pixels a blit may draw: in row y0 + r, runs[first[r]] .. runs[first[r + 1] - 1]
// (left to right, apart); rows outside draw nothing.
struct VisibleRuns {
    int y0 = 0;
    std::vector<int> first;
    std::vector<PixelRun> runs;
};

// Copies src (texture pixels, origin top-left) to dst (surface pixels) with nearest
// sampling, multiplied by tint and blended over what is there. Pixels whose centres lie
// in dst and in clip are written. flipX/flipY mirror the source.
// rows (optional): the source's clear margins (Texture::OpaqueRows), which are then not read.
// solid (optional, with rows): its runs of opaque pixels (Texture::SolidRows), which are
// then copied without blending.
// visible (optional): only those pixels are drawn.
void SoftBlit(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst, bool flipX,
              bool flipY, Color tint, const int32_t* rows = nullptr, const int32_t* solid = nullptr,
              const VisibleRuns* visible = nullptr);
// The pixels SoftBlit may write (false: none).
bool SoftBlitBox(const SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst,
                 BlitBox& box);
// The runs of each row that SoftBlit writes opaque whatever is under them (with solid runs
// and an opaque tint only), appended to out.
void SoftBlitOpaqueRuns(const SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst,
                        bool flipX, bool flipY, Color tint, const int32_t* rows, const int32_t* solid,
                        std::vector<RowRun>& out);

// The same for a quad of any shape (corners TL, TR, BR, BL in surface pixels; a rotated or
// sheared sprite): src's corners land on them. A parallelogram is sampled exactly, any
// other quad as the triangles TL-TR-BR and TL-BR-BL. Edges follow the top-left rule, so
// quads that share an edge neither overlap nor leave a gap.
void SoftBlitQuad(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, const Vector2 corners[4],
                  Color tint, const int32_t* rows = nullptr, const int32_t* solid = nullptr,
                  const VisibleRuns* visible = nullptr);
// The pixels SoftBlitQuad may write (false: none).
bool SoftBlitQuadBox(const SDL_Surface* target, const Rect& clip, const Vector2 corners[4], BlitBox& box);

// Triangles (three indices each; the indices are valid), their vertex colours multiplied by
// the source's pixels at their uv (0..1 across the source, v from the top), or the colours
// alone without a source. Colours and uv run linearly across each triangle.
void SoftTriangles(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, const Vertex2D* vertices,
                   const int* indices, int indexCount);

// Stores one pixel word n times from d.
void SoftFillWords(uint32_t* d, int n, uint32_t pixel);

// Blends c over the pixels whose centres lie in rect and clip.
void SoftFill(SDL_Surface* target, const Rect& clip, Rect rect, Color c);
// Replaces the pixels whose centres lie in rect and clip with c (alpha included).
void SoftClear(SDL_Surface* target, const Rect& clip, Rect rect, Color c);
// A one-pixel line from a to b, blended.
void SoftLine(SDL_Surface* target, const Rect& clip, Vector2 a, Vector2 b, Color c);

}  // namespace engine
