/*
 * Queues copies and fills for one surface and leaves out pixels that later ones paint over with
 * opaque ones. Flush() makes two passes: from last to first it finds with Uncovered() what still
 * shows of each command and records with Cover() what that command hides, then from first to last
 * Draw() paints what shows. The commands share target_, so work for another surface flushes the
 * queue first, and they only borrow their sources' pixels.
 */
#include "engine/render/SoftBatch.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Enough for the gaps between a row's covered runs; past it the shortest run is forgotten
// (which only leaves more to draw).
constexpr size_t kMaxRunsPerRow = 24;

}  // namespace

SoftBatch::Command* SoftBatch::Add(SDL_Surface* target, Command::Kind kind, const Rect& clip, const SDL_Surface* source,
                                   Rect src, Color tint, const int32_t* rows, const int32_t* solid) {
    if (!target || !source) return nullptr;
    if (target != target_) Flush();
    target_ = target;
    // The pointer returned reaches into commands_ and holds only until the next command is added
    // or the queue is flushed.
    Command& c = commands_.emplace_back();
    c.kind = kind;
    c.clip = clip;
    c.source = source;
    c.src = src;
    c.tint = tint;
    c.rows = rows;
    c.solid = rows ? solid : nullptr;
    return &c;
}

void SoftBatch::Blit(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src, Rect dst, bool flipX,
                     bool flipY, Color tint, const int32_t* rows, const int32_t* solid) {
    if (Command* c = Add(target, Command::Kind::Upright, clip, source, src, tint, rows, solid)) {
        c->dst = dst;
        c->flipX = flipX;
        c->flipY = flipY;
    }
}

void SoftBatch::BlitQuad(SDL_Surface* target, const Rect& clip, const SDL_Surface* source, Rect src,
                         const Vector2 corners[4], Color tint, const int32_t* rows, const int32_t* solid) {
    if (Command* c = Add(target, Command::Kind::Quad, clip, source, src, tint, rows, solid))
        std::copy(corners, corners + 4, c->corners);
}

void SoftBatch::Fill(SDL_Surface* target, const BlitBox& box, uint32_t pixel) {
    if (!target) return;
    if (target != target_) Flush();
    target_ = target;
    Command c;
    c.kind = Command::Kind::Fill;
    // Clipped here because Draw() writes a fill's words straight into the rows: on a target 16
    // wide, columns -5 to 20 become 0 to 16.
    c.box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, target->w), std::min(box.y1, target->h)};
    c.pixel = pixel;
    if (!c.box.empty()) commands_.push_back(c);
}

void SoftBatch::Draw(const Command& c, const VisibleRuns* visible) const {
    switch (c.kind) {
        case Command::Kind::Quad:
            SoftBlitQuad(target_, c.clip, c.source, c.src, c.corners, c.tint, c.rows, c.solid, visible);
            break;
        case Command::Kind::Upright:
            SoftBlit(target_, c.clip, c.source, c.src, c.dst, c.flipX, c.flipY, c.tint, c.rows, c.solid, visible);
            break;
        case Command::Kind::Fill: {
            auto fill = [&](int y, int x0, int x1) {
                uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                                            static_cast<size_t>(y) * target_->pitch);
                SoftFillWords(row + x0, x1 - x0, c.pixel);
            };
            if (!visible) {
                for (int y = c.box.y0; y < c.box.y1; ++y) fill(y, c.box.x0, c.box.x1);
                break;
            }
            // Row r owns the runs from first[r] up to first[r + 1]: with first = {0, 2, 2, 3}, row
            // 0 has two runs, row 1 none and row 2 one.
            for (size_t r = 0; r + 1 < visible->first.size(); ++r)
                for (int k = visible->first[r]; k < visible->first[r + 1]; ++k)
                    fill(visible->y0 + static_cast<int>(r), visible->runs[static_cast<size_t>(k)].x0,
                         visible->runs[static_cast<size_t>(k)].x1);
            break;
        }
    }
}

// Walks the covered runs, sorted and apart, and keeps the gaps: [0, 10) against {2, 4} and {6, 12}
// leaves {0, 2} and {4, 6}. cut is set but never reset here, so it gathers over all rows of a
// command.
bool SoftBatch::Uncovered(int y, int x0, int x1, bool& cut, std::vector<PixelRun>& out) const {
    const auto& covered = cover_[static_cast<size_t>(y)];
    const size_t before = out.size();
    int at = x0;
    for (const PixelRun& r : covered) {
        if (r.x1 <= at) continue;
        if (r.x0 >= x1) break;
        cut = true;
        if (r.x0 > at) out.push_back({at, r.x0});
        at = std::max(at, r.x1);
        if (at >= x1) break;
    }
    if (at < x1) out.push_back({at, x1});
    return out.size() > before;
}

// Keeps the row sorted with gaps between its runs, as Uncovered() needs: adding [4, 8) to {0, 4}
// and {8, 12} leaves the single run {0, 12}.
void SoftBatch::Cover(int y, int x0, int x1) {
    auto& covered = cover_[static_cast<size_t>(y)];
    if (covered.empty()) coveredRows_.push_back(y);
    // The runs it touches or meets become one.
    auto first = std::lower_bound(covered.begin(), covered.end(), x0,
                                  [](const PixelRun& r, int v) { return r.x1 < v; });
    auto last = first;
    while (last != covered.end() && last->x0 <= x1) {
        x0 = std::min(x0, last->x0);
        x1 = std::max(x1, last->x1);
        ++last;
    }
    first = covered.erase(first, last);
    covered.insert(first, PixelRun{x0, x1});
    if (covered.size() > kMaxRunsPerRow)
        covered.erase(std::min_element(covered.begin(), covered.end(), [](const PixelRun& a, const PixelRun& b) {
            return a.x1 - a.x0 < b.x1 - b.x0;
        }));
}

// On one row, take a clear of [0, 10) followed by an opaque sprite over [3, 6): the sprite is
// drawn whole, the clear paints only {0, 3} and {6, 10}, and lastCovered_ becomes 1.
void SoftBatch::Flush() {
    lastCovered_ = 0;
    if (commands_.empty()) return;
    // Alone in the queue, a command has nothing over it and needs no coverage.
    if (commands_.size() == 1) {
        Draw(commands_.front(), nullptr);
        commands_.clear();
        return;
    }
    const size_t n = commands_.size();
    // Grows to the tallest target seen and is kept; its rows are empty here because the last
    // Flush() cleared those it had filled.
    if (cover_.size() < static_cast<size_t>(target_->h)) cover_.resize(static_cast<size_t>(target_->h));
    shown_.assign(n, Shown::None);
    if (visible_.size() < n) visible_.resize(n);
    // From the front copy back: what is left of each once the ones after it have painted
    // their opaque pixels, then what it paints opaque itself.
    for (size_t i = n; i-- > 0;) {
        const Command& c = commands_[i];
        BlitBox box = c.box;
        const bool any = c.kind == Command::Kind::Fill ? !box.empty()
                         : c.kind == Command::Kind::Quad ? SoftBlitQuadBox(target_, c.clip, c.corners, box)
                                                         : SoftBlitBox(target_, c.clip, c.source, c.src, c.dst, box);
        if (!any) continue;
        VisibleRuns& v = visible_[i];
        v.y0 = box.y0;
        v.first.clear();
        v.runs.clear();
        bool cut = false, left = false;
        for (int y = box.y0; y < box.y1; ++y) {
            v.first.push_back(static_cast<int>(v.runs.size()));
            // Not a short-circuit or: Uncovered() must run for every row to fill v.runs, even once
            // something was found left.
            left |= Uncovered(y, box.x0, box.x1, cut, v.runs);
        }
        v.first.push_back(static_cast<int>(v.runs.size()));
        if (!left) {
            ++lastCovered_;
            continue;  // hidden: what it would paint opaque is painted over anyway
        }
        shown_[i] = cut ? Shown::Part : Shown::Whole;
        if (cut) ++lastCovered_;
        if (c.kind == Command::Kind::Fill) {
            // It replaces what is under it: nothing earlier shows there.
            for (int y = box.y0; y < box.y1; ++y) Cover(y, box.x0, box.x1);
            continue;
        }
        // Quads and copies without opaque runs hide nothing beneath them, though they can be
        // hidden themselves.
        if (c.kind == Command::Kind::Quad || !c.solid) continue;
        opaque_.clear();
        SoftBlitOpaqueRuns(target_, c.clip, c.source, c.src, c.dst, c.flipX, c.flipY, c.tint, c.rows, c.solid, opaque_);
        // Added only after this command's own visible runs were worked out, or it would hide
        // itself.
        for (const RowRun& r : opaque_) Cover(r.y, r.x0, r.x1);
    }
    // Back in queue order, because a translucent pixel blends with what the earlier commands left
    // there.
    for (size_t i = 0; i < n; ++i)
        if (shown_[i] != Shown::None) Draw(commands_[i], shown_[i] == Shown::Part ? &visible_[i] : nullptr);
    for (int y : coveredRows_) cover_[static_cast<size_t>(y)].clear();
    coveredRows_.clear();
    commands_.clear();
}

}  // namespace engine
