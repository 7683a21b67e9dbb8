#pragma once
// The software path of the headless capture: textured, tinted, alpha-blended copies of a
// texture's pixels straight into an RGBA32 surface. SDL's software renderer takes a slow
// generic path for every scaled or tinted copy; sprites are nearly always one or both.
#include "engine/math/Math.h"

struct SDL_Surface;

namespace engine {

// Copies src (texture pixels, origin top-left) to dst (surface pixels) with nearest
// sampling, multiplied by tint and blended over what is there. Pixels whose centres lie
// in dst and in clip are written. flipX/flipY mirror the source.
void SoftBlit(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst, bool flipX,
              bool flipY, Color tint);

}  // namespace engine
