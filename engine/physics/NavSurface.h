#pragma once
// The walkable area agents move on: a grid over the XZ plane, marked walkable by
// polygons and blocked by obstacle polygons or boxes. One surface is current.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <optional>
#include <vector>

namespace engine {

class NavSurface : public Behaviour {
public:
    // Grid extent in world units (XZ) and cell size.
    Vector2 origin{-10, -10};
    Vector2 size{20, 20};
    float cellSize = 0.25f;
    // Walkable polygons (XZ points); none means the whole rectangle is walkable.
    std::vector<std::vector<Vector2>> walkable;
    std::vector<std::vector<Vector2>> obstacles;
    float height = 0;  // the surface's Y
    // Cells closer than this to anything unwalkable are left out too, so an agent's body
    // stays clear of edges and obstacles.
    float erodeRadius = 0;

    static NavSurface* current();
    void Awake() override;
    void OnDestroy() override;
    // Re-marks the grid after the polygons changed.
    void Rebuild();
    void AddObstacleBox(Vector2 center, Vector2 halfSize);

    bool IsWalkable(Vector3 p) const;
    // The nearest walkable point within maxDistance.
    std::optional<Vector3> SamplePosition(Vector3 p, float maxDistance) const;
    // Corner points from start to end around obstacles; empty when unreachable.
    std::vector<Vector3> FindPath(Vector3 start, Vector3 end) const;
    bool LineWalkable(Vector3 a, Vector3 b) const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("origin", origin);
        v("size", size);
        v("cellSize", cellSize);
        v("height", height);
        v("erodeRadius", erodeRadius);
    }

private:
    int cols_ = 0, rows_ = 0;
    std::vector<unsigned char> cells_;
    bool built_ = false;
    bool CellWalkable(int cx, int cz) const;
    bool ToCell(Vector3 p, int& cx, int& cz) const;
    Vector3 CellCenter(int cx, int cz) const;
    void EnsureBuilt() const;
    void Erode();
};

}  // namespace engine
