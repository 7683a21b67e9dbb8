/*
 * Turns a layout, a table of object kinds and the rows of placed objects into prefab JSON keyed by
 * template path. Build runs the steps in a fixed order: MakeGrid fills tiles_, Classify marks each
 * tile as sea, shallow, land or water, BuildMap turns the marked tiles into nodes and scatters
 * scenery, and then come the object templates and the clouds. The later steps read tiles_, so they
 * can't run before the first two. Findings that don't stop the build collect in warnings_, while
 * missing layout keys read with at() throw.
 */
#include "IslandBuilder.h"

#include "engine/core/GameObject.h"
#include "game/island/Map.h"
#include "game/island/MapObjManager.h"
#include "game/island/MapTile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

namespace mapgen {
namespace {

// Projects p onto the line through a and b and clamps the result to the segment, so points beyond
// an end measure to that end. For a (0,0), b (4,0) and p (5,1), t is 20/16 = 1.25, clamped to 1,
// and the distance is hypot(1,1) = 1.41. A segment of no length leaves t at 0 and measures to a.
float SegmentDistance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dz = b.z - a.z, l = dx * dx + dz * dz;
    float t = l > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / l : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

// Reads [x, z]. A missing or non-numeric entry throws, and main reports that as a malformed
// layout.
Point P(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

float Dist(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Pads to two digits, so 3 becomes "03". Area node names and the paths in mapGrounds are both
// built with it and have to agree.
std::string Two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

float Round3(float v) { return std::round(v * 1000.0f) / 1000.0f; }

// A picture lying on the ground, facing the camera that looks down on it.
Json FlatSprite(const std::string& name, Point local, float y, const std::string& sprite, const std::string& layer,
                int order, float turn = 0) {
    // The 90 degrees about x lay the upright sprite flat; turn then goes about y, the vertical
    // axis.
    return Json{{"name", name},
                {"components",
                 Json::array({Json{{"type", "Transform"},
                                   {"localPosition", {Round3(local.x), Round3(y), Round3(local.z)}},
                                   {"localRotation", {90, turn, 0}}},
                              Json{{"type", "SpriteRenderer"},
                                   {"sprite", sprite},
                                   {"sortingLayerName", layer},
                                   {"sortingOrder", order}}})}};
}

// Draw orders within the "Map" sorting layer. A shore tile's sand (1) lies under its ground (2),
// and a water tile's bank (5) under its water (6), so the order of the values matters more than
// the values themselves.
constexpr int kOrderShallow = 0, kOrderSand = 1, kOrderGround = 2, kOrderPlaza = 3, kOrderRoad = 4, kOrderBank = 5,
              kOrderWater = 6, kOrderWave = -10;
constexpr float kDecoHeight = 1.9f;  // just under the map objects, which stand at 2

}  // namespace

IslandBuilder::IslandBuilder(Json layout, Json objects, Json master)
    : layout_(std::move(layout)), objects_(std::move(objects)), master_(std::move(master)) {
    // Read from layout_, since the parameter of nearly the same name has already been moved from.
    const Json& g = layout_.at("grid");
    width_ = g.value("width", 3.0f);
    halfHeight_ = g.value("half_height", 0.75f);
    countX_ = g.value("CountX", 10);
    countY_ = g.value("CountY", 18);
    // The origin is an x, y, z triple; the height at index 1 is not used.
    origin_ = {layout_.at("origin").at(0).get<float>(), layout_.at("origin").at(2).get<float>()};
    for (const auto& p : layout_.at("land")) land_.push_back(P(p));
    // Keyed by area id, so if two areas share an id the later centre replaces the earlier.
    for (const auto& a : layout_.at("areas")) centres_[a.at("id").get<int>()] = P(a.at("center"));
}

// Gives a tile a repeatable number from its grid position and the seed. Picture variants come from
// here and not from BuildMap's random source, so choosing them uses up no draws and can't shift
// the scattered scenery. The casts to unsigned make negative positions and overflowing products
// wrap in a defined way.
unsigned IslandBuilder::Hash(int x, int y) const {
    unsigned h = static_cast<unsigned>(layout_.value("seed", 1)) ^ (static_cast<unsigned>(x) * 73856093u) ^
                 (static_cast<unsigned>(y) * 19349663u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Even-odd test: each outline edge that crosses p's height to the right of p flips the result. In
// the square (0,0), (4,0), (4,4), (0,4), the point (1,1) has one such crossing, at x = 4, and is
// inside. With j starting at the last point the outline closes itself. An empty outline skips the
// loop and gives false.
bool IslandBuilder::OnLand(Point p) const {
    bool in = false;
    for (size_t i = 0, j = land_.size() - 1; i < land_.size(); j = i++) {
        const Point a = land_[i], b = land_[j];
        // The first test passes only if the edge's ends lie on different sides of p.z, so the
        // division by b.z - a.z can't be by zero.
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) in = !in;
    }
    return in;
}

// The map is walked by rising id and the comparison is strict, so a tie goes to the lowest id.
// Without any centres the answer is 0.
int IslandBuilder::NearestArea(Point p) const {
    int best = 0;
    float bestD = 1e9f;
    for (auto& [id, c] : centres_) {
        const float d = Dist(p, c);
        if (d < bestD) bestD = d, best = id;
    }
    return best;
}

// Roads are pairs of area ids, drawn as straight lines between the two centres. Pairs naming an
// unknown area are skipped, and with no roads at all the result stays at 1e9, which callers treat
// as far away.
float IslandBuilder::RoadDistance(Point p) const {
    float best = 1e9f;
    for (const auto& r : layout_.at("roads")) {
        auto a = centres_.find(r.at(0).get<int>()), b = centres_.find(r.at(1).get<int>());
        if (a == centres_.end() || b == centres_.end()) continue;
        best = std::min(best, SegmentDistance(p, a->second, b->second));
    }
    return best;
}

// Besides the distance it reports the width of the stream that was nearest. width is written only
// when some segment is found, so the caller has to give it a starting value.
float IslandBuilder::StreamDistance(Point p, float* width) const {
    float best = 1e9f;
    for (const auto& s : layout_.value("streams", Json::array())) {
        const auto& pts = s.at("points");
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const float d = SegmentDistance(p, P(pts[i]), P(pts[i + 1]));
            if (d < best) {
                best = d;
                if (width) *width = s.value("width", 0.6f);
            }
        }
    }
    return best;
}

// Lets a temporary Map component lay out the pieces, then keeps only index and position of each.
// It creates engine objects, so the engine must be running, which main sees to before calling
// Build.
void IslandBuilder::MakeGrid() {
    // The game's own authoring grid gives the tiles and their centres.
    engine::GameObject* go = engine::GameObject::Create("Map");
    Map* grid = go->AddComponent<Map>();
    grid->width = width_;
    grid->half_height = halfHeight_;
    grid->CountX = countX_;
    grid->CountY = countY_;
    grid->LoadAllPiece();
    tiles_.clear();
    for (const auto& piece : grid->mapPieces) {
        Tile t;
        // Index holds its coordinates as floating-point values; rounding avoids losing one where a
        // plain cast would cut 2.9999 down to 2.
        t.x = static_cast<int>(std::lround(piece->Index.x));
        t.y = static_cast<int>(std::lround(piece->Index.y));
        // Piece centres are relative to the grid; adding origin_ brings them into the coordinates
        // of the layout and the master rows.
        t.world = {origin_.x + piece->CenterPos.x, origin_.z + piece->CenterPos.z};
        tiles_.push_back(t);
    }
    // Goes only after the pieces have been copied into tiles_.
    engine::Object::DestroyImmediate(go);
    // Drawn from the north down, west to east, like the grid's own order reversed.
    std::sort(tiles_.begin(), tiles_.end(), [](const Tile& a, const Tile& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
}

// Gives the nearest tile however far away it is, so a point outside the grid gets a border tile.
// It is null only when there are no tiles. The pointer leads into tiles_ and holds until MakeGrid
// fills it again.
const IslandBuilder::Tile* IslandBuilder::TileAt(Point p) const {
    const Tile* best = nullptr;
    float bestD = 1e9f;
    for (const Tile& t : tiles_) {
        const float d = Dist(p, t.world);
        if (d < bestD) bestD = d, best = &t;
    }
    return best;
}

// Works in stages: first each tile by its own position, then by its neighbours. The neighbour
// stages compare tiles pairwise and need the land and water cells of the whole grid settled
// beforehand.
void IslandBuilder::Classify() {
    const float roadWidth = layout_.value("roadWidth", 0.55f);
    for (Tile& t : tiles_) {
        // Set even for sea tiles, since those that turn shallow later need an area to hang under.
        t.area = NearestArea(t.world);
        if (!OnLand(t.world)) continue;
        t.cell = Cell::Land;
        // The tile is water if the distance is below the stream's width, so width counts from the
        // middle line to each side. Starting at 0 keeps the test false when there are no streams.
        float w = 0;
        if (StreamDistance(t.world, &w) < w) t.cell = Cell::Water;
        // Ponds are checked after streams and may replace them; where ponds overlap, the last one
        // in the list sets waterKind.
        for (const auto& pond : layout_.value("ponds", Json::array()))
            if (Dist(t.world, P(pond.at("center"))) < pond.value("radius", 1.0f)) {
                t.cell = Cell::Water;
                t.waterKind = pond.value("kind", std::string("Water"));
            }
        // Water tiles get neither road nor plaza. Where a road crosses water, BuildMap looks for a
        // bridge instead.
        if (t.cell != Cell::Land) continue;
        t.road = RoadDistance(t.world) < roadWidth;
        for (const auto& a : layout_.at("areas"))
            if (a.at("id").get<int>() == t.area && a.contains("plaza") && Dist(t.world, P(a.at("center"))) < a.at("plaza").get<float>())
                t.plaza = true;
    }
    const float reach = layout_.value("shallowReach", 1.6f);
    for (Tile& t : tiles_) {
        for (const Tile& o : tiles_) {
            const float d = Dist(t.world, o.world);
            // A sea tile turns shallow only near land or water, not near another shallow tile.
            // Without that condition the shallows would spread on from tiles marked earlier in the
            // same loop.
            if (t.cell == Cell::Sea && o.cell != Cell::Sea && o.cell != Cell::Shallow && d < reach) t.cell = Cell::Shallow;
            if (t.cell == Cell::Land && (o.cell == Cell::Sea || o.cell == Cell::Shallow) && d < 1.3f) t.shore = true;
        }
    }
    // Shallow cells were marked in one pass; a second pass finds the shore beside them.
    for (Tile& t : tiles_)
        if (t.cell == Cell::Land && !t.shore)
            for (const Tile& o : tiles_)
                if ((o.cell == Cell::Sea || o.cell == Cell::Shallow) && Dist(t.world, o.world) < 1.3f) t.shore = true;
}

// Road wins over plaza, and plaza over the area's terrain. order is written in each case, so the
// caller gets picture and draw order that belong together.
std::string IslandBuilder::TerrainSprite(const Tile& t, int& order) const {
    std::string terrain = "Grass";
    for (const auto& a : layout_.at("areas"))
        if (a.at("id").get<int>() == t.area) terrain = a.value("terrain", terrain);
    // Ranges over 1 to 3. Paths have two pictures, so variant % 2 + 1 folds it: 1 and 3 give
    // Path_2, 2 gives Path_1.
    const int variant = static_cast<int>(Hash(t.x, t.y) % 3) + 1;
    order = kOrderGround;
    if (t.road) {
        order = kOrderRoad;
        return "Images/Map/Ground/Path_" + std::to_string(variant % 2 + 1);
    }
    if (t.plaza) {
        order = kOrderPlaza;
        return "Images/Map/Ground/Plaza_1";
    }
    if (terrain == "Field") return "Images/Map/Ground/Field_1";
    return "Images/Map/Ground/" + terrain + "_" + std::to_string(variant);
}

std::map<std::string, Json> IslandBuilder::Build() {
    // Cleared first, so that a second Build doesn't repeat the findings of the first.
    warnings_.clear();
    MakeGrid();
    Classify();
    std::map<std::string, Json> out;
    out["Map"] = BuildMap();
    // Many rows may share a file name; the set leaves one template for each.
    std::set<std::string> files;
    for (const auto& row : master_) files.insert(row.value("file_name", std::string()));
    for (const auto& kind : objects_.at("kinds")) {
        const std::string prefix = kind.at("file").get<std::string>() + "_";
        for (const std::string& f : files) {
            // rfind with position 0 tests whether f starts with the prefix. For a kind "house",
            // "house_02" gives the variant "02". If the prefixes of two kinds fit the same name,
            // the later kind's template replaces the earlier.
            if (f.rfind(prefix, 0) != 0) continue;
            const std::string variant = f.substr(prefix.size());
            out["MapObjs/" + f] = BuildObjectTemplate(kind, variant);
        }
    }
    for (const std::string& f : files)
        if (!out.count("MapObjs/" + f)) warnings_.push_back("no template description for " + f);
    out["MapObjs/Clouds"] = BuildClouds();
    return out;
}

Json IslandBuilder::BuildMap() {
    // The draws happen in a fixed sequence, scenery first and waves after. An extra draw anywhere
    // moves everything placed behind it, even with the same seed.
    std::mt19937 rng(static_cast<unsigned>(layout_.value("seed", 1)));
    std::map<int, Json> areaChildren, areaGrounds;
    auto local = [&](Point w) { return Point{w.x - origin_.x, w.z - origin_.z}; };
    // Adds a node to its area and records its path for the Area component. The path has to match
    // the tree put together at the end of this method: "ground", then "Area_" with two digits,
    // then the node's name. The name is read before the node is moved away.
    auto addGround = [&](int area, Json node) {
        areaGrounds[area].push_back("ground/Area_" + Two(area) + "/" + node.at("name").get<std::string>());
        areaChildren[area].push_back(std::move(node));
    };
    // Gives each area its lists up front, so that an area without tiles still appears with its
    // center and an empty mapGrounds array.
    for (auto& [id, c] : centres_) {
        areaChildren[id] = Json::array();
        areaGrounds[id] = Json::array();
        areaChildren[id].push_back(
            Json{{"name", "center"},
                 {"components", Json::array({Json{{"type", "Transform"}, {"localPosition", {Round3(local(c).x), 0, Round3(local(c).z)}}}})}});
    }

    // Ground tiles, by the grid.
    for (const Tile& t : tiles_) {
        // Tile (3, 4) becomes "sprite#_(3, 4)". The suffixes _bank and _sand keep a tile's second
        // picture from sharing its path.
        const std::string name = "sprite#_(" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")";
        const Point l = local(t.world);
        const int variant = static_cast<int>(Hash(t.x, t.y) % 2) + 1;
        switch (t.cell) {
            // Open sea gets no ground node; some of these tiles carry waves later on.
            case Cell::Sea: break;
            case Cell::Shallow:
                addGround(t.area, FlatSprite(name, l, 0, "Images/Map/Ground/Shallow_" + std::to_string(variant), "Map", kOrderShallow));
                break;
            case Cell::Water:
                addGround(t.area, FlatSprite(name + "_bank", l, 0, "Images/Map/Ground/Bank_1", "Map", kOrderBank));
                addGround(t.area, FlatSprite(name, l, 0,
                                             t.waterKind == "Spring" ? "Images/Map/Ground/Spring_1"
                                                                     : "Images/Map/Ground/Water_" + std::to_string(variant),
                                             "Map", kOrderWater));
                break;
            case Cell::Land: {
                if (t.shore)
                    addGround(t.area, FlatSprite(name + "_sand", l, 0, "Images/Map/Ground/Sand_" + std::to_string(variant), "Map", kOrderSand));
                int order = kOrderGround;
                const std::string sprite = TerrainSprite(t, order);
                Json node = FlatSprite(name, l, 0, sprite, "Map", order);
                // Only the land picture becomes a MapTile; the sand beneath it, shallows and water
                // stay plain sprites.
                node["components"].push_back(Json{{"type", "MapTile"}, {"MapTileLayer", 0}});
                addGround(t.area, std::move(node));
                break;
            }
        }
    }

    // Scenery: landmarks where the layout puts them, the rest scattered over free land.
    std::vector<Point> taken;
    // Master objects aren't added to the map here. Their positions are checked and reserved in
    // taken, so that scenery keeps away from them. The rows' y_cord is the map's z.
    for (const auto& row : master_) {
        const Point p{row.value("x_cord", 0.0f), row.value("y_cord", 0.0f)};
        taken.push_back(p);
        const Tile* t = TileAt(p);
        const int area = row.value("area", 0);
        if (!t || t->cell == Cell::Sea) warnings_.push_back("object " + std::to_string(row.value("id", 0)) + " stands in the sea");
        if (NearestArea(p) != area)
            warnings_.push_back("object " + std::to_string(row.value("id", 0)) + " stands outside its area " + std::to_string(area));
    }
    int decoCount = 0;
    // Places one piece of scenery without testing for space, which is up to the caller. The
    // position is remembered in taken, so later pieces keep their distance from it.
    auto addDeco = [&](Point w, const std::string& sprite) {
        const int area = NearestArea(w);
        // Scenery names its picture among the scenery, or among the objects ("Objects/...").
        const std::string path =
            sprite.rfind("Objects/", 0) == 0 ? "Images/Map/" + sprite : "Images/Map/Deco/" + sprite;
        // The running number makes names unique across all areas. The position is local to the
        // map, but the sorting order is taken from the world z.
        addGround(area, FlatSprite("deco_" + std::to_string(decoCount++), local(w), kDecoHeight, path,
                                   MapObjManager::MapObjSortingLayerName, MapObjManager::SortingOrderForZ(w.z)));
        taken.push_back(w);
    };
    for (const auto& lm : layout_.value("landmarks", Json::array())) addDeco(P(lm.at("at")), lm.at("sprite").get<std::string>());
    // Roads over streams without a bridge of the master table get one of the scenery's.
    for (const Tile& t : tiles_) {
        if (t.cell != Cell::Water || RoadDistance(t.world) > 0.5f) continue;
        bool bridged = false;
        for (const auto& row : master_)
            if (row.value("file_name", std::string()).find("bridge") != std::string::npos &&
                Dist(t.world, Point{row.value("x_cord", 0.0f), row.value("y_cord", 0.0f)}) < 1.6f)
                bridged = true;
        // Whatever already stands within 1.2 counts as a bridge, including one this loop has just
        // placed, so neighbouring water tiles under a road don't each get their own.
        for (const Point& p : taken)
            if (Dist(p, t.world) < 1.2f) bridged = true;
        if (!bridged) addDeco(t.world, "Objects/Bridge_0" + std::to_string(Hash(t.x, t.y) % 4 + 1));
    }
    std::uniform_real_distribution<float> jitter(-0.45f, 0.45f);
    for (const auto& a : layout_.at("areas")) {
        const int id = a.at("id").get<int>();
        // Collected in the order of tiles_, so the same draw picks the same tile on each run.
        std::vector<const Tile*> free;
        for (const Tile& t : tiles_)
            if (t.area == id && t.cell == Cell::Land && !t.road && !t.plaza) free.push_back(&t);
        for (const auto& rule : a.value("deco", Json::array())) {
            const int count = rule.value("count", 0);
            // At most 200 tries per rule: in a crowded area fewer pieces than count are placed,
            // and no warning is given.
            for (int placed = 0, tries = 0; placed < count && tries < 200 && !free.empty(); ++tries) {
                const Tile* t = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
                // Moves the piece off the tile centre by up to 0.45 in x and 0.27 in z. The braces
                // fix the order of the two draws, x before z.
                const Point w{t->world.x + jitter(rng), t->world.z + jitter(rng) * 0.6f};
                bool clear = RoadDistance(w) > 0.9f && StreamDistance(w) > 0.8f;
                for (const Point& p : taken) clear = clear && Dist(p, w) > 1.0f;
                // The shift may carry a point over the border into another area, where addDeco
                // would file it; such a point is dropped and costs a try.
                if (!clear || NearestArea(w) != id) continue;
                addDeco(w, rule.at("sprite").get<std::string>());
                ++placed;
            }
        }
    }

    Json ground = Json::array();
    for (auto& [id, children] : areaChildren)
        ground.push_back(Json{{"name", "Area_" + Two(id)},
                              {"components", Json::array({Json{{"type", "Area"}, {"AreaID", id}, {"mapGrounds", areaGrounds[id]}}})},
                              {"children", children}});

    // Waves on the open sea belong to no area.
    Json sea = Json::array();
    std::vector<const Tile*> open;
    for (const Tile& t : tiles_)
        if (t.cell == Cell::Sea) open.push_back(&t);
    const int waves = layout_.value("waves", 0);
    // Tiles are drawn with repetition, so two waves may share one. Without open sea there are
    // none.
    for (int i = 0; i < waves && !open.empty(); ++i) {
        const Tile* t = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng)];
        Json node = FlatSprite("wave_" + std::to_string(i), local(Point{t->world.x + jitter(rng), t->world.z}), -0.05f,
                               "Images/Map/Sea/Wave_" + std::to_string(i % 2 + 1), "Map", kOrderWave);
        // f runs from 0.0 to 0.9 and repeats every ten waves, so wave 13 gets 0.3 and neighbours
        // in the list differ.
        node["components"].push_back(Json{{"type", "NaMiLoopMove"}, {"ZtoDis", 0}, {"MinMoveDis", 0.35}, {"f", (i % 10) / 10.0}});
        sea.push_back(std::move(node));
    }
    return Json{{"name", "Map"},
                {"components", Json::array()},
                {"children", Json::array({Json{{"name", "ground"}, {"children", ground}},
                                          Json{{"name", "sea"}, {"children", sea}}})}};
}

// Builds the clickable object with its picture in a child "skin". Sizes are given in pixels and
// divided by ppu: 300 by 200 at 100 makes 3 by 2 units.
Json IslandBuilder::BuildObjectTemplate(const Json& kind, const std::string& variant) const {
    const float ppu = objects_.value("ppu", 100.0f);
    const float w = kind.at("size").at(0).get<float>() / ppu, h = kind.at("size").at(1).get<float>() / ppu;
    const float pivotY = kind.value("pivotY", 0.1f);
    float turn = 0;
    if (kind.contains("turn") && kind.at("turn").contains(variant)) turn = kind.at("turn").at(variant).get<float>();
    // The collider covers what the picture shows on the ground, turned with it.
    const float cz = (0.5f - pivotY) * h;
    const float rad = turn * 3.14159265f / 180.0f;
    // The box isn't rotated, so for turns nearer to a quarter than to none its sides are swapped
    // instead. A 3 by 2 picture with turn 90 gets its centre at (0.8, 0, 0) and the size (2, 0.3,
    // 3).
    const bool sideways = std::abs(std::sin(rad)) > 0.5f;
    const float colliderX = cz * std::sin(rad), colliderZ = cz * std::cos(rad);
    const std::string file = kind.at("file").get<std::string>() + "_" + variant;
    Json skin{{"name", "skin"},
              {"components",
               Json::array({Json{{"type", "Transform"}, {"localRotation", {90, turn, 0}}},
                            Json{{"type", "SpriteRenderer"},
                                 {"sprite", "Images/Map/Objects/" + kind.at("sprite").get<std::string>() + "_" + variant},
                                 {"sortingLayerName", MapObjManager::MapObjSortingLayerName}},
                            Json{{"type", "Animator"}, {"controller", objects_.value("animator", std::string("Anim/Map/MapObj"))}}})}};
    return Json{{"name", file},
                {"components",
                 Json::array({Json{{"type", "MapObj"}, {"_aniTime", 1.0}, {"_clickaniTime", 0.7}},
                              Json{{"type", "SortingLayer"},
                                   {"SortingLayerName", MapObjManager::MapObjSortingLayerName},
                                   {"IsAutoSortingWhenGameStart", true}},
                              Json{{"type", "BoxCollider"},
                                   {"center", {Round3(colliderX), 0, Round3(colliderZ)}},
                                   {"size", {Round3(sideways ? h : w), 0.3, Round3(sideways ? w : h)}}}})},
                {"children", Json::array({skin})}};
}

// Positions are taken from the layout as they stand, without subtracting origin_ as BuildMap does.
// Height steps through 0 to 0.4 every five clouds and the picture through three, while the rising
// sortingOrder settles which of two overlapping clouds is on top.
Json IslandBuilder::BuildClouds() const {
    const Json& c = objects_.at("clouds");
    const std::string material = c.value("material", std::string());
    const float height = c.value("height", 2.43f);
    Json children = Json::array();
    int i = 0;
    for (const auto& cloud : layout_.value("clouds", Json::array())) {
        const Point at = P(cloud.at("at"));
        const float s = cloud.value("scale", 1.0f);
        Json node{{"name", "cloud_" + std::to_string(i)},
                  {"components",
                   Json::array({Json{{"type", "Transform"},
                                     {"localPosition", {at.x, 0.1 * (i % 5), at.z}},
                                     {"localRotation", {90, 0, 0}},
                                     {"localScale", {s, s, 1}}},
                                Json{{"type", "SpriteRenderer"},
                                     {"sprite", "Images/Map/Clouds/Cloud_" + std::to_string(i % 3 + 1)},
                                     {"materials", Json::array({material})},
                                     {"sortingLayerName", "Top"},
                                     {"sortingOrder", i}}})}};
        children.push_back(std::move(node));
        ++i;
    }
    (void)height;
    return Json{{"name", "Clouds"},
                {"components", Json::array({Json{{"type", "Clouds2"}, {"minF", c.value("minF", 6.0f)}, {"maxF", c.value("maxF", 12.0f)}, {"mat", material}}})},
                {"children", children}};
}

}  // namespace mapgen
