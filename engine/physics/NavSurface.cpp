/*
 * Keeps a walkability grid over the XZ plane and answers point, line and path queries from it.
 * Rebuild marks cells from the polygons, with obstacles overriding walkable areas, and Erode then
 * trims the cells near blocked ones. Public queries call EnsureBuilt first, so the grid is made on
 * first use and again after AddObstacleBox. FindPath snaps both ends to the grid, tries a straight
 * line, and only then searches and shortens the result.
 */
#include "engine/physics/NavSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace engine {
namespace {

Ref<NavSurface> g_current;

// Even-odd rule: each edge that a ray towards +x crosses flips the result. The y of these points
// is world z.
bool InPolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[j];
        // The first test is true only when the edge's ends lie on different sides of p.y, so the
        // division never meets a zero height. Its one-sided comparison counts a shared vertex
        // once.
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside;
}

}  // namespace

NavSurface* NavSurface::current() { return g_current.get(); }

void NavSurface::Awake() {
    // The first surface to wake stays current, and later ones do not replace it.
    if (!g_current) g_current = this;
}

void NavSurface::OnDestroy() {
    // Only the current surface clears the slot. No other surface is promoted, so current() is null
    // until another one wakes.
    if (g_current.get() == this) g_current.Reset();
}

void NavSurface::AddObstacleBox(Vector2 c, Vector2 h) {
    obstacles.push_back({{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
    // The grid is only marked stale, so several boxes added in a row cost one rebuild at the next
    // query.
    built_ = false;
}

void NavSurface::Rebuild() {
    // Keeps the divisions by cellSize below from meeting zero or a negative value.
    cellSize = std::max(cellSize, 0.01f);
    cols_ = std::max(1, static_cast<int>(std::ceil(size.x / cellSize)));
    rows_ = std::max(1, static_cast<int>(std::ceil(size.y / cellSize)));
    // Cells are stored row by row, with index z * cols_ + x. A size of 20 with cells of 0.25 gives
    // 80 by 80.
    cells_.assign(static_cast<size_t>(cols_) * rows_, 0);
    for (int z = 0; z < rows_; ++z) {
        for (int x = 0; x < cols_; ++x) {
            Vector3 c = CellCenter(x, z);
            Vector2 p(c.x, c.z);
            // A cell is judged by its center alone. With no walkable polygons it starts out
            // walkable.
            bool ok = walkable.empty();
            for (auto& poly : walkable)
                if (poly.size() >= 3 && InPolygon(poly, p)) ok = true;
            for (auto& poly : obstacles)
                if (poly.size() >= 3 && InPolygon(poly, p)) ok = false;
            cells_[static_cast<size_t>(z) * cols_ + x] = ok ? 1 : 0;
        }
    }
    Erode();
    built_ = true;
}

void NavSurface::Erode() {
    // The small offset stops rounding noise from adding a ring when the radius is a whole number
    // of cells: 0.5 / 0.25 stays 2.
    const int r = static_cast<int>(std::ceil(erodeRadius / cellSize - 1e-4f));
    if (r <= 0) return;
    const float reach = erodeRadius / cellSize;
    // Results go to a copy, because clearing cells in place would make their neighbors erode in
    // turn and spread the border too far.
    std::vector<unsigned char> out = cells_;
    for (int z = 0; z < rows_; ++z)
        for (int x = 0; x < cols_; ++x) {
            size_t i = static_cast<size_t>(z) * cols_ + x;
            if (!cells_[i]) continue;
            bool clear = true;
            for (int dz = -r; dz <= r && clear; ++dz)
                for (int dx = -r; dx <= r; ++dx) {
                    // Keeps the neighborhood round: with a reach of 2, offset (2, 0) counts, but
                    // (2, 1) has 5 > 4 and is skipped.
                    if (static_cast<float>(dx * dx + dz * dz) > reach * reach) continue;
                    // Cells outside the grid read as unwalkable, so the outer edge is trimmed as
                    // well. CellWalkable does not call EnsureBuilt, which would start another
                    // rebuild here.
                    if (!CellWalkable(x + dx, z + dz)) {
                        clear = false;
                        break;
                    }
                }
            out[i] = clear ? 1 : 0;
        }
    cells_ = std::move(out);
}

void NavSurface::EnsureBuilt() const {
    if (!built_) const_cast<NavSurface*>(this)->Rebuild();
}

bool NavSurface::ToCell(Vector3 p, int& cx, int& cz) const {
    // Floor rather than a plain cast, which would round -0.4 to 0 and take a point just outside
    // for the first cell. The indices are written even when the result is false.
    cx = static_cast<int>(std::floor((p.x - origin.x) / cellSize));
    cz = static_cast<int>(std::floor((p.z - origin.y) / cellSize));
    return cx >= 0 && cz >= 0 && cx < cols_ && cz < rows_;
}

Vector3 NavSurface::CellCenter(int cx, int cz) const {
    return {origin.x + (cx + 0.5f) * cellSize, height, origin.y + (cz + 0.5f) * cellSize};
}

bool NavSurface::CellWalkable(int cx, int cz) const {
    if (cx < 0 || cz < 0 || cx >= cols_ || cz >= rows_) return false;
    return cells_[static_cast<size_t>(cz) * cols_ + cx] != 0;
}

bool NavSurface::IsWalkable(Vector3 p) const {
    EnsureBuilt();
    int cx, cz;
    return ToCell(p, cx, cz) && CellWalkable(cx, cz);
}

std::optional<Vector3> NavSurface::SamplePosition(Vector3 p, float maxDistance) const {
    EnsureBuilt();
    if (IsWalkable(p)) return Vector3(p.x, height, p.z);
    int cx, cz;
    // The result is ignored on purpose: p may lie off the grid, and CellWalkable rejects the
    // indices that fall outside.
    ToCell(p, cx, cz);
    int reach = static_cast<int>(std::ceil(maxDistance / cellSize));
    std::optional<Vector3> best;
    // Starting from the squared limit turns away centers beyond maxDistance without a separate
    // test.
    float bestD = maxDistance * maxDistance;
    for (int dz = -reach; dz <= reach; ++dz)
        for (int dx = -reach; dx <= reach; ++dx) {
            if (!CellWalkable(cx + dx, cz + dz)) continue;
            Vector3 c = CellCenter(cx + dx, cz + dz);
            float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
            if (d <= bestD) {
                bestD = d;
                best = c;
            }
        }
    return best;
}

bool NavSurface::LineWalkable(Vector3 a, Vector3 b) const {
    EnsureBuilt();
    float len = std::hypot(b.x - a.x, b.z - a.z);
    // Samples lie at most half a cell apart, and at least both ends are tested even for a zero
    // length.
    int steps = std::max(1, static_cast<int>(std::ceil(len / (cellSize * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        if (!IsWalkable(a + (b - a) * t)) return false;
    }
    return true;
}

std::vector<Vector3> NavSurface::FindPath(Vector3 start, Vector3 end) const {
    EnsureBuilt();
    auto s = SamplePosition(start, 2.0f);
    auto e = SamplePosition(end, 2.0f);
    // An end with no walkable cell within 2 units makes the path empty.
    if (!s || !e) return {};
    if (LineWalkable(*s, *e)) return {*s, *e};
    int sx, sz, ex, ez;
    ToCell(*s, sx, sz);
    ToCell(*e, ex, ez);
    // A* over the 8-connected grid; diagonals may not cut corners.
    size_t n = static_cast<size_t>(cols_) * rows_;
    std::vector<float> g(n, 1e30f);
    std::vector<int> from(n, -1);
    std::vector<unsigned char> closed(n, 0);
    auto idx = [this](int x, int z) { return static_cast<size_t>(z) * cols_ + x; };
    auto h = [&](int x, int z) {
        float dx = std::abs(x - ex), dz = std::abs(z - ez);
        // Counts diagonal steps for the shorter side and straight ones for the rest: 3 by 1 cells
        // gives 4 - 0.586 = 3.414. This never exceeds the real cost, so the search still finds a
        // shortest grid path.
        return (dx + dz) + (1.41421356f - 2.0f) * std::min(dx, dz);
    };
    using Node = std::pair<float, int>;
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
    g[idx(sx, sz)] = 0;
    open.push({h(sx, sz), static_cast<int>(idx(sx, sz))});
    bool found = false;
    while (!open.empty()) {
        int cur = open.top().second;
        open.pop();
        // A cell is pushed again whenever a cheaper way to it is found, so older entries remain in
        // the queue and are dropped here.
        if (closed[cur]) continue;
        closed[cur] = 1;
        int cx = cur % cols_, cz = cur / cols_;
        if (cx == ex && cz == ez) {
            found = true;
            break;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz) continue;
                int nx = cx + dx, nz = cz + dz;
                if (!CellWalkable(nx, nz)) continue;
                // A diagonal needs both adjoining straight cells free.
                if (dx && dz && (!CellWalkable(cx + dx, cz) || !CellWalkable(cx, cz + dz))) continue;
                float cost = g[cur] + ((dx && dz) ? 1.41421356f : 1.0f);
                size_t ni = idx(nx, nz);
                if (cost < g[ni]) {
                    g[ni] = cost;
                    from[ni] = cur;
                    open.push({cost + h(nx, nz), static_cast<int>(ni)});
                }
            }
    }
    if (!found) return {};
    std::vector<Vector3> cells;
    // Walks back from the end until the start, whose from entry is still -1, and so needs
    // reversing.
    for (int c = static_cast<int>(idx(ex, ez)); c != -1; c = from[c]) cells.push_back(CellCenter(c % cols_, c / cols_));
    std::reverse(cells.begin(), cells.end());
    // The exact end points replace their cell centers, so the path does not begin or finish with a
    // small detour.
    cells.front() = *s;
    cells.back() = *e;
    // Keep only the corners: skip every point that a straight walk can pass by.
    std::vector<Vector3> path{cells.front()};
    size_t i = 0;
    while (i + 1 < cells.size()) {
        // Tries the farthest cell first and moves closer until the line is free. The next cell is
        // accepted without a test, so i advances on each pass.
        size_t j = cells.size() - 1;
        while (j > i + 1 && !LineWalkable(cells[i], cells[j])) --j;
        path.push_back(cells[j]);
        i = j;
    }
    return path;
}

LUMORA_REGISTER_AS(NavSurface, "NavSurface");

}  // namespace engine
