// The software blitter against a plain per-pixel model of what it must draw: nearest
// sampling of the pixel centres, the tint multiplied in, alpha blended over what is there
// (in exact fractions, so the blitter's whole-step rounding is allowed for).
// The cases stress its short cuts: runs of one source column when magnified, rows copied
// from the row above, skipped clear runs, one-to-one rows, flips, clips and tints.
#include "engine/render/SoftBlit.h"

#include "SoftSurface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

// Picks one byte by PackPixel's layout: c 0, 1, 2 and 3 give red, green, blue and alpha. The
// result is a signed int so that two channels can be subtracted and passed to std::abs without
// wrapping.
int Channel(uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFF); }

// A source with horizontal runs of clear, opaque and half-seen pixels, and whole clear and
// whole opaque rows, so every short cut of the blitter gets its turn.
void FillSource(SoftSurface& src, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255), runLength(1, 6), kind(0, 2);
    for (int y = 0; y < src.s->h; ++y) {
        // In the 30-row sources used here, rows 1, 6, 11 and so on are wholly clear and rows 3, 8,
        // 13 and so on wholly opaque: six of each, with 18 mixed rows around them.
        const int rowKind = y % 5 == 1 ? 0 : y % 5 == 3 ? 1 : 2;  // clear row, opaque row, mixed
        for (int x = 0; x < src.s->w;) {
            const int k = rowKind == 2 ? kind(rng) : rowKind;
            const int len = runLength(rng);
            // The half-seen case must avoid both ends of the alpha range: byte % 254 is 0..253, so
            // adding 1 gives 1..254, never 0 or 255.
            const int a = k == 0 ? 0 : k == 1 ? 255 : 1 + byte(rng) % 254;
            // Clear pixels get a random colour as well, so a blitter that let colour through at
            // alpha 0 would be caught.
            const uint32_t p = PackPixel(byte(rng), byte(rng), byte(rng), a);
            // The inner loop is what advances x. A run that reaches the right edge is cut there,
            // and the outer loop then ends the row.
            for (int i = 0; i < len && x < src.s->w; ++i, ++x) src.at(x, y) = p;
        }
    }
}

// Compares whole pixel words with no tolerance, alpha included. The size is taken from a alone, so
// b must be at least as large.
bool Same(SoftSurface& a, SoftSurface& b) {
    for (int y = 0; y < a.s->h; ++y)
        for (int x = 0; x < a.s->w; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

// What one target pixel must become.
uint32_t Model(uint32_t under, uint32_t p, const Color& tint) {
    // Colours are not premultiplied: the tint scales all four channels, then the tinted alpha
    // weighs source against target. White at tint alpha 0.5 over opaque black gives 0.5 * 255 =
    // 127.5, which lround takes to 128.
    const float t[4] = {tint.r, tint.g, tint.b, tint.a};
    const float a = Channel(p, 3) / 255.0f * t[3];
    if (a <= 0) return under;
    int out[4];
    for (int c = 0; c < 3; ++c) {
        const float s = Channel(p, c) / 255.0f * t[c];
        out[c] = static_cast<int>(std::lround((s * a + Channel(under, c) / 255.0f * (1 - a)) * 255));
    }
    // Alpha accumulates instead of being averaged, so an opaque target stays opaque: a + 1 * (1 -
    // a) is 1 for whatever a was drawn.
    out[3] = static_cast<int>(std::lround((a + Channel(under, 3) / 255.0f * (1 - a)) * 255));
    return PackPixel(out[0], out[1], out[2], out[3]);
}

// Walks the target and maps backwards into the source, so a target pixel is visited once and
// blended at most once. The divisions by the size of dst come after the bounds test, which a rect
// of zero width or height cannot pass.
void ModelBlit(SoftSurface& dstSurface, const Rect& clip, SoftSurface& source, Rect src, Rect dst, bool flipX, bool flipY,
               Color tint) {
    for (int y = 0; y < dstSurface.s->h; ++y)
        for (int x = 0; x < dstSurface.s->w; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // The bounds are half-open. With dst.x at 10.5 and a width of 40, pixel 10 (centre
            // 10.5) is drawn and pixel 50 (centre 50.5) is not, which leaves exactly 40 columns.
            if (cx < dst.x || cx >= dst.xMax() || cy < dst.y || cy >= dst.yMax()) continue;
            if (cx < clip.x || cx >= clip.xMax() || cy < clip.y || cy >= clip.yMax()) continue;
            // For the "shrunk" case, 40 source columns on 17 target pixels, the first centre is
            // 0.5 from the edge and lands at 0.5 * 40 / 17 = 1.18, so column 1 is sampled and
            // column 0 is skipped.
            const float fu = (cx - dst.x) * (src.width / dst.width), fv = (cy - dst.y) * (src.height / dst.height);
            // A flip measures from the far edge of src. Mirrored one to one with dst.x at 7, pixel
            // 7 has fu = 0.5 and u = 40 - 0.5 = 39.5, which is the last column.
            const float u = flipX ? src.xMax() - fu : src.x + fu, v = flipY ? src.yMax() - fv : src.y + fv;
            // The clamp matters when a flipped centre lies exactly on the edge of dst: fu is then
            // 0 and u is 40, one past the last column. It holds to the source surface, not to the
            // src rect.
            const int sx = std::clamp(static_cast<int>(std::floor(u)), 0, source.s->w - 1);
            const int sy = std::clamp(static_cast<int>(std::floor(v)), 0, source.s->h - 1);
            dstSurface.at(x, y) = Model(dstSurface.at(x, y), source.at(sx, sy), tint);
        }
}

// A case is drawn three times over the same backdrop: plain, with the margin table, and with both
// tables. Only the plain result is measured against the model; the other two must equal it bit for
// bit, because the tables may save work but not change a pixel.
TEST(SoftBlitTest, DrawsWhatThePerPixelModelDrawsWithinOneStep) {
    struct Case {
        const char* name;
        Rect src, dst, clip;
        bool flipX, flipY;
        Color tint;
    };
    // The same size as the target surfaces, so a case using it is limited only by the target's own
    // edges.
    const Rect all(0, 0, 200, 160);
    const Color white = Color::white();
    // Tints of whole steps, as the blitter takes them; its rounding is what is compared.
    auto steps = [](int r, int g, int b, int a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); };
    // The first two rects after the name are source and target, the third is the clip. The
    // "clipped" case starts its clip at 25.5, so pixel 25 is in and pixel 126 is out; the last
    // case leaves only 50 by 40 pixels of its target rect on the surface.
    const Case cases[] = {
        {"one to one", Rect(0, 0, 40, 30), Rect(10, 12, 40, 30), all, false, false, white},
        {"one to one, half a pixel off", Rect(0, 0, 40, 30), Rect(10.5f, 12.25f, 40, 30), all, false, false, white},
        {"magnified", Rect(0, 0, 40, 30), Rect(3, 2, 170, 140), all, false, false, white},
        {"magnified part", Rect(5, 4, 9, 7), Rect(0, 0, 200, 160), all, false, false, white},
        {"a little magnified", Rect(0, 0, 40, 30), Rect(5.3f, 4.1f, 44.4f, 33.3f), all, false, false, white},
        {"a little magnified, mirrored and tinted", Rect(0, 0, 40, 30), Rect(5.3f, 4.1f, 44.4f, 33.3f), all, true,
         true, steps(230, 102, 51, 255)},
        {"shrunk", Rect(0, 0, 40, 30), Rect(20, 20, 17, 11), all, false, false, white},
        {"mirrored", Rect(0, 0, 40, 30), Rect(7, 9, 120, 90), all, true, true, white},
        {"mirrored one to one", Rect(0, 0, 40, 30), Rect(7, 9, 40, 30), all, true, false, white},
        {"tinted", Rect(0, 0, 40, 30), Rect(3, 2, 170, 140), all, false, false, steps(230, 102, 51, 255)},
        {"tinted one to one", Rect(0, 0, 40, 30), Rect(10, 12, 40, 30), all, false, false, steps(200, 150, 100, 255)},
        {"faded", Rect(0, 0, 40, 30), Rect(10, 12, 40, 30), all, false, false, steps(255, 255, 255, 128)},
        {"tinted and faded, magnified", Rect(0, 0, 40, 30), Rect(0, 0, 200, 160), all, false, true,
         steps(77, 204, 255, 179)},
        {"clipped", Rect(0, 0, 40, 30), Rect(-30, -20, 260, 200), Rect(25.5f, 30, 101, 77), false, false, white},
        {"past the target's edges", Rect(0, 0, 40, 30), Rect(150, 120, 120, 90), all, false, false, white},
    };
    // The fixed seed makes a failure repeatable. The generator runs on from case to case, so
    // adding, removing or moving a case changes the pictures of those after it.
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftSurface source(40, 30), got(200, 160), want(200, 160);
        FillSource(source, rng);
        std::uniform_int_distribution<int> byte(0, 255);
        // One random word goes to both surfaces. The backdrop is opaque, so alpha has to come out
        // as 255 wherever something is blended.
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) got.at(x, y) = want.at(x, y) = PackPixel(byte(rng), byte(rng), byte(rng), 255);
        // The copies have to be taken before the first blit, since that draws into got.
        SoftSurface margins(200, 160), runs(200, 160);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) margins.at(x, y) = runs.at(x, y) = got.at(x, y);
        SoftBlit(got.s, c.clip, source.s, c.src, c.dst, c.flipX, c.flipY, c.tint);
        ModelBlit(want, c.clip, source, c.src, c.dst, c.flipX, c.flipY, c.tint);
        // Two entries per source row, the first visible column and one past the last; a clear row
        // gives 40, 40, an empty span. The blitter receives raw pointers, so both vectors must
        // outlive the calls below.
        const auto rows = MarginRows(source);
        const auto solid = SolidRuns(source);
        SoftBlit(margins.s, c.clip, source.s, c.src, c.dst, c.flipX, c.flipY, c.tint, rows.data());
        EXPECT_TRUE(Same(got, margins)) << "skipping the clear margins changes nothing";
        SoftBlit(runs.s, c.clip, source.s, c.src, c.dst, c.flipX, c.flipY, c.tint, rows.data(), solid.data());
        EXPECT_TRUE(Same(got, runs)) << "copying the opaque runs changes nothing";
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const int diff = std::abs(Channel(got.at(x, y), ch) - Channel(want.at(x, y), ch));
                    // Only a strictly larger difference replaces the record, so the position
                    // reported is the first pixel that shows the worst error.
                    if (diff > worst) std::tie(worst, wx, wy) = std::tuple(diff, x, y);
                }
        // Whole steps: one rounding for a plain blend, one more where a tint is multiplied in.
        const bool tinted = !(c.tint == white);
        EXPECT_LE(worst, tinted ? 2 : 1) << "at " << wx << "," << wy;
    }
}

// Where the inverse of a parallelogram's mapping puts a pixel centre: (s, t) in 0..1 across
// the quad from its first corner along its first and last edges.
bool InverseMap(const Vector2 c[4], float cx, float cy, float& s, float& t) {
    // Solves centre - c[0] = s * e1 + t * e2 by Cramer's rule. The corner c[2] is never read, so
    // the shape must be a true parallelogram, and its edges must not be parallel or det is 0. For
    // a 10 by 10 square at the origin, the point (2.5, 5) gives s = 25 / 100 and t = 50 / 100.
    const Vector2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    const float det = e1.x * e2.y - e1.y * e2.x;
    const float dx = cx - c[0].x, dy = cy - c[0].y;
    s = (dx * e2.y - dy * e2.x) / det;
    t = (e1.x * dy - e1.y * dx) / det;
    // s and t are filled in for points outside too; the caller needs them to tell how near an edge
    // the point is.
    return s >= 0 && s < 1 && t >= 0 && t < 1;
}

// Checks quads as the test above checks rects, but with the source position found by InverseMap,
// and with centres too close to call left out of the comparison.
TEST(SoftBlitTest, RotatedAndShearedQuadsSampleTheirSourceAsTheInverseMappingSays) {
    struct Case {
        const char* name;
        float angle;   // degrees
        float shear;   // of the second edge, in x per unit of y
        Rect src;
        float scale;
        Color tint;
    };
    const Case cases[] = {
        {"a few degrees", 3, 0, Rect(0, 0, 40, 30), 1, Color::white()},
        {"a few degrees the other way, a little magnified", -2, 0, Rect(0, 0, 40, 30), 1.11f, Color::white()},
        {"a degree, a hair shrunk", 1, 0, Rect(0, 0, 40, 30), 0.98f, Color::white()},
        {"a degree, a hair magnified", -1, 0, Rect(0, 0, 40, 30), 1.025f, Color::white()},
        {"two degrees, tinted opaque", -2, 0, Rect(0, 0, 40, 30), 1, Color(0.8f, 0.9f, 0.5f, 1)},
        {"a quarter turn and a bit", 97, 0, Rect(0, 0, 40, 30), 1.5f, Color::white()},
        {"upside down, magnified part", 181, 0, Rect(6, 5, 20, 12), 3, Color::white()},
        {"sheared and shrunk", -20, 0.6f, Rect(0, 0, 40, 30), 0.7f, Color::white()},
        {"tinted and faded", 33, 0, Rect(0, 0, 40, 30), 2, Color(0.9f, 0.4f, 0.2f, 0.5f)},
    };
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftSurface source(40, 30), got(200, 160), want(200, 160);
        FillSource(source, rng);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) got.at(x, y) = want.at(x, y) = PackPixel(byte(rng), byte(rng), byte(rng), 255);
        const float a = c.angle * 3.14159265f / 180.0f;
        const Vector2 ex = Vector2(std::cos(a), std::sin(a)) * (c.src.width * c.scale);
        // The shear is added to the unit vector before scaling, so its sideways shift grows with
        // the height of the quad.
        const Vector2 ey = (Vector2(-std::sin(a), std::cos(a)) + Vector2(c.shear, 0)) * (c.src.height * c.scale);
        // Half of both edges is taken off so that the middle of the quad lands on (100.3, 80.2) at
        // any angle. All the cases then fit inside the 200 by 160 target.
        const Vector2 origin(100.3f - (ex.x + ey.x) / 2, 80.2f - (ex.y + ey.y) / 2);
        // The order goes round the quad, which makes corners[1] and corners[3] the neighbours of
        // corners[0], as InverseMap expects. Source x runs along ex and source y along ey.
        const Vector2 corners[4] = {origin, origin + ex, origin + ex + ey, origin + ey};
        const Rect clip(0, 0, 200, 160);
        SoftSurface margins(200, 160), runs(200, 160);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) margins.at(x, y) = runs.at(x, y) = got.at(x, y);
        SoftBlitQuad(got.s, clip, source.s, c.src, corners, c.tint);
        const auto rows = MarginRows(source);
        const auto solid = SolidRuns(source);
        SoftBlitQuad(margins.s, clip, source.s, c.src, corners, c.tint, rows.data());
        EXPECT_TRUE(Same(got, margins)) << "skipping the clear margins changes nothing";
        SoftBlitQuad(runs.s, clip, source.s, c.src, corners, c.tint, rows.data(), solid.data());
        EXPECT_TRUE(Same(got, runs)) << "copying the opaque runs changes nothing";
        int drawn = 0, worst = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) {
                float s, t;
                const bool inside = InverseMap(corners, x + 0.5f, y + 0.5f, s, t);
                // Centres within a hair of an edge may fall either way.
                if (std::min({std::abs(s), std::abs(s - 1), std::abs(t), std::abs(t - 1)}) < 1e-3f) continue;
                const float u = c.src.x + s * c.src.width, v = c.src.y + t * c.src.height;
                // So may texel picks within a hair of a texel's edge.
                if (std::abs(u - std::round(u)) < 1e-3f || std::abs(v - std::round(v)) < 1e-3f) continue;
                if (inside) {
                    const int sx = std::clamp(static_cast<int>(std::floor(u)), 0, 39);
                    const int sy = std::clamp(static_cast<int>(std::floor(v)), 0, 29);
                    want.at(x, y) = Model(want.at(x, y), source.at(sx, sy), c.tint);
                    ++drawn;
                }
                // Runs for pixels outside the quad as well. There want still holds the backdrop,
                // so stray drawing counts as an error.
                for (int ch = 0; ch < 4; ++ch)
                    worst = std::max(worst, std::abs(Channel(got.at(x, y), ch) - Channel(want.at(x, y), ch)));
            }
        // Guards against a comparison that passes because the quad covered next to nothing. The
        // smallest one, sheared and shrunk, has an area of about 700 pixels.
        EXPECT_GT(drawn, 300);
        // Whole steps: one rounding for a plain blend, one more where a tint is multiplied in.
        EXPECT_LE(worst, c.tint == Color::white() ? 1 : 2);
    }
}

TEST(SoftBlitTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // Half-seen white over black: a pixel drawn twice would come out lighter, one missed
    // stays black. The diagonal runs through pixel centres.
    SoftSurface target(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) target.at(x, y) = PackPixel(0, 0, 0, 255);
    const Color half(1, 1, 1, 0.5f);
    const Vertex2D v[4] = {{{2, 2}, half, {0, 0}}, {{22, 2}, half, {1, 0}}, {{22, 22}, half, {1, 1}}, {{2, 22}, half, {0, 1}}};
    // Both triangles use the edge from vertex 0 to vertex 2, the diagonal whose ownership is being
    // tested.
    const int quadAsTwo[6] = {0, 1, 2, 0, 2, 3};
    SoftTriangles(target.s, Rect(0, 0, 24, 24), nullptr, v, quadAsTwo, 6);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool in = x >= 2 && x < 22 && y >= 2 && y < 22;
            // One layer of half white gives 127.5, rounded to 128. A second layer would bring the
            // pixel to about 191.
            EXPECT_EQ(Channel(target.at(x, y), 0), in ? 128 : 0) << x << "," << y;
        }
    // The same square as a quad of any shape: its two triangles meet the same way.
    SoftSurface quad(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) quad.at(x, y) = PackPixel(0, 0, 0, 255);
    SoftSurface white(1, 1);
    white.at(0, 0) = PackPixel(255, 255, 255, 255);
    // The last corner is one pixel lower, so this is no parallelogram. The quad now reaches partly
    // into row 22, which is why only the square's own rows are checked below.
    const Vector2 kite[4] = {{2, 2}, {22, 2}, {22, 22}, {2, 23}};
    SoftBlitQuad(quad.s, Rect(0, 0, 24, 24), white.s, Rect(0, 0, 1, 1), kite, half);
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 22; ++x) EXPECT_EQ(Channel(quad.at(x, y), 0), 128) << x << "," << y;
}

TEST(SoftBlitTest, TriangleColoursRunAcrossAndFillsAndClearsKeepToTheClip) {
    SoftSurface target(40, 40);
    const Vertex2D v[3] = {{{0, 0}, Color::red(), {0, 0}}, {{40, 0}, Color::green(), {0, 0}}, {{0, 40}, Color::blue(), {0, 0}}};
    const int tri[3] = {0, 1, 2};
    SoftTriangles(target.s, Rect(0, 0, 40, 40), nullptr, v, tri, 3);
    // The target was never painted, so the check beyond the hypotenuse leans on a new SDL surface
    // starting as zeros. The centre of (13, 13) weighs red 0.325, green and blue 0.3375, so all
    // three lie near 255 / 3 = 85; (30, 30) is past the line x + y = 40.
    const uint32_t nearRed = target.at(0, 0), middle = target.at(13, 13), past = target.at(30, 30);
    EXPECT_GT(Channel(nearRed, 0), 240);
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(Channel(middle, ch), 85, 8) << ch;
    EXPECT_EQ(Channel(past, 3), 0) << "beyond the hypotenuse nothing is drawn";

    SoftSurface fill(10, 10);
    SoftClear(fill.s, Rect(0, 0, 10, 10), Rect(0, 0, 10, 10), Color(0, 0, 1, 1));
    // The fill spans the surface but the clip leaves columns 2 to 5, from row 2 down. The clip's
    // height runs to 12, past the surface, which must do no harm.
    SoftFill(fill.s, Rect(2, 2, 4, 10), Rect(0, 0, 10, 10), Color(1, 0, 0, 0.5f));
    SoftClear(fill.s, Rect(0, 0, 10, 10), Rect(8, 8, 2, 2), Color::clear());
    EXPECT_EQ(fill.at(0, 0), PackPixel(0, 0, 255, 255));
    EXPECT_EQ(Channel(fill.at(3, 3), 0), 128);
    // The halves have to add up to 255: 128 steps of red leave 127 of blue. Rounding both up from
    // 127.5 would give 128 twice.
    EXPECT_EQ(Channel(fill.at(3, 3), 2), 127);
    EXPECT_EQ(fill.at(6, 3), PackPixel(0, 0, 255, 255)) << "the clip ends at 6";
    EXPECT_EQ(fill.at(9, 9), 0u) << "a clear replaces, alpha included";
}

}  // namespace
