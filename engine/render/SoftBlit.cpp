#include "engine/render/SoftBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "SoftBlit reads RGBA32 pixels as little-endian words");

namespace engine {
namespace {

inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// floor and ceil to an int, for values well inside the int range: what
// static_cast<int>(std::floor(f)) gives, without the library's path for every float.
inline int FloorInt(float f) {
    const int i = static_cast<int>(f);
    return i - (static_cast<float>(i) > f);
}
inline int CeilInt(float f) {
    const int i = static_cast<int>(f);
    return i + (static_cast<float>(i) < f);
}

inline int FirstPixel(float edge) { return CeilInt(std::clamp(edge - 0.5f, -1e9f, 1e9f)); }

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

// count target pixels from d on take pixel p of weight a (0 < a < 255): each channel
// becomes (p * a + q * (255 - a)) / 255, rounded as Div255 does.
#if defined(__SSE2__)
// The four channels of a pixel in 16-bit lanes (the products fit: 255 * 255 < 65536), two
// pixels to a register.
inline __m128i BlendLanes(__m128i q8, __m128i pa, __m128i ia) {
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_add_epi16(pa, _mm_mullo_epi16(_mm_unpacklo_epi8(q8, zero), ia));
    v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
    return _mm_packus_epi16(v, v);
}

inline void BlendRun(uint32_t* d, int count, uint32_t p, uint32_t a) {
    const __m128i wa = _mm_set1_epi16(static_cast<short>(a)), ia = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i p8 = _mm_cvtsi32_si128(static_cast<int>(p));
    const __m128i pa = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi32(p8, p8), _mm_setzero_si128()), wa);
    int i = 0;
    for (; i + 2 <= count; i += 2)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i),
                         BlendLanes(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)), pa, ia));
    if (i < count) {
        uint32_t q;
        std::memcpy(&q, d + i, sizeof q);
        const int out = _mm_cvtsi128_si32(BlendLanes(_mm_cvtsi32_si128(static_cast<int>(q)), pa, ia));
        std::memcpy(d + i, &out, sizeof out);
    }
}
#else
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
#endif

inline void Put(uint32_t* d, uint32_t p, uint32_t a) {
    if (a == 255) *d = p | kAlphaByte;
    else if (a) BlendRun(d, 1, p, a);
}

// One texel onto one target pixel. Plain: no tint, so an opaque texel is stored as it is
// and a clear one (the margins of most parts) costs a test.
template <bool Plain>
inline void PutTexel(uint32_t* d, uint32_t p, const Tint& t) {
    const uint32_t a0 = p >> 24;
    if (a0 == 0) return;
    if constexpr (Plain) {
        if (a0 == 255) *d = p;
        else BlendRun(d, 1, p | kAlphaByte, a0);
    } else {
        uint32_t a;
        p = Shade(p, t, a);
        Put(d, p, a);
    }
}

// The first index from i on (up to n) whose pixel's alpha is not `alpha` (0 or 255): the
// clear and the opaque stretches of a row, four pixels a test.
inline int AlphaRunEnd(const uint32_t* s, int i, int n, uint32_t alpha) {
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(kAlphaByte)), want = _mm_set1_epi32(static_cast<int>(alpha << 24));
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), mask);
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(v, want));
        if (same != 0xFFFF) return i + (__builtin_ctz(~static_cast<unsigned>(same)) >> 2);
    }
#endif
    while (i < n && (s[i] >> 24) == alpha) ++i;
    return i;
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
                i = AlphaRunEnd(s, i + 1, n, 0);
            } else if (a == 255) {
                anyOpaque = true;
                const int j = AlphaRunEnd(s, i + 1, n, 255);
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

namespace {

inline RowKind Join(RowKind a, RowKind b) { return a == b ? a : RowKind::Mixed; }

// What an upright blit works out before its rows: the pixels it covers, its tint, and the
// source column under each target column, also gathered into runs of the same column.
struct UprightPlan {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0, n = 0;
    Tint t{};
    bool oneToOne = true;
    bool flipX = false, flipY = false;
    int firstCol = 0;
    int sh = 0;
    float ky = 0;
    Rect src, dst;
    const SDL_Surface* source = nullptr;
    const int32_t* rows = nullptr;   // the source's clear margins, or null
    const int32_t* solid = nullptr;  // its opaque runs (only with margins and an opaque tint)
    // Not one to one only (then each span is one column and these are left as they are):
    std::vector<Span> spans;
    std::vector<int> offsets;  // where each span starts among the target columns, and the end
    size_t spanCount = 0;
    std::vector<int> cols;     // the source column of each target column
    int minCol = 0, maxCol = 0;
    std::vector<int> spanAt;  // source columns minCol .. maxCol + 1: a span index boundary (with margins)

    // False when nothing is drawn.
    bool Make(const SDL_Surface* target, const Rect& clip, const SDL_Surface* source_, Rect src_, Rect dst_,
              bool flipX_, bool flipY_, Color tint, const int32_t* rows_, const int32_t* solid_) {
        if (!target || !source_ || dst_.width <= 0 || dst_.height <= 0 || src_.width <= 0 || src_.height <= 0)
            return false;
        // Pixel rows and columns whose centres are inside dst and clip.
        const float cx0 = std::max({dst_.x, clip.x, 0.0f}), cy0 = std::max({dst_.y, clip.y, 0.0f});
        const float cx1 = std::min({dst_.xMax(), clip.xMax(), static_cast<float>(target->w)});
        const float cy1 = std::min({dst_.yMax(), clip.yMax(), static_cast<float>(target->h)});
        x0 = FirstPixel(cx0), x1 = FirstPixel(cx1), y0 = FirstPixel(cy0), y1 = FirstPixel(cy1);
        if (x1 <= x0 || y1 <= y0) return false;
        auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
        t = Tint{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a), false};
        if (t.a == 0) return false;
        t.plainColour = t.r == 255 && t.g == 255 && t.b == 255;
        src = src_, dst = dst_, flipX = flipX_, flipY = flipY_, rows = rows_, source = source_;
        // Opaque source pixels land opaque: their runs need no blending (nor reading of what
        // is under them).
        solid = rows && t.a == 255 ? solid_ : nullptr;
        sh = source_->h;
        ky = src.height / dst.height;

        const int sw = source_->w;
        const float kx = src.width / dst.width;
        n = x1 - x0;
        // Raw pointers in the loops: these vectors are thread-local, and through them every
        // access would look the thread's storage up again.
        cols.resize(static_cast<size_t>(n));
        int* colOut = cols.data();
        const float left = src.x, right = src.xMax(), dx = dst.x;
        for (int x = x0; x < x1; ++x) {
            const float f = (x + 0.5f - dx) * kx;
            const float u = flipX ? right - f : left + f;
            *colOut++ = std::clamp(FloorInt(std::clamp(u, -1e9f, 1e9f)), 0, sw - 1);
        }
        firstCol = cols[0];
        // Drawn at its own size, the columns run on one by one: no spans to gather, a span
        // index is a column offset (most parts of a character are drawn so).
        oneToOne = !flipX;
        for (int i = 1; i < n && oneToOne; ++i) oneToOne = cols[static_cast<size_t>(i)] == firstCol + i;
        if (oneToOne) {
            spanCount = static_cast<size_t>(n);
            minCol = firstCol;
            maxCol = firstCol + n - 1;
            return true;
        }
        spans.resize(static_cast<size_t>(n));
        Span* spanOut = spans.data();
        spanCount = 0;
        for (int i = 0; i < n; ++i) {
            const int col = cols[static_cast<size_t>(i)];
            if (spanCount && spanOut[spanCount - 1].src == col) ++spanOut[spanCount - 1].count;
            else spanOut[spanCount++] = {col, 1};
        }
        spans.resize(spanCount);
        offsets.resize(spanCount + 1);
        int* off = offsets.data();
        for (size_t i = 0, at = 0; i <= spanCount; ++i) {
            off[i] = static_cast<int>(at);
            if (i < spanCount) at += static_cast<size_t>(spanOut[i].count);
        }
        // Spans run through the source columns one way (left to right, or right to left
        // when mirrored), each column once.
        minCol = std::min(spanOut[0].src, spanOut[spanCount - 1].src);
        maxCol = std::max(spanOut[0].src, spanOut[spanCount - 1].src);
        if (rows) {
            spanAt.resize(static_cast<size_t>(maxCol - minCol + 2));
            int* at = spanAt.data();
            const int last = maxCol + 1 - minCol;
            if (!flipX) {
                // The first span from column c on: span i holds for the columns after the
                // span before it up to its own.
                int c = 0;
                for (size_t i = 0; i < spanCount; ++i)
                    for (const int upTo = spanOut[i].src - minCol; c <= upTo; ++c) at[c] = static_cast<int>(i);
                for (; c <= last; ++c) at[c] = static_cast<int>(spanCount);
            } else {
                // The first span left of column c, from the right.
                int c = last;
                for (size_t i = 0; i < spanCount; ++i)
                    for (const int downTo = spanOut[i].src + 1 - minCol; c >= downTo; --c) at[c] = static_cast<int>(i);
                for (; c >= 0; --c) at[c] = static_cast<int>(spanCount);
            }
        }
        return true;
    }

    const uint32_t* sourceRow(int sy) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                                 static_cast<size_t>(sy) * source->pitch);
    }

    int SourceRow(int y) const {
        const float f = (y + 0.5f - dst.y) * ky;
        const float v = flipY ? src.yMax() - f : src.y + f;
        return std::clamp(FloorInt(std::clamp(v, -1e9f, 1e9f)), 0, sh - 1);
    }

    // Where span i starts among the target columns (i up to SpanCount()).
    int Offset(size_t i) const { return oneToOne ? static_cast<int>(i) : offsets[i]; }

    // Span indices [a, b) whose source columns lie in [lo, hi) (with margins only).
    void SpansWithin(int lo, int hi, size_t& a, size_t& b) const {
        if (oneToOne) {
            a = static_cast<size_t>(std::clamp(lo - minCol, 0, n));
            b = static_cast<size_t>(std::clamp(hi - minCol, 0, n));
            if (b < a) b = a;
            return;
        }
        const int top = minCol + static_cast<int>(spanAt.size()) - 1;
        lo = std::clamp(lo, minCol, top);
        hi = std::clamp(hi, minCol, top);
        const int at = spanAt[static_cast<size_t>(lo - minCol)], bt = spanAt[static_cast<size_t>(hi - minCol)];
        a = static_cast<size_t>(flipX ? bt : at);
        b = static_cast<size_t>(flipX ? at : bt);
        if (b < a) b = a;
    }

    // Target columns [i0, i1) (from x0) whose source columns lie in [lo, hi).
    void ColumnsWithin(int lo, int hi, int& i0, int& i1) const {
        size_t a, b;
        SpansWithin(lo, hi, a, b);
        i0 = Offset(a);
        i1 = Offset(b);
    }
};

// Columns [i0, i1) (from the plan's x0) of one row, each blended as it comes.
void RowColumns(uint32_t* d, const uint32_t* srow, const UprightPlan& p, int i0, int i1) {
    if (i0 >= i1) return;
    if (p.oneToOne) {
        RowOneToOne(d + i0, srow + p.firstCol + i0, i1 - i0, p.t);
        return;
    }
    const int* c = p.cols.data();
    if (p.t.plainColour && p.t.a == 255) {
        for (int i = i0; i < i1; ++i) PutTexel<true>(d + i, srow[c[i]], p.t);
        return;
    }
    for (int i = i0; i < i1; ++i) {
        uint32_t a;
        const uint32_t px = Shade(srow[c[i]], p.t, a);
        Put(d + i, px, a);
    }
}

// Columns [i0, i1) that read opaque source pixels: stored as they land.
void RowOpaque(uint32_t* d, const uint32_t* srow, const UprightPlan& p, int i0, int i1) {
    const int* c = p.cols.data();
    if (p.oneToOne && p.t.plainColour) {
        std::memcpy(d + i0, srow + p.firstCol + i0, static_cast<size_t>(i1 - i0) * sizeof(uint32_t));
    } else if (p.t.plainColour) {
        int i = i0;
        for (; i + 4 <= i1; i += 4) {
            const uint32_t a = srow[c[i]], b = srow[c[i + 1]], e = srow[c[i + 2]], f = srow[c[i + 3]];
            d[i] = a;
            d[i + 1] = b;
            d[i + 2] = e;
            d[i + 3] = f;
        }
        for (; i < i1; ++i) d[i] = srow[c[i]];
    } else {
        uint32_t alpha;
        for (int i = i0; i < i1; ++i) d[i] = Shade(srow[c[i]], p.t, alpha);
    }
}

thread_local UprightPlan g_plan;

// Asks memory for what row y + 1 will need while row y is drawn: its source row (when it
// reads another one) and its target pixels [runs, runsEnd) (target columns).
void Prefetch(const SDL_Surface* target, const UprightPlan& p, int y, int sy, const PixelRun* runs,
              const PixelRun* runsEnd) {
    if (y + 1 >= p.y1) return;
    const int ny = p.SourceRow(y + 1);
    if (ny != sy) {
        const int lo = std::max(p.rows ? p.rows[2 * ny] : 0, p.minCol);
        const int hi = std::min(p.rows ? p.rows[2 * ny + 1] : p.maxCol + 1, p.maxCol + 1);
        const uint32_t* next = p.sourceRow(ny);
        for (int c = lo; c < hi; c += 16) __builtin_prefetch(next + c);
    }
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                                            static_cast<size_t>(y + 1) * target->pitch);
    for (; runs != runsEnd; ++runs)
        for (int x = std::max(runs->x0, p.x0); x < std::min(runs->x1, p.x1); x += 16) __builtin_prefetch(row + x, 1);
}

void DrawUpright(SDL_Surface* target, const UprightPlan& p) {
    const Tint& t = p.t;
    const int n = p.n;
    const int32_t* rows = p.rows;
    const int32_t* solid = p.solid;
    // The spans [a, b) of a row, drawn with blending.
    auto edge = [&](uint32_t* d, const uint32_t* srow, size_t a, size_t b) {
        if (p.oneToOne) return RowOneToOne(d + a, srow + p.firstCol + static_cast<int>(a), static_cast<int>(b - a), t);
        return RowSpans(d + p.offsets[a], srow, p.spans.data() + a, b - a, t);
    };
    uint8_t* dbase = static_cast<uint8_t*>(target->pixels);
    int prevSy = -1;
    RowKind prevKind = RowKind::Mixed;
    const uint32_t* prevRow = nullptr;
    for (int y = p.y0; y < p.y1; ++y) {
        const int sy = p.SourceRow(y);
        uint32_t* d = reinterpret_cast<uint32_t*>(dbase + static_cast<size_t>(y) * target->pitch) + p.x0;
        const PixelRun whole{p.x0, p.x1};
        Prefetch(target, p, y, sy, &whole, &whole + 1);
        const bool sameSource = sy == prevSy;
        if (sameSource && prevKind != RowKind::Mixed) {
            if (prevKind == RowKind::Opaque) std::memcpy(d, prevRow, static_cast<size_t>(n) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* srow = p.sourceRow(sy);
        const uint32_t* above = prevRow;
        prevSy = sy;
        prevRow = d;
        if (!rows) {
            prevKind = p.oneToOne ? RowOneToOne(d, srow + p.firstCol, n, t)
                                  : RowSpans(d, srow, p.spans.data(), p.spans.size(), t);
            continue;
        }
        // Only the columns between the row's clear margins are read.
        size_t a, b;
        p.SpansWithin(rows[2 * sy], rows[2 * sy + 1], a, b);
        const bool narrowed = a > 0 || b < p.spanCount;
        if (a >= b) {
            prevKind = RowKind::Clear;
            continue;
        }
        size_t c0 = b, c1 = b;
        if (solid && solid[2 * sy] < solid[2 * sy + 1]) {
            p.SpansWithin(solid[2 * sy], solid[2 * sy + 1], c0, c1);
            c0 = std::clamp(c0, a, b);
            c1 = std::clamp(c1, c0, b);
            if (c0 >= c1) c0 = c1 = b;
        }
        RowKind kind = edge(d, srow, a, c0);
        if (c0 < c1) {
            // The opaque middle: what it writes depends on the source row alone, so a row
            // reading the same source row as the one above copies it.
            const int i0 = p.Offset(c0), i1 = p.Offset(c1);
            if (sameSource) std::memcpy(d + i0, above + i0, static_cast<size_t>(i1 - i0) * sizeof(uint32_t));
            else RowOpaque(d, srow, p, i0, i1);
            kind = a < c0 ? Join(kind, RowKind::Opaque) : RowKind::Opaque;
            if (c1 < b) kind = Join(kind, edge(d, srow, c1, b));
        }
        prevKind = narrowed && kind == RowKind::Opaque ? RowKind::Mixed : kind;
    }
}

// The same, drawing only the runs that `visible` lets through.
void DrawUprightVisible(SDL_Surface* target, const UprightPlan& p, const VisibleRuns& visible) {
    uint8_t* dbase = static_cast<uint8_t*>(target->pixels);
    const int rowCount = static_cast<int>(visible.first.size()) - 1;
    for (int y = std::max(p.y0, visible.y0); y < std::min(p.y1, visible.y0 + rowCount); ++y) {
        const int r = y - visible.y0;
        const int k0 = visible.first[static_cast<size_t>(r)], k1 = visible.first[static_cast<size_t>(r) + 1];
        if (k0 >= k1) continue;
        const int sy = p.SourceRow(y);
        uint32_t* d = reinterpret_cast<uint32_t*>(dbase + static_cast<size_t>(y) * target->pitch) + p.x0;
        const uint32_t* srow = p.sourceRow(sy);
        if (r + 1 < rowCount) Prefetch(target, p, y, sy, visible.runs.data() + visible.first[static_cast<size_t>(r) + 1],
                                       visible.runs.data() + visible.first[static_cast<size_t>(r) + 2]);
        int m0 = 0, m1 = p.n, s0 = 0, s1 = 0;
        if (p.rows) p.ColumnsWithin(p.rows[2 * sy], p.rows[2 * sy + 1], m0, m1);
        if (p.solid && p.solid[2 * sy] < p.solid[2 * sy + 1]) p.ColumnsWithin(p.solid[2 * sy], p.solid[2 * sy + 1], s0, s1);
        for (int k = k0; k < k1; ++k) {
            const PixelRun& run = visible.runs[static_cast<size_t>(k)];
            const int i0 = std::max(run.x0 - p.x0, m0), i1 = std::min(run.x1 - p.x0, m1);
            if (i0 >= i1) continue;
            const int o0 = std::clamp(s0, i0, i1), o1 = std::clamp(s1, o0, i1);
            RowColumns(d, srow, p, i0, o0);
            if (o0 < o1) RowOpaque(d, srow, p, o0, o1);
            RowColumns(d, srow, p, o1, i1);
        }
    }
}

}  // namespace

void SoftBlit(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst, bool flipX,
              bool flipY, Color tint, const int32_t* rows, const int32_t* solid, const VisibleRuns* visible) {
    UprightPlan& p = g_plan;
    if (!p.Make(target, clip, source, src, dst, flipX, flipY, tint, rows, solid)) return;
    if (visible) DrawUprightVisible(target, p, *visible);
    else DrawUpright(target, p);
}

bool SoftBlitBox(const SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst,
                 BlitBox& box) {
    if (!target || !source || dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) return false;
    const float cx0 = std::max({dst.x, clip.x, 0.0f}), cy0 = std::max({dst.y, clip.y, 0.0f});
    const float cx1 = std::min({dst.xMax(), clip.xMax(), static_cast<float>(target->w)});
    const float cy1 = std::min({dst.yMax(), clip.yMax(), static_cast<float>(target->h)});
    box = {FirstPixel(cx0), FirstPixel(cy0), FirstPixel(cx1), FirstPixel(cy1)};
    return !box.empty();
}

void SoftBlitOpaqueRuns(const SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst,
                        bool flipX, bool flipY, Color tint, const int32_t* rows, const int32_t* solid,
                        std::vector<RowRun>& out) {
    if (!rows || !solid) return;
    UprightPlan& p = g_plan;
    if (!p.Make(target, clip, source, src, dst, flipX, flipY, tint, rows, solid) || !p.solid) return;
    for (int y = p.y0; y < p.y1; ++y) {
        const int sy = p.SourceRow(y);
        if (solid[2 * sy] >= solid[2 * sy + 1]) continue;
        int i0, i1;
        p.ColumnsWithin(solid[2 * sy], solid[2 * sy + 1], i0, i1);
        if (i0 < i1) out.push_back({y, p.x0 + i0, p.x0 + i1});
    }
}

namespace {

// --- shapes other than upright rectangles ---------------------------------------------

// Rows and columns whose pixel centres lie inside a box, the clip and the surface.
struct PixelBox {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelBox BoxOf(const SDL_Surface* target, const Rect& clip, float bx0, float by0, float bx1, float by1) {
    const float cx0 = std::max({bx0, clip.x, 0.0f}), cy0 = std::max({by0, clip.y, 0.0f});
    const float cx1 = std::min({bx1, clip.xMax(), static_cast<float>(target->w)});
    const float cy1 = std::min({by1, clip.yMax(), static_cast<float>(target->h)});
    return {FirstPixel(cx0), FirstPixel(cy0), FirstPixel(cx1), FirstPixel(cy1)};
}

// An edge of a convex polygon: inside where a*x + b*y + c > 0, and on the line itself
// for top and left edges.
struct Edge {
    float a, b, c;
    bool inclusive;
};

// The edge from p to q; orient (+1 or -1) makes the polygon's inside positive.
Edge MakeEdge(Vector2 p, Vector2 q, float orient) {
    const float a = -(q.y - p.y) * orient, b = (q.x - p.x) * orient;
    return {a, b, -(a * p.x + b * p.y), a > 0 || (a == 0 && b > 0)};
}

// Narrows [lo, hi) to the columns of the row at centre height yc inside every edge.
bool Span(const Edge* edges, int n, float yc, int& lo, int& hi) {
    for (int i = 0; i < n; ++i) {
        const Edge& e = edges[i];
        const float k = e.b * yc + e.c;
        if (e.a == 0) {
            if (k > 0 || (k == 0 && e.inclusive)) continue;
            return false;
        }
        const float xb = std::clamp(-k / e.a, -1e7f, 1e7f) - 0.5f;  // the boundary, as a column
        if (e.a > 0) lo = std::max(lo, e.inclusive ? CeilInt(xb) : FloorInt(xb) + 1);
        else hi = std::min(hi, e.inclusive ? FloorInt(xb) + 1 : CeilInt(xb));
        if (lo >= hi) return false;
    }
    return true;
}

// A value that runs linearly over the target: c + dx*x + dy*y.
struct Plane {
    float dx = 0, dy = 0, c = 0;
    float At(float x, float y) const { return c + dx * x + dy * y; }
};

// The plane through three points with values v0, v1, v2 (den: the doubled signed area).
Plane MakePlane(Vector2 p0, Vector2 p1, Vector2 p2, float v0, float v1, float v2, float den) {
    Plane pl;
    pl.dx = ((v1 - v0) * (p2.y - p0.y) - (v2 - v0) * (p1.y - p0.y)) / den;
    pl.dy = ((v2 - v0) * (p1.x - p0.x) - (v1 - v0) * (p2.x - p0.x)) / den;
    pl.c = v0 - pl.dx * p0.x - pl.dy * p0.y;
    return pl;
}

// Texels of a source, clamped to a rectangle of it.
struct Sampler {
    const uint32_t* base = nullptr;
    int pitch = 0;  // in words
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
    const int32_t* rows = nullptr;       // the source's clear margins, when known
    const int32_t* solid = nullptr;      // and its opaque runs (with the margins only)
    int nextRowStep = 0;                 // source rows from one target row to the next, about
};

Sampler SamplerFor(const SDL_Surface* source, Rect src) {
    Sampler s;
    s.base = static_cast<const uint32_t*>(source->pixels);
    s.pitch = source->pitch / 4;
    s.x0 = std::clamp(static_cast<int>(std::floor(src.x)), 0, source->w - 1);
    s.y0 = std::clamp(static_cast<int>(std::floor(src.y)), 0, source->h - 1);
    s.x1 = std::clamp(static_cast<int>(std::ceil(src.xMax())) - 1, s.x0, source->w - 1);
    s.y1 = std::clamp(static_cast<int>(std::ceil(src.yMax())) - 1, s.y0, source->h - 1);
    return s;
}

inline int32_t Fixed(float f) { return FloorInt(std::clamp(f, -30000.0f, 30000.0f) * 65536.0f); }

// What is laid over a polygon: texel coordinates (u, v) and a colour (0..255 a channel),
// each a plane.
struct Shading {
    Plane u, v;
    Plane rgba[4];
    bool textured = false;
    bool varying = false;  // the colour changes across the polygon
    Tint tint{255, 255, 255, 255, true};
};

// Pixels from one source row: n target pixels from d take texels srow[U >> 16] as U steps
// by dU.
// The steps from U (16.16) on, at most n, whose texel column is (U >> 16) plus the step:
// with a step near one texel (a part turned a little) the columns run on one by one for a
// long stretch before one repeats or is left out.
inline int StraightSteps(int32_t U, int32_t dU, int n) {
    const int64_t e = int64_t(dU) - 65536, f = U & 0xFFFF;
    int64_t k = n;
    if (e < 0) k = f / -e + 1;
    else if (e > 0) k = (65535 - f) / e + 1;
    return static_cast<int>(std::min<int64_t>(k, n));
}

// Steps this close to one texel go in straight stretches (see StraightSteps).
inline bool NearOneTexel(int32_t dU) { return dU > 65536 - 2048 && dU < 65536 + 2048; }

// Whether all of n steps from U are straight (StraightSteps(U, dU, n) == n): the fraction
// moves one way, so its last value tells.
inline bool StraightThrough(int32_t U, int32_t dU, int n) {
    const int64_t last = (U & 0xFFFF) + (int64_t(dU) - 65536) * (n - 1);
    return last >= 0 && last <= 65535;
}

// Stretches shorter than this are not worth a call of their own.
constexpr int kStraightRun = 8;

template <bool Plain>
inline void RowFromSourceRow(uint32_t* d, int n, const uint32_t* srow, int32_t U, int32_t dU, const Tint& t) {
    if (NearOneTexel(dU))
        while (n >= kStraightRun) {
            const int k = StraightSteps(U, dU, n);
            if (k < kStraightRun) break;
            RowOneToOne(d, srow + (U >> 16), k, t);
            d += k;
            n -= k;
            U += dU * k;
        }
    for (uint32_t* const end = d + n; d != end; ++d, U += dU) PutTexel<Plain>(d, srow[U >> 16], t);
}

// Steps from V (16.16) before (V >> 16) changes, at least 1.
// a / b rounded down for a >= 0 and b > 0, inv being 1.0 / b: a product and a correction
// (the product is off by one at most), cheaper than the divisions a turned row needs at
// every source row it crosses.
inline int64_t FloorDiv(int64_t a, int64_t b, double inv) {
    int64_t q = static_cast<int64_t>(static_cast<double>(a) * inv);
    while (q > 0 && q * b > a) --q;
    while ((q + 1) * b <= a) ++q;
    return q;
}

// inv: 1.0 / |dV|.
inline int StepsInRow(int32_t V, int32_t dV, int limit, double inv) {
    if (dV == 0) return limit;
    int64_t k;
    if (dV > 0) k = FloorDiv((((int64_t(V) >> 16) + 1) << 16) - V + dV - 1, dV, inv);
    else k = FloorDiv(int64_t(V) - ((int64_t(V) >> 16) << 16), -int64_t(dV), inv) + 1;
    return static_cast<int>(std::clamp<int64_t>(k, 1, limit));
}

// n pixels from o take texels srow[u >> 16] as u steps by dU, every one opaque.
inline void CopyStepping(uint32_t* o, int n, const uint32_t* srow, int32_t u, int32_t dU) {
    if (NearOneTexel(dU))
        while (n >= kStraightRun) {
            const int k = StraightSteps(u, dU, n);
            if (k < kStraightRun) break;
            std::memcpy(o, srow + (u >> 16), static_cast<size_t>(k) * sizeof(uint32_t));
            o += k;
            n -= k;
            u += dU * k;
        }
    int i = 0;
    for (; i + 4 <= n; i += 4, u += 4 * dU) {
        const uint32_t a = srow[u >> 16], b = srow[(u + dU) >> 16], c = srow[(u + 2 * dU) >> 16],
                       d = srow[(u + 3 * dU) >> 16];
        o[i] = a;
        o[i + 1] = b;
        o[i + 2] = c;
        o[i + 3] = d;
    }
    for (; i < n; ++i, u += dU) o[i] = srow[u >> 16];
}

// The steps [j0, j1) of [0, k) at which U + j * dU (fixed point) lies in [lo, hi): U
// moves one way, so they are one interval.
// inv: 1.0 / |dU|.
inline void StepsWithin(int64_t U, int64_t dU, int k, int64_t lo, int64_t hi, int& j0, int& j1, double inv) {
    j0 = 0;
    j1 = k;
    if (lo >= hi) {
        j1 = 0;
    } else if (dU > 0) {
        if (U >= hi) j1 = 0;
        else if (U + dU * (k - 1) >= hi) j1 = static_cast<int>(FloorDiv(hi - 1 - U, dU, inv) + 1);
        if (U < lo) j0 = static_cast<int>(std::min<int64_t>(k, FloorDiv(lo - U + dU - 1, dU, inv)));
    } else if (dU < 0) {
        if (U < lo) j1 = 0;
        else if (U + dU * (k - 1) < lo) j1 = static_cast<int>(FloorDiv(U - lo, -dU, inv) + 1);
        if (U >= hi) j0 = static_cast<int>(std::min<int64_t>(k, FloorDiv(U - hi, -dU, inv) + 1));
    } else if (U < lo || U >= hi) {
        j1 = 0;
    }
}

inline double InverseStep(int32_t step) { return step ? 1.0 / std::abs(static_cast<double>(step)) : 0.0; }

// Runs shorter than this many steps are not worth working out (see TexturedRow).
constexpr int kShortRun = 12;

// One row of a textured polygon in one colour: n pixels from d, the texel at (U, V) (16.16
// fixed point) stepping by (dU, dV). Clamped says whether the texel may leave the sampler's
// rectangle on the way (near the polygon's edges); in the middle it cannot, and the row
// goes in runs that read one source row each.
template <bool Clamped, bool Plain>
inline void TexturedRow(uint32_t* d, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Sampler& sampler,
                        const Tint& tint) {
    const uint32_t* const base = sampler.base;
    const size_t pitch = static_cast<size_t>(sampler.pitch);
    const Tint t = tint;
    if constexpr (!Clamped) {
        if (int64_t(std::abs(dV)) * kShortRun > (int64_t(1) << 16)) {
            // A row turned this much crosses source rows every few steps: each step reads its
            // own texel, which costs less than working out where every short run ends.
            for (uint32_t* const end = d + n; d != end; ++d, U += dU, V += dV)
                PutTexel<Plain>(d, base[static_cast<size_t>(V >> 16) * pitch + static_cast<size_t>(U >> 16)], t);
            return;
        }
        const int32_t* rows = sampler.rows;
        const int32_t* solid = Plain ? sampler.solid : nullptr;
        const double invU = InverseStep(dU), invV = InverseStep(dV);
        const bool nearOne = NearOneTexel(dU);
        while (n > 0) {
            const int k = StepsInRow(V, dV, n, invV);
            const int sy = V >> 16;
            const uint32_t* srow = base + static_cast<size_t>(sy) * pitch;
            {
                // The next target row reads about here in the source row beyond: asked for
                // now, it has come from memory by then (a turned picture's rows are too
                // short a stretch for the processor to see that coming).
                const int ny = std::clamp(sy + sampler.nextRowStep, sampler.y0, sampler.y1);
                const uint32_t* ahead = base + static_cast<size_t>(ny) * pitch + std::clamp(U >> 16, sampler.x0, sampler.x1);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 16);
            }
            if (nearOne && StraightThrough(U, dU, k)) {
                // A part turned a little: the run reads the columns from its first one by one,
                // so where the margins and the opaque run fall is a matter of subtraction.
                const int c0 = U >> 16;
                int j0 = 0, j1 = k;
                if (rows) {
                    j0 = std::clamp(rows[2 * sy] - c0, 0, k);
                    j1 = std::clamp(rows[2 * sy + 1] - c0, j0, k);
                }
                int q0 = j1, q1 = j1;
                if (solid && solid[2 * sy] < solid[2 * sy + 1]) {
                    q0 = std::clamp(solid[2 * sy] - c0, j0, j1);
                    q1 = std::clamp(solid[2 * sy + 1] - c0, q0, j1);
                    if (q0 >= q1) q0 = q1 = j1;
                }
                const uint32_t* s = srow + c0;
                if (j0 < q0) RowOneToOne(d + j0, s + j0, q0 - j0, t);
                if (q0 < q1) std::memcpy(d + q0, s + q0, static_cast<size_t>(q1 - q0) * sizeof(uint32_t));
                if (q1 < j1) RowOneToOne(d + q1, s + q1, j1 - q1, t);
                d += k;
                n -= k;
                U += dU * k;
                V += dV * k;
                continue;
            }
            const int64_t uFirst = std::min<int64_t>(U, int64_t(U) + int64_t(dU) * (k - 1));
            const int64_t uLast = std::max<int64_t>(U, int64_t(U) + int64_t(dU) * (k - 1));
            if (solid && uFirst >= int64_t(solid[2 * sy]) << 16 && uLast < int64_t(solid[2 * sy + 1]) << 16) {
                // The whole run reads the source row's opaque run: copied as it stands.
                CopyStepping(d, k, srow, U, dU);
            } else {
                int j0 = 0, j1 = k;
                // The steps whose column lies between the source row's clear margins.
                if (rows)
                    StepsWithin(U, dU, k, int64_t(rows[2 * sy]) << 16, int64_t(rows[2 * sy + 1]) << 16, j0, j1, invU);
                if (j0 < j1) {
                    int q0 = j1, q1 = j1;
                    if (solid) {
                        // Within them, the opaque run is copied as it stands.
                        StepsWithin(U, dU, k, int64_t(solid[2 * sy]) << 16, int64_t(solid[2 * sy + 1]) << 16, q0, q1,
                                    invU);
                        q0 = std::clamp(q0, j0, j1);
                        q1 = std::clamp(q1, q0, j1);
                        if (q0 >= q1) q0 = q1 = j1;
                    }
                    RowFromSourceRow<Plain>(d + j0, q0 - j0, srow, U + dU * j0, dU, t);
                    if (q0 < q1) {
                        CopyStepping(d + q0, q1 - q0, srow, U + dU * q0, dU);
                        RowFromSourceRow<Plain>(d + q1, j1 - q1, srow, U + dU * q1, dU, t);
                    }
                }
            }
            d += k;
            n -= k;
            U += dU * k;
            V += dV * k;
        }
        return;
    }
    const int x0 = sampler.x0, x1 = sampler.x1, y0 = sampler.y0, y1 = sampler.y1;
    for (uint32_t* const end = d + n; d != end; ++d, U += dU, V += dV) {
        const int cx = std::clamp(U >> 16, x0, x1), cy = std::clamp(V >> 16, y0, y1);
        PutTexel<Plain>(d, base[static_cast<size_t>(cy) * pitch + static_cast<size_t>(cx)], t);
    }
}

// A row of n steps: the steps whose texel is inside the sampler's rectangle [uLo, uHi) x
// [vLo, vHi) (one interval) go without clamping, the few past it at the polygon's edges
// with.
template <bool Plain>
inline void TexturedRowPeeled(uint32_t* d, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Sampler& s,
                              const Tint& t, int64_t uLo, int64_t uHi, int64_t vLo, int64_t vHi) {
    int a0, a1, b0, b1;
    StepsWithin(U, dU, n, uLo, uHi, a0, a1, InverseStep(dU));
    StepsWithin(V, dV, n, vLo, vHi, b0, b1, InverseStep(dV));
    const int p0 = std::max(a0, b0), p1 = std::min(a1, b1);
    if (p0 >= p1) {
        TexturedRow<true, Plain>(d, n, U, V, dU, dV, s, t);
        return;
    }
    if (p0 > 0) TexturedRow<true, Plain>(d, p0, U, V, dU, dV, s, t);
    TexturedRow<false, Plain>(d + p0, p1 - p0, U + dU * p0, V + dV * p0, dU, dV, s, t);
    if (p1 < n) TexturedRow<true, Plain>(d + p1, n - p1, U + dU * p1, V + dV * p1, dU, dV, s, t);
}

template <bool Textured, bool Varying>
void FillPolygon(SDL_Surface* target, const PixelBox& box, const Edge* edges, int n, const Shading& sh, const Sampler& s,
                 const VisibleRuns* visible) {
    uint8_t* dbase = static_cast<uint8_t*>(target->pixels);
    const size_t pitch = static_cast<size_t>(target->pitch);
    const bool plain = sh.tint.plainColour && sh.tint.a == 255;
    // The texel range in fixed point that needs no clamping.
    const int64_t uLo = int64_t(s.x0) << 16, uHi = (int64_t(s.x1) + 1) << 16;
    const int64_t vLo = int64_t(s.y0) << 16, vHi = (int64_t(s.y1) + 1) << 16;
    for (int y = box.y0; y < box.y1; ++y) {
        const float yc = y + 0.5f;
        int lo = box.x0, hi = box.x1;
        if (!Span(edges, n, yc, lo, hi)) continue;
        uint32_t* d = reinterpret_cast<uint32_t*>(dbase + static_cast<size_t>(y) * pitch) + lo;
        const int count = hi - lo;
        const float xc = lo + 0.5f;
        int32_t U = 0, V = 0, dU = 0, dV = 0;
        if constexpr (Textured) {
            U = Fixed(sh.u.At(xc, yc));
            V = Fixed(sh.v.At(xc, yc));
            dU = Fixed(sh.u.dx);
            dV = Fixed(sh.v.dx);
        }
        if constexpr (Textured && !Varying) {
            auto part = [&](uint32_t* pd, int pn, int32_t pU, int32_t pV) {
                // Both ends inside the texel range: so is every step between (the steps are even).
                const int64_t uEnd = int64_t(pU) + int64_t(dU) * (pn - 1), vEnd = int64_t(pV) + int64_t(dV) * (pn - 1);
                const bool inside = pU >= uLo && pU < uHi && uEnd >= uLo && uEnd < uHi && pV >= vLo && pV < vHi &&
                                    vEnd >= vLo && vEnd < vHi;
                if (inside) {
                    if (plain) TexturedRow<false, true>(pd, pn, pU, pV, dU, dV, s, sh.tint);
                    else TexturedRow<false, false>(pd, pn, pU, pV, dU, dV, s, sh.tint);
                } else {
                    if (plain) TexturedRowPeeled<true>(pd, pn, pU, pV, dU, dV, s, sh.tint, uLo, uHi, vLo, vHi);
                    else TexturedRowPeeled<false>(pd, pn, pU, pV, dU, dV, s, sh.tint, uLo, uHi, vLo, vHi);
                }
            };
            if (!visible) {
                part(d, count, U, V);
                continue;
            }
            // Only the visible runs, each started where the whole row's steps would be.
            const int r = y - visible->y0;
            if (r < 0 || r + 1 >= static_cast<int>(visible->first.size())) continue;
            for (int k = visible->first[static_cast<size_t>(r)]; k < visible->first[static_cast<size_t>(r) + 1]; ++k) {
                const PixelRun& run = visible->runs[static_cast<size_t>(k)];
                const int a = std::max(run.x0, lo), b = std::min(run.x1, hi);
                if (a >= b) continue;
                const int skip = a - lo;
                part(d + skip, b - a, static_cast<int32_t>(static_cast<uint32_t>(U) + static_cast<uint32_t>(dU) * static_cast<uint32_t>(skip)),
                     static_cast<int32_t>(static_cast<uint32_t>(V) + static_cast<uint32_t>(dV) * static_cast<uint32_t>(skip)));
            }
            continue;
        }
        int32_t C[4] = {}, dC[4] = {};
        if constexpr (Varying)
            for (int k = 0; k < 4; ++k) {
                C[k] = Fixed(sh.rgba[k].At(xc, yc));
                dC[k] = Fixed(sh.rgba[k].dx);
            }
        const Tint tint = sh.tint;
        for (uint32_t* const end = d + count; d != end; ++d) {
            uint32_t p = 0xFFFFFFFFu;
            if constexpr (Textured) {
                const int cx = std::clamp(U >> 16, s.x0, s.x1), cy = std::clamp(V >> 16, s.y0, s.y1);
                p = s.base[static_cast<size_t>(cy) * static_cast<size_t>(s.pitch) + static_cast<size_t>(cx)];
                U += dU;
                V += dV;
            }
            uint32_t a;
            if constexpr (Varying) {
                Tint t;
                t.r = static_cast<uint32_t>(std::clamp(C[0] >> 16, 0, 255));
                t.g = static_cast<uint32_t>(std::clamp(C[1] >> 16, 0, 255));
                t.b = static_cast<uint32_t>(std::clamp(C[2] >> 16, 0, 255));
                t.a = static_cast<uint32_t>(std::clamp(C[3] >> 16, 0, 255));
                t.plainColour = false;
                for (int k = 0; k < 4; ++k) C[k] += dC[k];
                if (Textured && (p >> 24) == 0) continue;
                p = Shade(p, t, a);
            } else {
                p = Shade(p, tint, a);
            }
            Put(d, p, a);
        }
    }
}

// A convex polygon (3 or 4 points, either winding) with its shading.
void Polygon(SDL_Surface* target, const Rect& clip, const Vector2* pts, int n, const Shading& sh, const Sampler& s,
             const VisibleRuns* visible = nullptr) {
    float area = 0;
    float bx0 = pts[0].x, by0 = pts[0].y, bx1 = pts[0].x, by1 = pts[0].y;
    for (int i = 0; i < n; ++i) {
        const Vector2 &p = pts[i], &q = pts[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
        bx0 = std::min(bx0, p.x);
        by0 = std::min(by0, p.y);
        bx1 = std::max(bx1, p.x);
        by1 = std::max(by1, p.y);
    }
    if (std::abs(area) < 1e-6f || !std::isfinite(area)) return;
    const PixelBox box = BoxOf(target, clip, bx0, by0, bx1, by1);
    if (box.empty()) return;
    // The shoelace sum is positive for the winding whose edge functions are positive inside.
    const float orient = area > 0 ? 1.0f : -1.0f;
    Edge edges[4];
    for (int i = 0; i < n; ++i) edges[i] = MakeEdge(pts[i], pts[(i + 1) % n], orient);
    if (sh.textured) {
        if (sh.varying) FillPolygon<true, true>(target, box, edges, n, sh, s, nullptr);
        else FillPolygon<true, false>(target, box, edges, n, sh, s, visible);
    } else {
        if (sh.varying) FillPolygon<false, true>(target, box, edges, n, sh, s, nullptr);
        else FillPolygon<false, false>(target, box, edges, n, sh, s, nullptr);
    }
}

Tint TintOf(Color c) {
    auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Tint t{byte(c.r), byte(c.g), byte(c.b), byte(c.a), false};
    t.plainColour = t.r == 255 && t.g == 255 && t.b == 255;
    return t;
}

// Blends (or, replacing, stores) one pixel word over the rows of a box.
void FillBox(SDL_Surface* target, const PixelBox& box, uint32_t p, uint32_t a, bool replace) {
    uint8_t* dbase = static_cast<uint8_t*>(target->pixels);
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* d = reinterpret_cast<uint32_t*>(dbase + static_cast<size_t>(y) * target->pitch) + box.x0;
        if (replace || a == 255) SoftFillWords(d, box.x1 - box.x0, replace ? p : (p | kAlphaByte));
        else BlendRun(d, box.x1 - box.x0, p, a);
    }
}

uint32_t Word(const Tint& t) { return t.r | (t.g << 8) | (t.b << 16) | (t.a << 24); }

}  // namespace

void SoftBlitQuad(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, const Vector2 corners[4],
                  Color tint, const int32_t* rows, const int32_t* solid, const VisibleRuns* visible) {
    if (!target || !source || src.width <= 0 || src.height <= 0) return;
    Shading sh;
    sh.textured = true;
    sh.tint = TintOf(tint);
    if (sh.tint.a == 0) return;
    Sampler s = SamplerFor(source, src);
    s.rows = rows;
    s.solid = rows ? solid : nullptr;
    const Vector2 tex[4] = {{src.x, src.y}, {src.xMax(), src.y}, {src.xMax(), src.yMax()}, {src.x, src.yMax()}};
    auto planes = [&](int i, int j, int k) {
        const Vector2 &p0 = corners[i], &p1 = corners[j], &p2 = corners[k];
        const float den = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        if (std::abs(den) < 1e-9f) return false;
        sh.u = MakePlane(p0, p1, p2, tex[i].x, tex[j].x, tex[k].x, den);
        sh.v = MakePlane(p0, p1, p2, tex[i].y, tex[j].y, tex[k].y, den);
        s.nextRowStep = static_cast<int>(std::lround(std::clamp(sh.v.dy, -2.0f, 2.0f)));
        return true;
    };
    const Vector2 skew = corners[0] + corners[2] - corners[1] - corners[3];
    if (std::abs(skew.x) < 0.01f && std::abs(skew.y) < 0.01f) {
        if (planes(0, 1, 3)) Polygon(target, clip, corners, 4, sh, s, visible);
        return;
    }
    const Vector2 a[3] = {corners[0], corners[1], corners[2]}, b[3] = {corners[0], corners[2], corners[3]};
    if (planes(0, 1, 2)) Polygon(target, clip, a, 3, sh, s, visible);
    if (planes(0, 2, 3)) Polygon(target, clip, b, 3, sh, s, visible);
}

bool SoftBlitQuadBox(const SDL_Surface* target, const Rect& clip, const Vector2 corners[4], BlitBox& box) {
    if (!target) return false;
    float bx0 = corners[0].x, by0 = corners[0].y, bx1 = corners[0].x, by1 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        bx0 = std::min(bx0, corners[i].x);
        by0 = std::min(by0, corners[i].y);
        bx1 = std::max(bx1, corners[i].x);
        by1 = std::max(by1, corners[i].y);
    }
    if (!std::isfinite(bx0) || !std::isfinite(by0) || !std::isfinite(bx1) || !std::isfinite(by1)) return false;
    const PixelBox b = BoxOf(target, clip, bx0, by0, bx1, by1);
    box = {b.x0, b.y0, b.x1, b.y1};
    return !box.empty();
}

void SoftTriangles(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, const Vertex2D* v,
                   const int* indices, int indexCount) {
    if (!target || !v || !indices) return;
    Sampler s;
    if (source) s = SamplerFor(source, Rect(0, 0, static_cast<float>(source->w), static_cast<float>(source->h)));
    const float tw = source ? static_cast<float>(source->w) : 0, th = source ? static_cast<float>(source->h) : 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex2D &a = v[indices[i]], &b = v[indices[i + 1]], &c = v[indices[i + 2]];
        const Vector2 pts[3] = {a.position, b.position, c.position};
        const float den = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                          (c.position.x - a.position.x) * (b.position.y - a.position.y);
        if (std::abs(den) < 1e-9f) continue;
        Shading sh;
        sh.textured = source != nullptr;
        if (sh.textured) {
            sh.u = MakePlane(pts[0], pts[1], pts[2], a.uv.x * tw, b.uv.x * tw, c.uv.x * tw, den);
            sh.v = MakePlane(pts[0], pts[1], pts[2], a.uv.y * th, b.uv.y * th, c.uv.y * th, den);
        }
        sh.varying = !(a.color == b.color && b.color == c.color);
        if (sh.varying) {
            const float* ca = &a.color.r;
            const float* cb = &b.color.r;
            const float* cc = &c.color.r;
            for (int k = 0; k < 4; ++k)
                sh.rgba[k] = MakePlane(pts[0], pts[1], pts[2], std::clamp(ca[k], 0.0f, 1.0f) * 255.0f + 0.5f,
                                       std::clamp(cb[k], 0.0f, 1.0f) * 255.0f + 0.5f,
                                       std::clamp(cc[k], 0.0f, 1.0f) * 255.0f + 0.5f, den);
        } else {
            sh.tint = TintOf(a.color);
            if (sh.tint.a == 0) continue;
        }
        Polygon(target, clip, pts, 3, sh, s);
    }
}

void SoftFillWords(uint32_t* d, int n, uint32_t pixel) {
    if (n <= 0) return;
    // A word of four equal bytes (clear, or opaque white) is a plain memset; any other is
    // written a few times and then copied in doubling blocks (the library's copy is wide).
    if ((pixel & 0xFF) * 0x01010101u == pixel) {
        std::memset(d, static_cast<int>(pixel & 0xFF), static_cast<size_t>(n) * 4);
        return;
    }
    int done = std::min(n, 16);
    std::fill(d, d + done, pixel);
    while (done < n) {
        const int k = std::min(done, n - done);
        std::memcpy(d + done, d, static_cast<size_t>(k) * 4);
        done += k;
    }
}

void SoftFill(SDL_Surface* target, const Rect& clip, Rect rect, Color c) {
    if (!target || rect.width <= 0 || rect.height <= 0) return;
    const Tint t = TintOf(c);
    if (t.a == 0) return;
    const PixelBox box = BoxOf(target, clip, rect.x, rect.y, rect.xMax(), rect.yMax());
    if (!box.empty()) FillBox(target, box, Word(t) | kAlphaByte, t.a, false);
}

void SoftClear(SDL_Surface* target, const Rect& clip, Rect rect, Color c) {
    if (!target || rect.width <= 0 || rect.height <= 0) return;
    const PixelBox box = BoxOf(target, clip, rect.x, rect.y, rect.xMax(), rect.yMax());
    if (!box.empty()) FillBox(target, box, Word(TintOf(c)), 255, true);
}

void SoftLine(SDL_Surface* target, const Rect& clip, Vector2 a, Vector2 b, Color c) {
    if (!target) return;
    const Tint t = TintOf(c);
    if (t.a == 0) return;
    const PixelBox box = BoxOf(target, clip, -1e7f, -1e7f, 1e7f, 1e7f);
    if (box.empty()) return;
    const float steps = std::min(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))), 16384.0f);
    const uint32_t p = Word(t) | kAlphaByte;
    uint8_t* dbase = static_cast<uint8_t*>(target->pixels);
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
        const float k = steps > 0 ? static_cast<float>(i) / steps : 0.0f;
        const int x = static_cast<int>(std::floor(a.x + (b.x - a.x) * k)), y = static_cast<int>(std::floor(a.y + (b.y - a.y) * k));
        if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) continue;
        Put(reinterpret_cast<uint32_t*>(dbase + static_cast<size_t>(y) * target->pitch) + x, p, t.a);
    }
}

}  // namespace engine
