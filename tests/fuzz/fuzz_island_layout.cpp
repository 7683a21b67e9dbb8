// The island's layout file as the characters' walking area reads it; what parses is laid out
// on a walkable grid and walked across.
#include "engine/core/GameObject.h"
#include "engine/physics/NavSurface.h"
#include "game/island/IslandWalkArea.h"
#include "FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    auto layout = IslandWalkArea::ParseLayout(fuzz::Bytes(data, size));
    if (!layout) return 0;
    // The same grid the island builds, kept small so a huge layout stays quick.
    engine::GameObject* go = engine::GameObject::Create("fuzz_walk_area");
    engine::NavSurface& grid = *go->AddComponent<engine::NavSurface>();
    engine::Vector2 lo = layout->land.front(), hi = lo;
    for (const auto& p : layout->land) lo = glm::min(lo, p), hi = glm::max(hi, p);
    grid.origin = lo;
    grid.size = glm::max(hi - lo, engine::Vector2(0.1f));
    grid.cellSize = std::max(grid.size.x, grid.size.y) / 48;
    grid.erodeRadius = grid.cellSize;
    grid.walkable.push_back(layout->land);
    for (const auto& pond : layout->ponds)
        grid.AddObstacleBox(pond.center, engine::Vector2(pond.radius));
    grid.Rebuild();
    const engine::Vector3 a(lo.x, 0, lo.y), b(hi.x, 0, hi.y);
    (void)grid.FindPath(a, b);
    engine::Object::DestroyImmediate(go);
    return 0;
}
