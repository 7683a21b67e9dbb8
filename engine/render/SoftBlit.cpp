#include "engine/render/SoftBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "SoftBlit reads RGBA32 pixels as little-endian words");

namespace engine {
namespace {

inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline int FirstPixel(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// A run of target columns that all read the same source column: a magnified sprite has
// long ones, and each source pixel is then tinted and weighed once per run.
struct Span {
    int src;
    int count;
};

// What a row wrote: rows reading the same source row write the same pixels when every
// one of them was opaque (a copy of the row above will do) or none was (nothing to do).
enum class RowKind { Opaque, Clear, Mixed };

// Pixels are R, G, B, A bytes; as little-endian words R is the low byte. Two channels are
// blended at a time (R and B, G and A) in 16-bit lanes of one 32-bit word.
constexpr uint32_t kAlphaByte = 0xFF000000u;

struct Tint {
    uint32_t r, g, b, a;
    bool plainColour;
};

// The source pixel as it lands: tinted, with its alpha after the tint's. Alpha 0 means
// nothing is written.
inline uint32_t Shade(uint32_t p, const Tint& t, uint32_t& alpha) {
    uint32_t a = p >> 24;
    if (t.a != 255) a = Div255(a * t.a);
    alpha = a;
    if (!t.plainColour) {
        uint32_t r = Div255((p & 0xFF) * t.r), g = Div255(((p >> 8) & 0xFF) * t.g), b = Div255(((p >> 16) & 0xFF) * t.b);
        p = r | (g << 8) | (b << 16);
    }
    return p | kAlphaByte;
}

// count target pixels from d on take pixel p of weight a (0 < a < 255).
inline void BlendRun(uint32_t* d, int count, uint32_t p, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t prb = (p & 0x00FF00FFu) * a, pga = ((p >> 8) & 0x00FF00FFu) * a;
    for (uint32_t* end = d + count; d != end; ++d) {
        const uint32_t q = *d;
        uint32_t rb = prb + (q & 0x00FF00FFu) * ia;
        uint32_t ga = pga + ((q >> 8) & 0x00FF00FFu) * ia;
        rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        ga = ((ga + 0x00010001u + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        *d = rb | (ga << 8);
    }
}

inline RowKind KindOf(bool anyOpaque, bool anyBlend, bool anyClear) {
    if (!anyBlend && !anyClear) return RowKind::Opaque;
    if (!anyBlend && !anyOpaque) return RowKind::Clear;
    return RowKind::Mixed;
}

// One target row whose columns read the source one to one (spans of one pixel each, the
// case of text and of sprites drawn at their own size).
RowKind RowOneToOne(uint32_t* d, const uint32_t* s, int n, const Tint& t) {
    bool anyOpaque = false, anyBlend = false, anyClear = false;
    if (t.plainColour && t.a == 255) {
        // Nothing to tint: whole runs of clear and of opaque pixels go at once.
        for (int i = 0; i < n;) {
            const uint32_t p = s[i];
            const uint32_t a = p >> 24;
            if (a == 0) {
                anyClear = true;
                while (++i < n && (s[i] >> 24) == 0) {
                }
            } else if (a == 255) {
                anyOpaque = true;
                int j = i + 1;
                while (j < n && (s[j] >> 24) == 255) ++j;
                std::memcpy(d + i, s + i, static_cast<size_t>(j - i) * sizeof(uint32_t));
                i = j;
            } else {
                anyBlend = true;
                BlendRun(d + i, 1, p | kAlphaByte, a);
                ++i;
            }
        }
    } else {
        for (int i = 0; i < n; ++i) {
            uint32_t a;
            const uint32_t p = Shade(s[i], t, a);
            if (a == 0) {
                anyClear = true;
            } else if (a == 255) {
                anyOpaque = true;
                d[i] = p;
            } else {
                anyBlend = true;
                BlendRun(d + i, 1, p, a);
            }
        }
    }
    return KindOf(anyOpaque, anyBlend, anyClear);
}

RowKind RowSpans(uint32_t* d, const uint32_t* srow, const Span* spans, size_t count, const Tint& t) {
    bool anyOpaque = false, anyBlend = false, anyClear = false;
    for (const Span* sp = spans, *end = spans + count; sp != end; d += sp->count, ++sp) {
        uint32_t a;
        const uint32_t p = Shade(srow[sp->src], t, a);
        if (a == 0) {
            anyClear = true;
        } else if (a == 255) {
            anyOpaque = true;
            std::fill(d, d + sp->count, p);
        } else {
            anyBlend = true;
            BlendRun(d, sp->count, p, a);
        }
    }
    return KindOf(anyOpaque, anyBlend, anyClear);
}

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
    Tint t{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a), false};
    if (t.a == 0) return;
    t.plainColour = t.r == 255 && t.g == 255 && t.b == 255;

    // Source column for each target column, gathered into runs of the same column.
    thread_local std::vector<Span> spans;
    spans.clear();
    const int sw = source->w, sh = source->h;
    const float kx = src.width / dst.width, ky = src.height / dst.height;
    bool oneToOne = !flipX;
    for (int x = x0; x < x1; ++x) {
        float f = (x + 0.5f - dst.x) * kx;
        float u = flipX ? src.xMax() - f : src.x + f;
        int col = std::clamp(static_cast<int>(std::floor(u)), 0, sw - 1);
        if (!spans.empty() && spans.back().src == col) {
            ++spans.back().count;
            oneToOne = false;
        } else {
            if (!spans.empty() && col != spans.back().src + 1) oneToOne = false;
            spans.push_back({col, 1});
        }
    }
    const int n = x1 - x0;
    const int firstCol = spans.front().src;

    const uint8_t* sbase = static_cast<const uint8_t*>(source->pixels);
    uint8_t* dbase = static_cast<uint8_t*>(target->pixels);
    int prevSy = -1;
    RowKind prevKind = RowKind::Mixed;
    const uint32_t* prevRow = nullptr;
    for (int y = y0; y < y1; ++y) {
        float f = (y + 0.5f - dst.y) * ky;
        float v = flipY ? src.yMax() - f : src.y + f;
        int sy = std::clamp(static_cast<int>(std::floor(v)), 0, sh - 1);
        uint32_t* d = reinterpret_cast<uint32_t*>(dbase + static_cast<size_t>(y) * target->pitch) + x0;
        if (sy == prevSy && prevKind != RowKind::Mixed) {
            if (prevKind == RowKind::Opaque) std::memcpy(d, prevRow, static_cast<size_t>(n) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* srow = reinterpret_cast<const uint32_t*>(sbase + static_cast<size_t>(sy) * source->pitch);
        prevKind = oneToOne ? RowOneToOne(d, srow + firstCol, n, t) : RowSpans(d, srow, spans.data(), spans.size(), t);
        prevSy = sy;
        prevRow = d;
    }
}

}  // namespace engine
