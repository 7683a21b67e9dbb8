/*
 * Builds the navigation surface from the layout's land polygon and a list of obstacle polygons.
 * Build comes first: it loads the layout, creates the surface, sets its bounds, adds the wave
 * triggers and marks the obstacles. Refresh then counts its calls and marks the obstacles again
 * only when the ids of the active map objects differ from the stored key. Ground points are
 * Vector2 values whose y holds the world z.
 */
#include "game/island/IslandWalkArea.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NavSurface.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/island/Area.h"
#include "game/island/CharacterBase.h"
#include "game/island/MapObj.h"
#include "game/island/MapObjManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

LUMORA_REGISTER(IslandWalkArea);

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kRefreshFrames = 30;
constexpr float kBoundsMargin = 1.0f;
constexpr int kPondSides = 20;

// A point that is not finite or lies beyond 10000 on either axis is refused, not clamped, and out
// is left untouched.
bool ReadPoint(const nlohmann::json& j, Vector2& out) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
    const float x = j[0].get<float>(), z = j[1].get<float>();
    if (!std::isfinite(x) || !std::isfinite(z) || std::abs(x) > 1e4f || std::abs(z) > 1e4f) return false;
    out = {x, z};
    return true;
}

// A missing or non-numeric value gives def, while a number out of range is clamped: a stream width
// of 30 becomes 20.
float ReadFloat(const nlohmann::json& j, const char* key, float def, float lo, float hi) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return def;
    const float v = j[key].get<float>();
    return std::isfinite(v) ? std::clamp(v, lo, hi) : def;
}

// How much of a map object's picture stands on the ground: the width share and the depth
// share above its foot. Unknown kinds block most of their lower half.
struct Share {
    std::string_view kind;
    float width, depth;
};
constexpr Share kShares[] = {
    {"MapObj_hut", 0.85f, 0.45f},      {"MapObj_stall", 0.85f, 0.35f},  {"MapObj_well", 0.75f, 0.3f},
    {"MapObj_fountain", 0.85f, 0.35f}, {"MapObj_tree", 0.25f, 0.12f},   {"MapObj_palm", 0.2f, 0.1f},
    {"MapObj_swing", 0.8f, 0.3f},      {"MapObj_bench", 0.85f, 0.3f},   {"MapObj_flowerbed", 0.9f, 0.45f},
    {"MapObj_signboard", 0.4f, 0.15f}, {"MapObj_streetlight", 0.3f, 0.08f}, {"MapObj_rubble", 0.85f, 0.4f},
};
// Walked over, not around.
constexpr std::string_view kWalkOver[] = {"MapObj_bridge", "MapObj_pier"};
// The base map's scenery that stands in the way, by picture; the rest (flowers, reeds,
// steam, boats and lily pads on the water, bridges, the gate) is walked through or over.
constexpr Share kSceneryShares[] = {
    {"Tree", 0.25f, 0.12f},       {"Pine", 0.22f, 0.1f},       {"TreeSmall", 0.25f, 0.12f}, {"Bush", 0.7f, 0.35f},
    {"Rock", 0.75f, 0.4f},        {"RockBig", 0.8f, 0.4f},     {"Lantern", 0.4f, 0.12f},    {"Fence", 0.9f, 0.25f},
    {"Scarecrow", 0.25f, 0.1f},   {"Flag", 0.2f, 0.08f},       {"Lighthouse", 0.7f, 0.3f},  {"Windmill", 0.75f, 0.3f},
    {"Observatory", 0.8f, 0.35f}, {"Cave", 0.8f, 0.35f},
};
constexpr std::string_view kSceneryPrefix = "deco_";

// "Images/Map/Deco/Bush_2" and "Images/Map/Objects/Tree_02" -> "Bush", "Tree".
std::string_view PictureKind(std::string_view path) {
    // Strips the folder, then everything up to a '#', then a numeric suffix. "Tree_02" becomes
    // "Tree", but "Tree_a" and "Tree_" stay whole. The result is a view into the argument, whose
    // text must outlive it.
    if (size_t slash = path.rfind('/'); slash != std::string_view::npos) path = path.substr(slash + 1);
    if (size_t hash = path.rfind('#'); hash != std::string_view::npos) path = path.substr(hash + 1);
    const size_t us = path.rfind('_');
    if (us != std::string_view::npos && us + 1 < path.size() &&
        path.find_first_not_of("0123456789", us + 1) == std::string_view::npos)
        path = path.substr(0, us);
    return path;
}

bool Starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

// Bad points, ponds and streams are dropped one by one. The whole layout fails only when the root
// or the land array is unusable or fewer than three land points survive.
std::optional<IslandWalkArea::Layout> IslandWalkArea::ParseLayout(std::string_view text) {
    // Exceptions are off and comments allowed; broken text gives a discarded value, which fails
    // the object test below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (!j.is_object() || !j.contains("land") || !j["land"].is_array()) return std::nullopt;
    Layout out;
    for (const auto& p : j["land"]) {
        Vector2 v;
        if (ReadPoint(p, v)) out.land.push_back(v);
    }
    if (out.land.size() < 3) return std::nullopt;
    if (j.contains("ponds") && j["ponds"].is_array())
        for (const auto& p : j["ponds"]) {
            Pond pond;
            if (!p.is_object() || !p.contains("center") || !ReadPoint(p["center"], pond.center)) continue;
            pond.radius = ReadFloat(p, "radius", 1.0f, 0.05f, 50.0f);
            out.ponds.push_back(pond);
        }
    if (j.contains("streams") && j["streams"].is_array())
        for (const auto& s : j["streams"]) {
            if (!s.is_object() || !s.contains("points") || !s["points"].is_array()) continue;
            Stream stream;
            stream.width = ReadFloat(s, "width", 0.6f, 0.05f, 20.0f);
            for (const auto& p : s["points"]) {
                Vector2 v;
                if (ReadPoint(p, v)) stream.points.push_back(v);
            }
            // One point makes no segment, so such a stream is left out.
            if (stream.points.size() >= 2) out.streams.push_back(std::move(stream));
        }
    return out;
}

// Returns a rectangle on the ground. For a hut at the origin with a box 2 wide and 3 deep, centred
// at z 1.5, the width is 2 * 0.85 = 1.7 and the far edge 3 * 0.45 = 1.35, giving x from -0.85 to
// 0.85 and z from -0.05 to 1.35.
std::vector<Vector2> IslandWalkArea::Footprint(const MapObj& obj) {
    const std::string name = obj.MData ? obj.MData->file_name : obj.gameObject()->name;
    for (std::string_view w : kWalkOver)
        if (Starts(name, w)) return {};
    const engine::BoxCollider* box = obj.GetComponent<engine::BoxCollider>();
    if (!box) return {};
    Share share{"", 0.8f, 0.4f};
    // Matched by prefix, so "MapObj_hut_2" takes the hut's shares; without a match the defaults
    // above remain.
    for (const Share& s : kShares)
        if (Starts(name, s.kind)) share = s;
    // The collider covers the picture on the ground; its lower edge is the picture's bottom
    // and the object's own position is its foot.
    const float w = box->size.x * share.width, h = box->size.z;
    const float bottom = box->center.z - h * 0.5f;
    const Vector3 foot = obj.transform()->position();
    // The near edge lies at least 0.05 before the foot, even when the box starts at the foot or
    // behind it.
    const float z0 = foot.z + std::min(bottom, -0.05f), z1 = foot.z + h * share.depth;
    const float x0 = foot.x + box->center.x - w * 0.5f, x1 = foot.x + box->center.x + w * 0.5f;
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

// Sizes come from the picture: 200 pixels at 100 per unit and scale 1.5 are 3 units, of which a
// "Rock" blocks 2.25. A kind that is not in the table gives no footprint and so blocks nothing.
std::vector<Vector2> IslandWalkArea::SceneryFootprint(const engine::SpriteRenderer& deco) {
    const engine::Sprite* sprite = deco.sprite.get();
    // The pixel density is a divisor below, so zero must be turned away here.
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    const std::string_view kind = PictureKind(sprite->path.empty() ? sprite->name : sprite->path);
    const Share* share = nullptr;
    // The kind must match exactly, unlike the map objects' prefixes; otherwise "TreeSmall" would
    // also match "Tree".
    for (const Share& s : kSceneryShares)
        if (s.kind == kind) share = &s;
    if (!share) return {};
    const Vector3 scale = deco.transform()->lossyScale();
    const float w = sprite->rect.width / sprite->pixelsPerUnit * std::abs(scale.x) * share->width;
    const float h = sprite->rect.height / sprite->pixelsPerUnit * std::abs(scale.y);
    const Vector3 foot = deco.transform()->position();
    // The pivot is the share of the picture below the foot; a pivot at the bottom edge still
    // leaves a strip of 0.05.
    const float below = std::max(sprite->pivot.y * h, 0.05f);
    return {{foot.x - w * 0.5f, foot.z - below}, {foot.x + w * 0.5f, foot.z - below},
            {foot.x + w * 0.5f, foot.z + h * share->depth}, {foot.x - w * 0.5f, foot.z + h * share->depth}};
}

// May run again: the loaded layout and the surface are kept, while bounds, land and obstacles are
// set anew.
void IslandWalkArea::Build(MapObjManager* objects) {
    if (!layout_) {
        auto text = engine::Resources::Load<engine::TextAsset>(LayoutResource);
        if (text) layout_ = ParseLayout(text->text);
        // Without a layout the surface gets no walkable land and no wave areas, and the next Build
        // tries to load again.
        if (!layout_) engine::Log::Error("IslandWalkArea: no usable island layout '" + std::string(LayoutResource) + "'");
    }
    engine::NavSurface* s = surface_.get();
    if (!s) {
        s = gameObject()->AddComponent<engine::NavSurface>();
        surface_ = s;
    }
    s->cellSize = CellSize;
    s->erodeRadius = BodyMargin;
    s->walkable.clear();
    if (layout_) {
        // The limits start inverted, so the first land point replaces all four.
        float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
        for (const Vector2& p : layout_->land) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
        }
        // The margin keeps the coast off the edge of the grid: land from x -10 to 10 gives origin
        // -11 and size 22.
        s->origin = {minX - kBoundsMargin, minZ - kBoundsMargin};
        s->size = {maxX - minX + 2 * kBoundsMargin, maxZ - minZ + 2 * kBoundsMargin};
        s->walkable.push_back(layout_->land);
        MakeWaveAreas(*layout_);
    }
    MarkObstacles(objects);
    // Stored together with the marking, so that Refresh does not rebuild for the set just handled.
    objectsKey_ = ObjectsKey(objects);
    refreshCountdown_ = kRefreshFrames;
}

// Replaces the full obstacle list and rebuilds once at the end, after ponds, scenery and map
// objects are in. It needs the surface that Build creates and does nothing before that.
void IslandWalkArea::MarkObstacles(MapObjManager* objects) {
    engine::NavSurface* s = surface_.get();
    if (!s) return;
    s->obstacles.clear();
    if (layout_)
        for (const Pond& pond : layout_->ponds) {
            std::vector<Vector2> ring;
            const float r = pond.radius + PondMargin;
            for (int i = 0; i < kPondSides; ++i) {
                // The corners lie on the widened circle and the sides cut slightly inside it: a
                // radius of 1 gives corners at 1.35 and side centres at about 1.33.
                const float a = 6.2831853f * static_cast<float>(i) / kPondSides;
                ring.push_back(pond.center + Vector2(std::cos(a), std::sin(a)) * r);
            }
            s->obstacles.push_back(std::move(ring));
        }
    if (engine::GameObject* map = objects ? objects->map.get() : nullptr)
        for (engine::SpriteRenderer* r : map->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (std::string_view(r->gameObject()->name).substr(0, kSceneryPrefix.size()) == kSceneryPrefix) {
                auto foot = SceneryFootprint(*r);
                if (!foot.empty()) s->obstacles.push_back(std::move(foot));
            }
    if (objects)
        for (auto& [areaID, area] : objects->AllArea) {
            if (!area) continue;
            // Inactive objects do not block. ObjectsKey uses the same test and must keep doing so,
            // or an object could change the obstacles without changing the key.
            for (auto& [id, obj] : area->MapObj)
                if (MapObj* o = obj.get(); o && o->gameObject()->activeInHierarchy()) {
                    auto foot = Footprint(*o);
                    if (!foot.empty()) s->obstacles.push_back(std::move(foot));
                }
        }
    s->Rebuild();
}

// Lays one trigger box along each stream segment, with the box's z axis pointing down the segment.
void IslandWalkArea::MakeWaveAreas(const Layout& layout) {
    // Built once; the streams do not change.
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->CompareTag(CharacterBase::WaveAreaTag)) return;
    int n = 0;
    for (const Stream& stream : layout.streams)
        for (size_t i = 0; i + 1 < stream.points.size(); ++i) {
            const Vector2 a = stream.points[i], b = stream.points[i + 1];
            const Vector2 d = b - a;
            const float len = glm::length(d);
            // Points that nearly coincide give no usable direction.
            if (len < 1e-3f) continue;
            engine::GameObject* go = engine::GameObject::Create("wave_area_" + std::to_string(n++));
            go->tag = CharacterBase::WaveAreaTag;
            go->transform()->SetParent(transform(), false);
            const Vector2 mid = (a + b) * 0.5f;
            go->transform()->SetPosition(Vector3(mid.x, 0, mid.y));
            // The yaw is measured from +z toward +x and converted to degrees: a segment along +z
            // gives 0, one along +x gives 90.
            go->transform()->SetLocalEulerAngles(Vector3(0, std::atan2(d.x, d.y) * 57.29578f, 0));
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            // The length grows by half the stream width at each end, so boxes overlap at bends. A
            // stream 0.6 wide with a segment of 2 gives a box 1.1 by 2.6.
            box->size = Vector3(stream.width + 2 * StreamReach, 0.4f, len + stream.width);
        }
}

// The key lists ids only, so moving an object without changing the active set triggers no rebuild.
// The comma keeps 1, 23 apart from 12, 3.
std::string IslandWalkArea::ObjectsKey(MapObjManager* objects) {
    std::string key;
    if (!objects) return key;
    for (auto& [areaID, area] : objects->AllArea) {
        if (!area) continue;
        for (auto& [id, obj] : area->MapObj)
            if (MapObj* o = obj.get(); o && o->gameObject()->activeInHierarchy()) key += std::to_string(id) + ",";
    }
    return key;
}

void IslandWalkArea::Refresh(MapObjManager* objects) {
    // After Build the first 29 calls return here and the 30th compares the keys, which saves
    // building the string on each call.
    if (--refreshCountdown_ > 0) return;
    refreshCountdown_ = kRefreshFrames;
    std::string key = ObjectsKey(objects);
    if (key == objectsKey_) return;
    objectsKey_ = std::move(key);
    MarkObstacles(objects);
}
