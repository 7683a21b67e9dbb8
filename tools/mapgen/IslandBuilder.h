#pragma once
// Builds the island's templates from its layout: the base map ("Map": a root with the
// child "ground" holding one Area per area, each with its "center", its ground tiles and
// its scenery), the map-object templates ("MapObjs/<file_name>") and the cloud layer
// ("MapObjs/Clouds"). The tile grid is the game's own authoring grid (Map, MapPiece);
// the rest is placed by rules from the layout, with a seeded random source, so the same
// layout always gives the same island.
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace mapgen {

using Json = nlohmann::ordered_json;

struct Point {
    float x = 0, z = 0;
};

class IslandBuilder {
public:
    // layout: resources/Map/Island.json; objects: resources/Map/MapObjects.json;
    // master: the rows of MasterMapobject.
    IslandBuilder(Json layout, Json objects, Json master);

    // Template path without extension ("Map", "MapObjs/Clouds") -> prefab JSON.
    std::map<std::string, Json> Build();
    // What the build noticed (objects off their area or in water, roads over water).
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    enum class Cell { Sea, Shallow, Land, Water };
    struct Tile {
        int x = 0, y = 0;
        Point world;
        Cell cell = Cell::Sea;
        int area = 0;
        bool road = false, plaza = false, shore = false;
        std::string waterKind = "Water";
    };

    void MakeGrid();
    void Classify();
    Json BuildMap();
    Json BuildObjectTemplate(const Json& kind, const std::string& variant) const;
    Json BuildClouds() const;

    int NearestArea(Point p) const;
    float RoadDistance(Point p) const;
    float StreamDistance(Point p, float* width = nullptr) const;
    bool OnLand(Point p) const;
    const Tile* TileAt(Point p) const;
    std::string TerrainSprite(const Tile& t, int& order) const;
    unsigned Hash(int x, int y) const;

    Json layout_, objects_, master_;
    std::vector<Tile> tiles_;
    std::vector<Point> land_;
    std::map<int, Point> centres_;
    Point origin_;
    float width_ = 2, halfHeight_ = 0.5f;
    int countX_ = 0, countY_ = 0;
    std::vector<std::string> warnings_;
};

}  // namespace mapgen
