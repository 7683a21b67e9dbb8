#pragma once
// The software path of the headless capture: textured, tinted, alpha-blended copies of a
// texture's pixels straight into an RGBA32 surface. SDL's software renderer takes a slow
// generic path for every scaled or tinted copy; sprites are nearly always one or both.
#include "engine/math/Math.h"
#include "engine/render/Graphics.h"

#include <cstdint>

struct SDL_Surface;

namespace engine {

// Copies src (texture pixels, origin top-left) to dst (surface pixels) with nearest
// sampling, multiplied by tint and blended over what is there. Pixels whose centres lie
// in dst and in clip are written. flipX/flipY mirror the source.
// rows (optional): the source's clear margins (Texture::OpaqueRows), which are then not read.
// solid (optional, with rows): its runs of opaque pixels (Texture::SolidRows), which are
// then copied without blending.
void SoftBlit(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst, bool flipX,
              bool flipY, Color tint, const int32_t* rows = nullptr, const int32_t* solid = nullptr);

// The same for a quad of any shape (corners TL, TR, BR, BL in surface pixels; a rotated or
// sheared sprite): src's corners land on them. A parallelogram is sampled exactly, any
// other quad as the triangles TL-TR-BR and TL-BR-BL. Edges follow the top-left rule, so
// quads that share an edge neither overlap nor leave a gap.
void SoftBlitQuad(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, const Vector2 corners[4],
                  Color tint, const int32_t* rows = nullptr, const int32_t* solid = nullptr);

// Triangles (three indices each; the indices are valid), their vertex colours multiplied by
// the source's pixels at their uv (0..1 across the source, v from the top), or the colours
// alone without a source. Colours and uv run linearly across each triangle.
void SoftTriangles(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, const Vertex2D* vertices,
                   const int* indices, int indexCount);

// Blends c over the pixels whose centres lie in rect and clip.
void SoftFill(SDL_Surface* target, const Rect& clip, Rect rect, Color c);
// Replaces the pixels whose centres lie in rect and clip with c (alpha included).
void SoftClear(SDL_Surface* target, const Rect& clip, Rect rect, Color c);
// A one-pixel line from a to b, blended.
void SoftLine(SDL_Surface* target, const Rect& clip, Vector2 a, Vector2 b, Color c);

}  // namespace engine
