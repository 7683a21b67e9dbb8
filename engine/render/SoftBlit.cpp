#include "engine/render/SoftBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "SoftBlit reads RGBA32 pixels as little-endian words");

namespace engine {
namespace {

inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline int FirstPixel(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

void SoftBlit(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst, bool flipX,
              bool flipY, Color tint) {
    if (!target || !source || dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) return;
    // Pixel rows and columns whose centres are inside dst and clip.
    float cx0 = std::max({dst.x, clip.x, 0.0f}), cy0 = std::max({dst.y, clip.y, 0.0f});
    float cx1 = std::min({dst.xMax(), clip.xMax(), static_cast<float>(target->w)});
    float cy1 = std::min({dst.yMax(), clip.yMax(), static_cast<float>(target->h)});
    int x0 = FirstPixel(cx0), x1 = FirstPixel(cx1), y0 = FirstPixel(cy0), y1 = FirstPixel(cy1);
    if (x1 <= x0 || y1 <= y0) return;

    auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint32_t mr = byte(tint.r), mg = byte(tint.g), mb = byte(tint.b), ma = byte(tint.a);
    if (ma == 0) return;
    const bool plainColour = mr == 255 && mg == 255 && mb == 255;

    // Source column for each target column.
    thread_local std::vector<int> cols;
    cols.resize(static_cast<size_t>(x1 - x0));
    const int sw = source->w, sh = source->h;
    const float kx = src.width / dst.width, ky = src.height / dst.height;
    for (int x = x0; x < x1; ++x) {
        float f = (x + 0.5f - dst.x) * kx;
        float u = flipX ? src.xMax() - f : src.x + f;
        cols[x - x0] = std::clamp(static_cast<int>(std::floor(u)), 0, sw - 1);
    }
    // Pixels are R, G, B, A bytes; as little-endian words R is the low byte. Two channels
    // are blended at a time (R and B, G and A) in 16-bit lanes of one 32-bit word.
    const uint8_t* sbase = static_cast<const uint8_t*>(source->pixels);
    uint8_t* dbase = static_cast<uint8_t*>(target->pixels);
    const uint32_t kAlphaByte = 0xFF000000u;
    for (int y = y0; y < y1; ++y) {
        float f = (y + 0.5f - dst.y) * ky;
        float v = flipY ? src.yMax() - f : src.y + f;
        int sy = std::clamp(static_cast<int>(std::floor(v)), 0, sh - 1);
        const uint32_t* srow = reinterpret_cast<const uint32_t*>(sbase + static_cast<size_t>(sy) * source->pitch);
        uint32_t* d = reinterpret_cast<uint32_t*>(dbase + static_cast<size_t>(y) * target->pitch) + x0;
        const int* c = cols.data();
        for (int n = x1 - x0; n > 0; --n, ++d, ++c) {
            uint32_t p = srow[*c];
            uint32_t a = p >> 24;
            if (ma != 255) a = Div255(a * ma);
            if (a == 0) continue;
            if (!plainColour) {
                uint32_t r = Div255((p & 0xFF) * mr), g = Div255(((p >> 8) & 0xFF) * mg),
                         b = Div255(((p >> 16) & 0xFF) * mb);
                p = r | (g << 8) | (b << 16);
            }
            p |= kAlphaByte;
            if (a == 255) {
                *d = p;
                continue;
            }
            uint32_t q = *d, ia = 255 - a;
            uint32_t rb = (p & 0x00FF00FFu) * a + (q & 0x00FF00FFu) * ia;
            uint32_t ga = ((p >> 8) & 0x00FF00FFu) * a + ((q >> 8) & 0x00FF00FFu) * ia;
            rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            ga = ((ga + 0x00010001u + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            *d = rb | (ga << 8);
        }
    }
}

}  // namespace engine
