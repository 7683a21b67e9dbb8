/*
 * Builds small scenes and checks ray and sphere queries, trigger callbacks, pointer taps and agent
 * movement against hand-worked geometry. A fixture helper places an object and attaches one
 * component, and small behaviours record the callbacks they receive. The queries are asked
 * straight after the scene is built, while triggers, taps and agents are checked after frames have
 * run, so the order of moving, injecting input and stepping matters. The tap tests also change
 * settings held by Physics itself and put them back before they end.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/NavAgent.h"
#include "engine/physics/NavSurface.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "support/HeadlessTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class PhysicsTest : public HeadlessTest {
protected:
    // The position is set before the component is added, so the component starts life where the
    // test wants it. The component is returned because tests reach the object and transform
    // through it.
    template <class C>
    C* Make(const std::string& name, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<C>();
    }
};

TEST_F(PhysicsTest, RaycastHitsTheNearestColliderAndAllInDistanceOrder) {
    Make<BoxCollider>("far", {0, 0, 10});
    auto* nearSphere = Make<SphereCollider>("near", {0, 0, 5});
    Make<BoxCollider>("aside", {5, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, nearSphere);
    // The centre is 5 away and the surface of a default sphere is 0.5 nearer, so the hit is at 4.5
    // and the normal points back at the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    auto all = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject()->name, "far");
    // A limit of 4 ends half a unit short of the sphere's surface at 4.5.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 4.0f)) << "beyond the distance";
    // A rotated, scaled box is hit on its real faces.
    auto* turned = Make<BoxCollider>("turned", {0, 10, 0});
    // Scaled by 2, the box has half extents of 1. Turned 45 degrees about z, it points an edge at
    // the ray, so the hit is at x = -sqrt(2), about -1.414. Ignoring the rotation would give -1,
    // and ignoring the scale about -0.707.
    turned->transform()->SetEulerAngles({0, 0, 45});
    turned->transform()->SetLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 10, 0), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.point.x, -std::sqrt(2.0f), 1e-3f);
    // Disabled colliders and inactive objects are not hit.
    nearSphere->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject()->name, "far");
}

TEST_F(PhysicsTest, SphereCastFindsWhatAThinRayMisses) {
    // The ball's centre is 0.8 off the ray, more than its 0.5 radius, so the thin ray misses. A
    // cast of radius 0.5 reaches 0.5 + 0.5 = 1.0 and touches it.
    Make<SphereCollider>("ball", {0.8f, 0, 5});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    ASSERT_TRUE(Physics::SphereCast(Ray{{0, 0, 0}, {0, 0, 1}}, 0.5f, hit, 20));
    EXPECT_EQ(hit.gameObject()->name, "ball");
    // The query centre is 0.6 from the ball's centre, outside the ball, but the radii add up to
    // 0.7, so touching volumes count.
    EXPECT_EQ(Physics::OverlapSphere({0.8f, 0, 4.4f}, 0.2f).size(), 1u);
}

// Records each callback with the tag of the other collider, so one list shows both the order of
// events and who caused them.
class TriggerLog : public Behaviour {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider* c) override { events.push_back("enter:" + c->tag()); }
    void OnTriggerStay(Collider* c) override { events.push_back("stay:" + c->tag()); }
    void OnTriggerExit(Collider* c) override { events.push_back("exit:" + c->tag()); }
};

TEST_F(PhysicsTest, TriggersReportEnterStayExitWithTags) {
    auto* area = Make<BoxCollider>("area", {0, 0, 0});
    area->isTrigger = true;
    area->size = {2, 2, 2};
    area->gameObject()->tag = "EventArea_Wave";
    auto* walker = Make<SphereCollider>("walker", {5, 0, 0});
    walker->radius = 0.5f;
    walker->gameObject()->tag = "Player";
    auto* log = walker->gameObject()->AddComponent<TriggerLog>();
    auto* areaLog = area->gameObject()->AddComponent<TriggerLog>();
    Frames(1);
    EXPECT_TRUE(log->events.empty());
    // The area reaches x = 1 and the walker's near side is at 1.2 - 0.5 = 0.7, so they overlap
    // although the walker's centre is outside. At x = 5 they are well apart.
    walker->transform()->SetPosition({1.2f, 0, 0});
    Frames(2);
    walker->transform()->SetPosition({5, 0, 0});
    Frames(1);
    std::vector<std::string> expected{"enter:EventArea_Wave", "stay:EventArea_Wave"};
    // Frames of 0.1 s hold several fixed steps; collapse repeats of "stay".
    std::vector<std::string> seen;
    // Only neighbouring repeats are merged, so a second enter after an exit would still show up
    // and fail the comparison.
    for (auto& e : log->events)
        if (seen.empty() || seen.back() != e) seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter:EventArea_Wave", "stay:EventArea_Wave", "exit:EventArea_Wave"}));
    ASSERT_FALSE(areaLog->events.empty());
    // Both objects are told about the contact, and the area sees the walker's tag, not its own.
    EXPECT_EQ(areaLog->events.front(), "enter:Player");
}

// Counts presses, releases and completed taps separately, since a release can happen without a
// tap.
class Tappable : public Behaviour {
public:
    int downs = 0, ups = 0, clicks = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
    void OnMouseUpAsButton() override { ++clicks; }
};

TEST_F(PhysicsTest, ColliderTapsNeedPressAndReleaseOnTheSameCollider) {
    // Pointer rays straight into the screen through world x = screen x / 100.
    Physics::SetPointerRayProvider([](Vector2 s) { return Ray{{s.x / 100.0f, s.y / 100.0f, -10}, {0, 0, 1}}; });
    auto* box = Make<BoxCollider2D>("cat", {1, 1, 0});
    auto* tap = box->gameObject()->AddComponent<Tappable>();
    // Screen (100, 100) becomes a ray at world (1, 1), through the box's centre. A frame runs
    // after the press and another after the release, so each change is seen by itself.
    Input::InjectMousePosition({100, 100});
    Input::InjectMouseButton(0, true);
    Frames(1);
    Input::InjectMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(tap->downs, 1);
    EXPECT_EQ(tap->ups, 1);
    EXPECT_EQ(tap->clicks, 1);
    Input::InjectMouseButton(0, true);
    Frames(1);
    // The pointer moves to world (4, 4), off the box, before the release. The pressed collider
    // still gets its release, so ups rises to 2, but no tap is counted.
    Input::InjectMousePosition({400, 400});
    Input::InjectMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(tap->ups, 2);
    EXPECT_EQ(tap->clicks, 1) << "released elsewhere";
    Physics::SetPointerRayProvider(nullptr);
}

TEST_F(PhysicsTest, TapsCanIgnoreAPointerOverTheInterface) {
    Physics::SetPointerRayProvider([](Vector2 s) { return Ray{{s.x / 100.0f, s.y / 100.0f, -10}, {0, 0, 1}}; });
    auto* tap = Make<BoxCollider2D>("cat", {1, 1, 0})->gameObject()->AddComponent<Tappable>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->ReplaceTransform<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* cover = GameObject::Create("Cover");
    auto* rt = cover->ReplaceTransform<RectTransform>();
    cover->transform()->SetParent(canvas->transform(), false);
    // Anchors at opposite corners with no extra size stretch the image over the whole canvas, so
    // the pointer at (100, 100) is over it.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    cover->AddComponent<Image>();
    Frames(1);
    // The lambda captures nothing, which compiles only while Frames can be called without the
    // fixture object.
    auto tapOnce = [] {
        Input::InjectMousePosition({100, 100});
        Input::InjectMouseButton(0, true);
        Frames(1);
        Input::InjectMouseButton(0, false);
        Frames(1);
    };
    tapOnce();
    EXPECT_EQ(tap->clicks, 1) << "by default the world hears taps under the interface";
    Physics::tapsIgnoreUI = true;
    tapOnce();
    EXPECT_EQ(tap->downs, 1);
    EXPECT_EQ(tap->clicks, 1);
    // The setting stays on while the cover is hidden, which shows that it blocks taps only when
    // something of the interface is under the pointer.
    cover->SetActive(false);
    tapOnce();
    EXPECT_EQ(tap->clicks, 2);
    Physics::tapsIgnoreUI = false;
    Physics::SetPointerRayProvider(nullptr);
}

TEST_F(PhysicsTest, AgentWalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    auto* surface = GameObject::Create("ground")->AddComponent<NavSurface>();
    surface->origin = {-10, -10};
    surface->size = {20, 20};
    // The box is given as centre and half extents: it fills x from -1 to 1 and z from -6 to 6,
    // across the straight line from start to goal.
    surface->AddObstacleBox({0, 0}, {1, 6});  // a wall between start and goal
    auto* agent = Make<NavAgent>("cat", {-5, 0, 0});
    agent->speed = 3;
    agent->acceleration = 10;
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_GE(agent->path().size(), 3u) << "the path bends around the wall";
    for (const Vector3& p : agent->path()) EXPECT_TRUE(surface->IsWalkable(p));
    bool crossedWall = false;
    // The limit of 200 frames keeps a stuck agent from looping forever. At speed 3 and 0.1 s a
    // frame it moves about 0.3 units between samples, so it can't jump the 2 unit wall unseen.
    for (int i = 0; i < 200 && agent->hasPath(); ++i) {
        Frames(1);
        Vector3 p = agent->transform()->position();
        if (std::abs(p.x) < 1 && std::abs(p.z) < 6) crossedWall = true;
    }
    // Braking from speed 3 at 10 per second squared takes about 0.3 s, so ten more frames leave
    // time to come to rest.
    Frames(10);
    Vector3 end = agent->transform()->position();
    EXPECT_FALSE(crossedWall);
    EXPECT_LE(glm::length(Vector3(end.x - 5, 0, end.z)), 0.5f + 0.15f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // The goal is inside the wall. Refusing it or finding some path both pass; only reporting
    // success with an empty path fails.
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}) && agent->path().empty());
}

TEST_F(PhysicsTest, AgentsKeepApartAndTheLowerPriorityNumberHoldsItsGround) {
    GameObject::Create("ground")->AddComponent<NavSurface>();
    auto* player = Make<NavAgent>("player", {0, 0, 0});
    player->avoidancePriority = 10;
    // The agents start 0.2 apart and neither has a destination, so any movement comes from
    // separation. The cat has to make up the whole gap to about 1 while the player stays put.
    auto* cat = Make<NavAgent>("cat", {0.2f, 0, 0});
    cat->avoidancePriority = 51;
    Frames(1);
    EXPECT_NEAR(player->transform()->position().x, 0, 1e-4f);
    EXPECT_GE(cat->transform()->position().x - player->transform()->position().x, 0.99f);
}

}  // namespace
