#pragma once
// Where the island's characters may walk: the land of the island's layout (away from the
// coast by a body's width), without its ponds, without the ground under the map objects
// that stand at the current task progress (bridges and piers may be walked over) and under
// the base map's standing scenery (trees, rocks, lanterns, fences, landmarks). The
// streams can be waded through: each carries a wave-area trigger that shows a wading
// character's water spray. The walkable grid is rebuilt when stories place or remove map
// objects.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MapObjManager;
class MapObj;

namespace engine {
class NavSurface;
class SpriteRenderer;
}  // namespace engine

class IslandWalkArea : public engine::Behaviour {
public:
    static constexpr const char* LayoutResource = "Map/Island";
    static constexpr float CellSize = 0.15f;
    static constexpr float BodyMargin = 0.3f;  // kept from coasts and obstacles
    static constexpr float PondMargin = 0.35f;
    static constexpr float StreamReach = 0.25f;  // wave area beyond the stream's own width

    struct Stream {
        float width = 0.6f;
        std::vector<engine::Vector2> points;  // x, z
    };
    struct Pond {
        engine::Vector2 center{0};
        float radius = 1;
    };
    // The parts of the island's layout that decide walking.
    struct Layout {
        std::vector<engine::Vector2> land;  // x, z; at least 3 points
        std::vector<Pond> ponds;
        std::vector<Stream> streams;
    };

    // The layout from the island's layout file; none when it is not a usable layout.
    static std::optional<Layout> ParseLayout(std::string_view json);
    // The ground a map object stands on (x, z corners), or none when it may be walked over.
    static std::vector<engine::Vector2> Footprint(const MapObj& obj);
    // The same for a piece of the base map's scenery, from its picture.
    static std::vector<engine::Vector2> SceneryFootprint(const engine::SpriteRenderer& deco);

    engine::NavSurface* surface() const { return surface_.get(); }

    // Lays out the walkable grid and the wave areas for the island's objects.
    void Build(MapObjManager* objects);
    // Every so often: rebuilds the grid when the set of map objects changed.
    void Refresh(MapObjManager* objects);

private:
    void MakeWaveAreas(const Layout& layout);
    void MarkObstacles(MapObjManager* objects);
    static std::string ObjectsKey(MapObjManager* objects);

    engine::Ref<engine::NavSurface> surface_;
    std::optional<Layout> layout_;
    std::string objectsKey_;
    int refreshCountdown_ = 0;
};
