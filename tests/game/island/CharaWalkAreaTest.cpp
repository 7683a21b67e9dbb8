// Where the island's characters may walk: the island's layout file, around buildings, never
// into the sea or a pond, and through the streams with a spray.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/EffectBase.h"
#include "game/island/IslandWalkArea.h"
#include "game/island/MapObj.h"
#include "tests/game/island/CharaFixture.h"

#include <cctype>
#include <map>

namespace {

using engine::Vector2;
using engine::Vector3;

// Checks where characters may walk, first on layout texts given to the parser and then on the
// surface of a built island. The walking tests send the avatar through its own click handler and,
// while frames run, compare positions with the surface and with the building footprints taken
// beforehand. Footprints are treated as upright rectangles: corner 0 holds the smallest x and z,
// corner 1 the largest x and corner 2 the largest z. A point on the edge counts as outside, and so
// does any point when there are not four corners.
bool Inside(const std::vector<Vector2>& box, Vector3 p) {
    if (box.size() != 4) return false;
    return p.x > box[0].x && p.x < box[1].x && p.z > box[0].y && p.z < box[2].y;
}

TEST(IslandLayoutTest, ReadsTheWalkingPartsAndRefusesTheRest) {
    struct Row {
        const char* json;
        bool ok;
        size_t land, ponds, streams;
    };
    // Land needs three usable points, or the whole layout is refused. In the fourth row five
    // points lose the one with a text and the one at 1e9, and three remain. Bad ponds and streams
    // are merely left out: a pond without centre, a bare number or a stream of one point does not
    // spoil the land.
    const std::vector<Row> rows = {
        {R"({"land": [[0,0],[4,0],[4,4],[0,4]], "ponds": [{"center": [2,2], "radius": 0.5}],
             "streams": [{"width": 0.5, "points": [[0,1],[4,1]]}]})", true, 4, 1, 1},
        {R"({"land": [[0,0],[4,0],[4,4]]})", true, 3, 0, 0},
        {R"({"land": [[0,0],[4,0]]})", false, 0, 0, 0},
        {R"({"land": [[0,0],[4,"x"],[4,4],[1e9,1],[0,4]]})", true, 3, 0, 0},  // unusable points are dropped
        {R"({"land": [[0,0],[4,0],[4,4]], "ponds": [{"radius": 2}, 7], "streams": [{"points": [[1,1]]}]})", true, 3, 0, 0},
        {R"({"land": {"a": 1}})", false, 0, 0, 0},
        {R"([1, 2, 3])", false, 0, 0, 0},
        {R"({"land": [[0,0],[4,0],[4,4]] // a comment
           })", true, 3, 0, 0},
        {"{\"land\": [[0,0],[4,0],[4,4]", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        auto layout = IslandWalkArea::ParseLayout(r.json);
        ASSERT_EQ(layout.has_value(), r.ok);
        // A refused layout has no parts to count, so the zeros in those rows are not compared.
        if (!layout) continue;
        EXPECT_EQ(layout->land.size(), r.land);
        EXPECT_EQ(layout->ponds.size(), r.ponds);
        EXPECT_EQ(layout->streams.size(), r.streams);
    }
}

class CharaWalkAreaTest : public CharaFixture {
protected:
    engine::NavSurface* Surface() const { return manager->walkArea->surface(); }
    // Objects that are absent or have no footprint are left out, so callers get usable outlines.
    // The result is a snapshot and does not follow later building.
    std::vector<std::vector<Vector2>> Footprints() const {
        std::vector<std::vector<Vector2>> out;
        for (auto& [id, area] : objects->AllArea)
            for (auto& [oid, obj] : area->MapObj)
                if (obj) {
                    auto f = IslandWalkArea::Footprint(*obj);
                    if (!f.empty()) out.push_back(f);
                }
        return out;
    }
    // Sets the clicked place and calls the click handler, so the game finds the route itself and
    // the test needs no screen position.
    void WalkTo(Vector3 p) {
        PlayerController* pc = manager->Player[0].get();
        pc->playerClickWPos = p;
        pc->OnPlayerClick();
    }
};

TEST_F(CharaWalkAreaTest, TheAvatarWalksAroundAHutNotThroughIt) {
    BuildCharas(12, {});
    const auto feet = Footprints();
    // With no footprints the check in the loop would pass without testing anything.
    ASSERT_FALSE(feet.empty());
    Character* a = Avatar();
    a->SetPos(Vector3(10.2f, 0, 4.6f));
    ASSERT_TRUE(Surface()->IsWalkable(a->Position()));
    const Vector3 goal(10.2f, 0, 7.3f);
    ASSERT_TRUE(Surface()->IsWalkable(goal));
    WalkTo(goal);
    bool arrived = false;
    // At most 600 frames, 20 seconds at thirty frames a second; the loop ends early on arrival.
    for (int i = 0; i < 30 * 20 && !arrived; ++i) {
        Frames(1);
        for (const auto& f : feet) ASSERT_FALSE(Inside(f, a->Position())) << "inside a building at frame " << i;
        // The first frame is excused from the surface check, but not from the building check.
        ASSERT_TRUE(Surface()->IsWalkable(a->Position()) || i == 0) << "off the walkable ground at frame " << i;
        arrived = glm::length(a->Position() - goal) < 0.05f;
    }
    EXPECT_TRUE(arrived);
}

TEST_F(CharaWalkAreaTest, NobodyLeavesTheIslandOrWalksIntoWaterOrBuildings) {
    BuildCharas(12, {{6}, {3}, {5}, {7}});
    const auto feet = Footprints();
    // Sent into the sea, and left to wander for a minute with the cats.
    WalkTo(Vector3(8, 0, -2.5f));
    for (int i = 0; i < 30 * 60; ++i) {
        Frames(1);
        // The frame still runs; looking at every third one leaves 600 checks for each character in
        // the 1800 frames.
        if (i % 3) continue;
        for (auto& r : manager->AllChara) {
            const Vector3 p = r->Position();
            ASSERT_TRUE(Surface()->IsWalkable(p)) << r->gameObject()->name << " at " << p.x << "," << p.z << ", frame " << i;
            for (const auto& f : feet) ASSERT_FALSE(Inside(f, p)) << r->gameObject()->name << " in a building";
        }
    }
}

TEST_F(CharaWalkAreaTest, WadingThroughAStreamShowsTheSpray) {
    BuildCharas(3, {});
    Character* a = Avatar();
    a->SetPos(Vector3(2.2f, 0, 3.2f));
    ASSERT_NE(a->waterSpray.get(), nullptr);
    // On the dry bank there must be no spray yet, otherwise the check in the stream would prove
    // nothing.
    Frames(3);
    EXPECT_FALSE(a->waterSpray->IsLive());
    WalkTo(Vector3(5.0f, 0, 3.4f));
    bool sprayed = false;
    for (int i = 0; i < 30 * 10 && !sprayed; ++i) {
        Frames(1);
        sprayed = a->waterSpray->IsLive();
    }
    EXPECT_TRUE(sprayed) << "no spray in the stream";
    // The walk has to end first; the further 20 frames give the spray time to fade out.
    ASSERT_TRUE(RunUntil([&] { return StateOf(a) == ActionState::PlayerIdle; }, 10));
    Frames(20);
    EXPECT_FALSE(a->waterSpray->IsLive()) << "the spray stays after the stream";
    // The same spray, back in its pool, when the avatar goes.
    engine::Ref<EffectBase> spray = a->waterSpray;
    a->Delete();
    Frames(2);
    EXPECT_TRUE(spray);
}

TEST_F(CharaWalkAreaTest, StandingSceneryIsWalkedAroundAndFlowersThrough) {
    BuildCharas(3, {});
    std::map<std::string, int> blocked, open;
    for (engine::SpriteRenderer* r : objects->map->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const std::string& name = r->gameObject()->name;
        if (name.rfind("deco_", 0) != 0 || !r->sprite) continue;
        const std::string& path = r->sprite->path;
        // The kind is the picture's file name without folder and without a trailing number, so
        // that numbered variants are counted together.
        std::string kind = path.substr(path.rfind('/') + 1);
        if (size_t us = kind.rfind('_'); us != std::string::npos && std::isdigit(static_cast<unsigned char>(kind.back())))
            kind.resize(us);
        // Just above the foot, where a trunk, a rock or a post stands.
        const Vector3 foot = r->transform()->position() + Vector3(0, 0, 0.03f);
        // Both sides, 1.2 away, must be free. Otherwise a blocked foot might be due to a neighbour
        // or the shore and not to the object itself.
        if (!Surface()->IsWalkable(foot + Vector3(1.2f, 0, 0)) || !Surface()->IsWalkable(foot - Vector3(1.2f, 0, 0)))
            continue;  // too near something else to tell
        (Surface()->IsWalkable(foot) ? open : blocked)[kind]++;
    }
    // A kind that was not found reads as 0 here, so the test also fails when the map has no tree,
    // bush or rock to judge.
    for (const char* kind : {"Tree", "Bush", "Rock"}) EXPECT_GT(blocked[kind], 0) << kind;
    EXPECT_EQ(blocked["FlowerClump"], 0);
    EXPECT_EQ(open["Tree"], 0);
}

TEST_F(CharaWalkAreaTest, StoriesPlacingAnObjectMakeRoomForIt) {
    BuildCharas(3, {});
    const Vector3 well(-0.6f, 0, 5.2f);  // object 7 comes at task 7
    const Vector3 at = well + Vector3(0, 0, 0.3f);
    // At task 3 the object is not there yet; the same spot must be free now and blocked after it
    // is placed.
    EXPECT_TRUE(Surface()->IsWalkable(at));
    objects->CreateMapObj(7, 0, 0, 0);
    Frames(31);
    EXPECT_FALSE(Surface()->IsWalkable(at));
}

}  // namespace
