#pragma once
// Sprite copies into one surface, kept until Flush and then drawn in the order they came,
// except that a pixel a later copy paints over with an opaque source pixel is not drawn by
// the earlier ones: the result is the same as drawing each at once. Island ground tiles and
// a character's layered parts cover one another several times over; this draws each
// pixel about once.
//
// The sources' pixels (and their row tables) must stay as they are until Flush.
#include "engine/math/Math.h"
#include "engine/render/SoftBlit.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class SoftBatch {
public:
    // As SoftBlit and SoftBlitQuad. A copy into another surface than the batched ones
    // flushes them first.
    void Blit(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst, bool flipX,
              bool flipY, Color tint, const int32_t* rows, const int32_t* solid);
    void BlitQuad(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src,
                  const Vector2 corners[4], Color tint, const int32_t* rows, const int32_t* solid);
    // Replaces the pixels of box with `pixel` (a clear), in turn with the copies: what later
    // copies paint opaque over is not cleared first.
    void Fill(SDL_Surface* target, const BlitBox& box, uint32_t pixel);
    // Draws what is kept and forgets it.
    void Flush();
    bool empty() const { return commands_.empty(); }
    // How many copies the last Flush drew only in part, or not at all, as covered.
    int lastCovered() const { return lastCovered_; }

private:
    struct Command {
        enum class Kind { Upright, Quad, Fill } kind = Kind::Upright;
        BlitBox box;  // of a fill
        uint32_t pixel = 0;
        Rect clip;
        const SDL_Surface* source = nullptr;
        Rect src, dst;
        Vector2 corners[4];
        bool flipX = false, flipY = false;
        Color tint;
        const int32_t* rows = nullptr;
        const int32_t* solid = nullptr;
    };
    enum class Shown { None, Whole, Part };
    // A new copy into target with the fields both kinds share (null: nothing to draw).
    Command* Add(SDL_Surface* target, Command::Kind kind, const Rect& clip, const SDL_Surface* source, Rect src,
                 Color tint, const int32_t* rows, const int32_t* solid);
    void Draw(const Command& c, const VisibleRuns* visible) const;
    // Removes from [x0, x1) of row y what later copies cover; true when something is left.
    bool Uncovered(int y, int x0, int x1, bool& cut, std::vector<PixelRun>& out) const;
    void Cover(int y, int x0, int x1);

    SDL_Surface* target_ = nullptr;
    std::vector<Command> commands_;
    std::vector<Shown> shown_;
    std::vector<VisibleRuns> visible_;
    std::vector<std::vector<PixelRun>> cover_;  // per target row: covered runs, left to right
    std::vector<int> coveredRows_;
    std::vector<RowRun> opaque_;
    int lastCovered_ = 0;
};

}  // namespace engine
