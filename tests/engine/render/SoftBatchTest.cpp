// Batched software copies against the same copies drawn one by one: byte for byte the same
// picture, while copies under opaque ones are left out in whole or in part.
#include "engine/render/SoftBatch.h"

#include "SoftSurface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {

// A sprite as the game's art has them: an opaque blob with a soft rim and a few holes and
// half-seen spots inside, clear around it; with its row tables (as Texture gives them).
struct Sprite {
    SoftSurface pixels;
    // Row tables with two numbers for each pixel row, a start and an end. The drawing calls take
    // them as raw pointers, so the sprite has to stay alive while they are in use.
    std::vector<int32_t> margins, solid;
    Sprite(int w, int h, std::mt19937& rng) : pixels(w, h) {
        std::uniform_int_distribution<int> byte(0, 255), spot(0, 40);
        const int r = byte(rng), g = byte(rng), b = byte(rng);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance of the pixel's middle from the sprite's centre, scaled so that the
                // edges are at -1 and 1 whatever the size.
                const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
                // Opaque up to a squared distance of 0.8, then fading to nothing at 1; at 0.9 the
                // alpha is (1 - 0.9) x 5 = 0.5.
                float a = std::clamp((1.0f - (dx * dx + dy * dy)) * 5.0f, 0.0f, 1.0f);
                // One pixel in 41 becomes a hole and one in 41 is halved, which breaks up the
                // opaque runs inside the blob.
                const int k = spot(rng);
                if (k == 0) a = 0;
                else if (k == 1) a *= 0.5f;
                // Red and green change from pixel to pixel, so a copy that reads a neighbouring
                // source pixel shows up as a difference.
                pixels.at(x, y) = PackPixel((r + x) & 255, (g + y) & 255, b, static_cast<int>(a * 255 + 0.5f));
            }
        // Both tables are worked out from the finished pixels and would be wrong if taken before
        // the loop.
        margins = MarginRows(pixels);
        solid = SolidRuns(pixels);
    }
};

// One drawing order that both paths can replay. `quad` decides which fields count: `corners` if
// set, otherwise `dst` with the two flips. The sprite is only pointed to, not owned.
struct Copy {
    const Sprite* sprite;
    Rect clip, dst;
    bool quad, flipX, flipY;
    Vector2 corners[4];
    Color tint;
};

// The reference path: the copy is on the target when this returns.
void DrawAtOnce(SDL_Surface* target, const Copy& c) {
    const SDL_Surface* src = c.sprite->pixels.s;
    const Rect whole(0, 0, static_cast<float>(src->w), static_cast<float>(src->h));
    if (c.quad)
        SoftBlitQuad(target, c.clip, src, whole, c.corners, c.tint, c.sprite->margins.data(), c.sprite->solid.data());
    else
        SoftBlit(target, c.clip, src, whole, c.dst, c.flipX, c.flipY, c.tint, c.sprite->margins.data(),
                 c.sprite->solid.data());
}

// Takes the same arguments as DrawAtOnce, but the batch may keep the copy back, so the target is
// complete only after a Flush.
void DrawBatched(SoftBatch& batch, SDL_Surface* target, const Copy& c) {
    const SDL_Surface* src = c.sprite->pixels.s;
    const Rect whole(0, 0, static_cast<float>(src->w), static_cast<float>(src->h));
    if (c.quad)
        batch.BlitQuad(target, c.clip, src, whole, c.corners, c.tint, c.sprite->margins.data(), c.sprite->solid.data());
    else
        batch.Blit(target, c.clip, src, whole, c.dst, c.flipX, c.flipY, c.tint, c.sprite->margins.data(),
                   c.sprite->solid.data());
}

// The first pixel where two surfaces differ, or -1.
long FirstDifference(SoftSurface& a, SoftSurface& b) {
    // Compares whole rows first and looks for the single pixel only in a row that differs. Both
    // surfaces must have the same size. The result is y x width + x, so in a surface 180 wide 365
    // means pixel (5, 2).
    for (int y = 0; y < a.s->h; ++y)
        if (std::memcmp(&a.at(0, y), &b.at(0, y), static_cast<size_t>(a.s->w) * 4) != 0)
            for (int x = 0; x < a.s->w; ++x)
                if (a.at(x, y) != b.at(x, y)) return static_cast<long>(y) * a.s->w + x;
    return -1;
}

TEST(SoftBatchTest, DrawsWhatTheCopiesDrawOneByOne) {
    // Scenes like the island's ground (many overlapping tiles, a little magnified), a
    // character's parts (one to one, some turned), and a mix of everything.
    struct Scene {
        const char* name;
        int copies;
        float minScale, maxScale;
        int turnedOneIn;  // 0: none turned
        int tintedOneIn;  // 0: none tinted
        bool clipped;
    };
    const Scene scenes[] = {
        {"ground tiles", 60, 1.11f, 1.11f, 0, 0, false},
        {"character parts", 14, 1.0f, 1.0f, 3, 0, false},
        {"turned and tinted", 30, 0.6f, 2.5f, 2, 3, false},
        {"clipped, mirrored and magnified", 40, 0.5f, 3.0f, 4, 4, true},
    };
    // A fixed seed, so that a failing scene and round come back on the next run.
    std::mt19937 rng(21);
    std::vector<std::unique_ptr<Sprite>> sprites;
    // Six sizes from 24 x 18 to 69 x 53.
    for (int k = 0; k < 6; ++k) sprites.push_back(std::make_unique<Sprite>(24 + 9 * k, 18 + 7 * k, rng));
    for (const Scene& sc : scenes) {
        SCOPED_TRACE(sc.name);
        for (int round = 0; round < 4; ++round) {
            SoftSurface once(180, 150), batched(180, 150);
            std::uniform_int_distribution<int> byte(0, 255);
            // Both surfaces start with the same noise, alpha included, so a pixel that is left out
            // or blended twice is unlikely to look right by chance.
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 180; ++x) once.at(x, y) = batched.at(x, y) = PackPixel(byte(rng), byte(rng), byte(rng), byte(rng));
            // Positions from -30 to 170 on a 180 x 150 surface let copies hang over the edges.
            std::uniform_real_distribution<float> pos(-30, 170), scale(sc.minScale, sc.maxScale), angle(-3.2f, 3.2f),
                unit(0, 1);
            // `chance` has 12 values, which 2, 3 and 4 divide evenly, so "one in N" is exact.
            std::uniform_int_distribution<int> pick(0, static_cast<int>(sprites.size()) - 1), chance(0, 11);
            std::vector<Copy> copies;
            for (int i = 0; i < sc.copies; ++i) {
                Copy c{};
                c.sprite = sprites[static_cast<size_t>(pick(rng))].get();
                const float w = c.sprite->pixels.s->w * scale(rng), h = c.sprite->pixels.s->h * scale(rng);
                // In the scene at scale 1 copies start on whole pixels; elsewhere x gets a
                // fraction as well.
                const Vector2 at(std::floor(pos(rng)) + (sc.minScale == 1.0f ? 0.0f : unit(rng)), std::floor(pos(rng)));
                c.clip = sc.clipped ? Rect(10.5f + 20 * unit(rng), 5 + 30 * unit(rng), 120, 100) : Rect(0, 0, 180, 150);
                c.tint = Color::white();
                // Zero is tested first because it means none, and a remainder by zero would be
                // undefined.
                if (sc.tintedOneIn && chance(rng) % sc.tintedOneIn == 0)
                    c.tint = chance(rng) % 2 ? Color(0.9f, 0.5f, 0.3f, 1) : Color(1, 1, 1, 0.6f);
                c.quad = sc.turnedOneIn && chance(rng) % sc.turnedOneIn == 0;
                if (c.quad) {
                    // Character parts turn by at most 3.2 x 0.02 = 0.064 radians, under four
                    // degrees; in the other scenes any angle can occur.
                    const float a = sc.minScale == 1.0f ? angle(rng) * 0.02f : angle(rng);
                    // The quad's two edges, at right angles to each other with lengths w and h.
                    // The corners then go round from `at`, not in zigzag.
                    const Vector2 ex = Vector2(std::cos(a), std::sin(a)) * w, ey = Vector2(-std::sin(a), std::cos(a)) * h;
                    c.corners[0] = at, c.corners[1] = at + ex, c.corners[2] = at + ex + ey, c.corners[3] = at + ey;
                } else {
                    c.dst = Rect(at.x, at.y, w, h);
                    c.flipX = sc.clipped && chance(rng) % 3 == 0;
                    c.flipY = sc.clipped && chance(rng) % 3 == 0;
                }
                copies.push_back(c);
            }
            SoftBatch batch;
            for (const Copy& c : copies) {
                DrawAtOnce(once.s, c);
                DrawBatched(batch, batched.s, c);
            }
            batch.Flush();
            EXPECT_EQ(FirstDifference(once, batched), -1) << "round " << round;
            // Without this check the comparison could pass with a batch that never leaves anything
            // out.
            EXPECT_GT(batch.lastCovered(), 0) << "round " << round << ": something was under something";
            EXPECT_TRUE(batch.empty());
        }
    }
}

TEST(SoftBatchTest, ACopyUnderAnOpaqueOneIsLeftOutAndAnotherSurfaceFlushesFirst) {
    std::mt19937 rng(4);
    Sprite sprite(40, 30, rng);
    SoftSurface a(100, 80), b(100, 80);
    SoftBatch batch;
    const Rect whole(0, 0, 40, 30), all(0, 0, 100, 80);
    // An opaque square over a smaller copy of the sprite inside its middle.
    SoftSurface square(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) square.at(x, y) = PackPixel(10, 200, 30, 255);
    std::vector<int32_t> squareRows;
    // Each row starts at 0 and ends at 40. The square is opaque throughout, so the same list
    // serves as both tables.
    for (int y = 0; y < 40; ++y) squareRows.insert(squareRows.end(), {0, 40});
    // Covers 25..45 by 25..40, wholly inside the square at 20..60 that is queued next.
    batch.Blit(a.s, all, sprite.pixels.s, whole, Rect(25, 25, 20, 15), false, false, Color::white(),
               sprite.margins.data(), sprite.solid.data());
    batch.Blit(a.s, all, square.s, Rect(0, 0, 40, 40), Rect(20, 20, 40, 40), false, false, Color::white(),
               squareRows.data(), squareRows.data());
    batch.Flush();
    // The pixel below would look the same if the hidden copy had been drawn; the count shows that
    // it was skipped.
    EXPECT_EQ(batch.lastCovered(), 1);
    EXPECT_EQ(a.at(30, 30), PackPixel(10, 200, 30, 255));

    // A copy into another surface draws what was kept first.
    SoftSurface want(100, 80);
    // Taken after the flush, so `want` starts from what `a` holds now. Both are 100 x 80, so one
    // block of memory with the same row length does it.
    std::memcpy(want.s->pixels, a.s->pixels, static_cast<size_t>(a.s->pitch) * 80);
    SoftBlit(want.s, all, sprite.pixels.s, whole, Rect(0, 0, 40, 30), false, false, Color::white(),
             sprite.margins.data(), sprite.solid.data());
    batch.Blit(a.s, all, sprite.pixels.s, whole, Rect(0, 0, 40, 30), false, false, Color::white(),
               sprite.margins.data(), sprite.solid.data());
    batch.Blit(b.s, all, sprite.pixels.s, whole, Rect(0, 0, 40, 30), false, false, Color::white(),
               sprite.margins.data(), sprite.solid.data());
    // Checked before Flush on purpose: only the change of target to `b` can have brought the
    // waiting copy into `a`.
    EXPECT_EQ(FirstDifference(a, want), -1) << "drawn before the copy into b";
    batch.Flush();
    // (20, 15) is the middle of the copy and lies above the square, which starts at y 20, so in
    // both surfaces only the sprite was drawn there.
    EXPECT_EQ(b.at(20, 15), a.at(20, 15));
}

}  // namespace
