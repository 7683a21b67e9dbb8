#pragma once
// An RGBA32 surface owned by a test, with pixel access and its row tables, for the
// software blitter's tests.
#include <SDL.h>

#include <cstdint>
#include <vector>

struct SoftSurface {
    SDL_Surface* s;
    SoftSurface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {}
    ~SoftSurface() { SDL_FreeSurface(s); }
    SoftSurface(const SoftSurface&) = delete;
    SoftSurface& operator=(const SoftSurface&) = delete;
    uint32_t& at(int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }
};

// A pixel word as the surface stores it (R in the low byte).
inline uint32_t PackPixel(int r, int g, int b, int a) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}

// The clear margins of each row, as Texture::OpaqueRows gives them.
inline std::vector<int32_t> MarginRows(SoftSurface& src) {
    std::vector<int32_t> rows;
    for (int y = 0; y < src.s->h; ++y) {
        int first = 0, last = src.s->w;
        while (first < last && (src.at(first, y) >> 24) == 0) ++first;
        while (last > first && (src.at(last - 1, y) >> 24) == 0) --last;
        rows.push_back(first);
        rows.push_back(last);
    }
    return rows;
}

// The longest run of opaque pixels of each row, as Texture::SolidRows gives them.
inline std::vector<int32_t> SolidRuns(SoftSurface& src) {
    std::vector<int32_t> rows;
    for (int y = 0; y < src.s->h; ++y) {
        int best0 = 0, best1 = 0;
        for (int x = 0; x < src.s->w;) {
            int end = x;
            while (end < src.s->w && (src.at(end, y) >> 24) == 255) ++end;
            if (end - x > best1 - best0) best0 = x, best1 = end;
            x = end + 1;
        }
        rows.push_back(best0);
        rows.push_back(best1);
    }
    return rows;
}
