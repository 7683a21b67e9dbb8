// The software blitter against a plain per-pixel model of what it must draw: nearest
// sampling of the pixel centres, the tint multiplied in, alpha blended over what is there
// (in exact fractions, so the blitter's whole-step rounding is allowed for).
// The cases stress its short cuts: runs of one source column when magnified, rows copied
// from the row above, skipped clear runs, one-to-one rows, flips, clips and tints.
#include "engine/render/SoftBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>

using namespace engine;

namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& at(int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }
};

uint32_t Pack(int r, int g, int b, int a) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}
int Channel(uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFF); }

// A source with horizontal runs of clear, opaque and half-seen pixels, and whole clear and
// whole opaque rows, so every short cut of the blitter gets its turn.
void FillSource(Surface& src, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255), runLength(1, 6), kind(0, 2);
    for (int y = 0; y < src.s->h; ++y) {
        const int rowKind = y % 5 == 1 ? 0 : y % 5 == 3 ? 1 : 2;  // clear row, opaque row, mixed
        for (int x = 0; x < src.s->w;) {
            const int k = rowKind == 2 ? kind(rng) : rowKind;
            const int len = runLength(rng);
            const int a = k == 0 ? 0 : k == 1 ? 255 : 1 + byte(rng) % 254;
            const uint32_t p = Pack(byte(rng), byte(rng), byte(rng), a);
            for (int i = 0; i < len && x < src.s->w; ++i, ++x) src.at(x, y) = p;
        }
    }
}

// What one target pixel must become.
uint32_t Model(uint32_t under, uint32_t p, const Color& tint) {
    const float t[4] = {tint.r, tint.g, tint.b, tint.a};
    const float a = Channel(p, 3) / 255.0f * t[3];
    if (a <= 0) return under;
    int out[4];
    for (int c = 0; c < 3; ++c) {
        const float s = Channel(p, c) / 255.0f * t[c];
        out[c] = static_cast<int>(std::lround((s * a + Channel(under, c) / 255.0f * (1 - a)) * 255));
    }
    out[3] = static_cast<int>(std::lround((a + Channel(under, 3) / 255.0f * (1 - a)) * 255));
    return Pack(out[0], out[1], out[2], out[3]);
}

void ModelBlit(Surface& dstSurface, const Rect& clip, Surface& source, Rect src, Rect dst, bool flipX, bool flipY,
               Color tint) {
    for (int y = 0; y < dstSurface.s->h; ++y)
        for (int x = 0; x < dstSurface.s->w; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            if (cx < dst.x || cx >= dst.xMax() || cy < dst.y || cy >= dst.yMax()) continue;
            if (cx < clip.x || cx >= clip.xMax() || cy < clip.y || cy >= clip.yMax()) continue;
            const float fu = (cx - dst.x) * (src.width / dst.width), fv = (cy - dst.y) * (src.height / dst.height);
            const float u = flipX ? src.xMax() - fu : src.x + fu, v = flipY ? src.yMax() - fv : src.y + fv;
            const int sx = std::clamp(static_cast<int>(std::floor(u)), 0, source.s->w - 1);
            const int sy = std::clamp(static_cast<int>(std::floor(v)), 0, source.s->h - 1);
            dstSurface.at(x, y) = Model(dstSurface.at(x, y), source.at(sx, sy), tint);
        }
}

TEST(SoftBlitTest, DrawsWhatThePerPixelModelDrawsWithinOneStep) {
    struct Case {
        const char* name;
        Rect src, dst, clip;
        bool flipX, flipY;
        Color tint;
    };
    const Rect all(0, 0, 200, 160);
    const Color white = Color::white();
    // Tints of whole steps, as the blitter takes them; its rounding is what is compared.
    auto steps = [](int r, int g, int b, int a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); };
    const Case cases[] = {
        {"one to one", Rect(0, 0, 40, 30), Rect(10, 12, 40, 30), all, false, false, white},
        {"one to one, half a pixel off", Rect(0, 0, 40, 30), Rect(10.5f, 12.25f, 40, 30), all, false, false, white},
        {"magnified", Rect(0, 0, 40, 30), Rect(3, 2, 170, 140), all, false, false, white},
        {"magnified part", Rect(5, 4, 9, 7), Rect(0, 0, 200, 160), all, false, false, white},
        {"shrunk", Rect(0, 0, 40, 30), Rect(20, 20, 17, 11), all, false, false, white},
        {"mirrored", Rect(0, 0, 40, 30), Rect(7, 9, 120, 90), all, true, true, white},
        {"mirrored one to one", Rect(0, 0, 40, 30), Rect(7, 9, 40, 30), all, true, false, white},
        {"tinted", Rect(0, 0, 40, 30), Rect(3, 2, 170, 140), all, false, false, steps(230, 102, 51, 255)},
        {"faded", Rect(0, 0, 40, 30), Rect(10, 12, 40, 30), all, false, false, steps(255, 255, 255, 128)},
        {"tinted and faded, magnified", Rect(0, 0, 40, 30), Rect(0, 0, 200, 160), all, false, true,
         steps(77, 204, 255, 179)},
        {"clipped", Rect(0, 0, 40, 30), Rect(-30, -20, 260, 200), Rect(25.5f, 30, 101, 77), false, false, white},
        {"past the target's edges", Rect(0, 0, 40, 30), Rect(150, 120, 120, 90), all, false, false, white},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface source(40, 30), got(200, 160), want(200, 160);
        FillSource(source, rng);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) got.at(x, y) = want.at(x, y) = Pack(byte(rng), byte(rng), byte(rng), 255);
        SoftBlit(got.s, c.clip, source.s, c.src, c.dst, c.flipX, c.flipY, c.tint);
        ModelBlit(want, c.clip, source, c.src, c.dst, c.flipX, c.flipY, c.tint);
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const int diff = std::abs(Channel(got.at(x, y), ch) - Channel(want.at(x, y), ch));
                    if (diff > worst) std::tie(worst, wx, wy) = std::tuple(diff, x, y);
                }
        // Whole steps: one rounding for a plain blend, one more where a tint is multiplied in.
        const bool tinted = !(c.tint == white);
        EXPECT_LE(worst, tinted ? 2 : 1) << "at " << wx << "," << wy;
    }
}

}  // namespace
