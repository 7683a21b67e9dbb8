// Camera corners, screen limits, pointer and plane queries, physics casts, the time text.
#include "game/framework/util/THelper.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

// Puts cameras, colliders and UI images into a small scene and compares the answers of THelper
// with values worked out from the view size and the positions. Input and physics tests follow one
// order: inject the mouse or touch, or create the colliders, step frames, then ask. The
// orthographic tests share MakeCamera and kHalfW, which belong together: a change of camera size
// must be made in both. The time text needs no scene and is tested without the fixture.
class THelperSceneTest : public UIFixture {
protected:
    // An orthographic camera of size 5 at (0, 0, -10) on the 750x1334 screen: the view is
    // 2 x 5 x 750 / 1334 wide.
    engine::Camera* MakeCamera() {
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = 5;
        return cam;
    }
    // The camera size is half the view height, so half the width is 5 times the screen's aspect,
    // about 2.811.
    static constexpr float kHalfW = 5.0f * 750.0f / 1334.0f;
};

// Compares axis by axis so that a failure shows which one is off, with room for float rounding. It
// doesn't stop the test, so the remaining corners or cases still run.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST_F(THelperSceneTest, OrthographicCornersRunBottomLeftTopLeftTopRightBottomRight) {
    auto* cam = MakeCamera();
    auto c = THelper::GetOrthographicCameraCorners(cam);
    // The corners lie at the camera's own depth, z = -10, not on the plane of the objects.
    ExpectNear(c[0], {-kHalfW, -5, -10}, "bottom-left");
    ExpectNear(c[1], {-kHalfW, 5, -10}, "top-left");
    ExpectNear(c[2], {kHalfW, 5, -10}, "top-right");
    ExpectNear(c[3], {kHalfW, -5, -10}, "bottom-right");

    // The points have z = 0 while the corners have z = -10, so only x and y decide.
    EXPECT_TRUE(THelper::IsInScreen(cam, {kHalfW, 5, 0})) << "edges count as inside";
    EXPECT_TRUE(THelper::IsInScreen(cam, {0, 0, 0}));
    EXPECT_FALSE(THelper::IsInScreen(cam, {0, 5.01f, 0}));
    EXPECT_FALSE(THelper::IsInScreen(cam, {-kHalfW - 0.01f, 0, 0}));
}

TEST_F(THelperSceneTest, PerspectiveCornersUseTheCamerasOwnAxes) {
    auto* go = engine::GameObject::Create("Persp");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = false;
    // At 90 degrees half the view height equals the distance, as tan 45 is 1. At distance 3 that
    // is 3, and the aspect of 2 makes half the width 6.
    cam->fieldOfView = 90;
    cam->SetAspect(2);
    // These corners run row by row, top row first, unlike the orthographic ones, which run around
    // the edge. An index can't be carried over from one to the other.
    auto c = THelper::GetPerspectiveCameraCorners(3, cam);
    ExpectNear(c[0], {-6, 3, 3}, "top-left");
    ExpectNear(c[1], {6, 3, 3}, "top-right");
    ExpectNear(c[2], {-6, -3, 3}, "bottom-left");
    ExpectNear(c[3], {6, -3, 3}, "bottom-right");
    go->transform()->SetEulerAngles({0, 90, 0});  // now looking along +x
    // After the turn forward is +x and right is -z. The top-right corner, 6 right, 3 up and 3
    // forward, therefore lands at (3, 3, -6).
    ExpectNear(THelper::GetPerspectiveCameraCorners(3, cam)[1], {3, 3, -6}, "turned top-right");
}

TEST_F(THelperSceneTest, LimitPosInTheScreenClampsAndTellsTheLastClamp) {
    auto* cam = MakeCamera();
    struct Case {
        Vector3 pos;
        float offset;
        Vector3 expected;
        Vector2 dir;
    };
    // x is clamped before y and each clamp overwrites the direction, so (10, -10) ends with (0,
    // -1), not (1, -1). In the last case x rises to -2.811 + 10 = 7.189, then falls to 2.811 - 10
    // = -7.189; y goes to 5 and then to -5.
    const Case cases[] = {
        {{1, 1, 7}, 0, {1, 1, 7}, {0, 0}},
        {{-10, 0, 0}, 0, {-kHalfW, 0, 0}, {-1, 0}},
        {{10, 0, 0}, 0.5f, {kHalfW - 0.5f, 0, 0}, {1, 0}},
        {{10, -10, 0}, 0, {kHalfW, -5, 0}, {0, -1}},
        {{-10, 10, 0}, 1, {-kHalfW + 1, 4, 0}, {0, 1}},
        // An offset wider than half the view: the lower bound first, then the upper one.
        {{0, 0, 2}, 10, {kHalfW - 10, 5 - 10, 2}, {0, 1}},
    };
    for (const auto& k : cases) {
        // No clamp yields (9, 9), so the case that needs no clamping shows that the direction is
        // reset to zero.
        Vector2 dir{9, 9};
        Vector3 got = THelper::LimitPosInTheScreen(cam, k.pos, k.offset, dir);
        ExpectNear(got, k.expected, "with outDir");
        EXPECT_EQ(dir, k.dir) << k.pos.x << "," << k.pos.y << " offset " << k.offset;
        ExpectNear(THelper::LimitPosInTheScreen(cam, k.pos, k.offset), k.expected, "without outDir");
    }
}

TEST_F(THelperSceneTest, MouseWorldPositionMeetsThePlaneOrStaysAtTheRayOrigin) {
    auto* cam = MakeCamera();
    engine::Input::InjectMousePosition(Screen(375 + 75, 667));  // 75 reference px right of the centre
    // The injected position is read only after a frame has been stepped.
    Frames(1);
    Vector3 onScreenPlane = THelper::GetMouseWorldPos(engine::Plane({0, 0, -1}, Vector3(0)));
    // 75 of the 375 pixels from the centre to the edge is a fifth of half the width, about 0.562.
    EXPECT_NEAR(onScreenPlane.x, 75.0f / 375.0f * kHalfW, 1e-3);
    EXPECT_NEAR(onScreenPlane.y, 0, 1e-3);
    EXPECT_NEAR(onScreenPlane.z, 0, 1e-3);
    // The ground plane is parallel to this camera's rays: the ray's origin comes back.
    engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    ExpectNear(THelper::GetMouseWorldPos(cam, engine::Plane({0, 1, 0}, Vector3(0))), ray.origin, "parallel");
    // The rays run along z, so x and y of (1, 2, 0) survive the trip through screen space and only
    // the depth changes to that of the plane, 5.
    ExpectNear(THelper::GetScreenPointWorldPos(engine::Plane({0, 0, -1}, Vector3(0, 0, 5)),
                                               cam->WorldToScreenPoint({1, 2, 0})),
               {1, 2, 5}, "a given screen point");
}

TEST_F(THelperSceneTest, PointerOverUiCountsTheMouseAndTouchesUpToFive) {
    MakeEventSystem();
    engine::Canvas* c = MakeCanvas("Canvas");
    MakeImage("Panel", c->transform(), {0, 0}, {200, 200});
    // This corner is well away from the panel around the centre, and the mouse stays here while
    // the touches are tried, so only a touch can give true.
    engine::Input::InjectMousePosition(Screen(20, 20));
    Frames(1);
    EXPECT_FALSE(THelper::IsPointerOverGameObject());

    engine::Input::InjectTouch(5, Screen(375, 667), engine::TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(THelper::IsPointerOverGameObject()) << "touch 5 is over the panel";
    engine::Input::InjectTouch(5, Screen(375, 667), engine::TouchPhase::Ended);
    // Touch 5 has to be gone before touch 6 begins, or it could still count as being over the
    // panel.
    Frames(2);
    // The same spot as touch 5, so the finger's number alone makes the difference.
    engine::Input::InjectTouch(6, Screen(375, 667), engine::TouchPhase::Began);
    Frames(1);
    EXPECT_FALSE(THelper::IsPointerOverGameObject()) << "touch 6 is not asked";
    engine::Input::InjectTouch(6, Screen(375, 667), engine::TouchPhase::Ended);
    engine::Input::InjectMousePosition(Screen(375, 667));
    Frames(2);
    EXPECT_TRUE(THelper::IsPointerOverGameObject()) << "the mouse";
}

TEST_F(THelperSceneTest, RaysAndSpheresReportTheirObjects) {
    auto* near = engine::GameObject::Create("near");
    near->transform()->SetPosition({0, 0, 5});
    near->AddComponent<engine::BoxCollider>();
    auto* far = engine::GameObject::Create("far");
    far->transform()->SetPosition({0, 0, 10});
    far->AddComponent<engine::SphereCollider>();
    auto* marker = far->AddComponent<engine::Camera>();  // any component to filter by
    // A frame is stepped so that the new colliders are in place before the casts.
    Frames(1);

    auto hits = THelper::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], near);
    // A length of 6 reaches the box face at 4.5 but not the sphere around z = 10.
    EXPECT_EQ(THelper::RaycastAll({0, 0, 0}, {0, 0, 1}, 6).size(), 1u) << "within maxDistance only";
    // The box is hit first but has no Camera, so the search goes on to the object behind it.
    EXPECT_EQ(THelper::RaycastFirst<engine::Camera>({0, 0, 0}, {0, 0, 1}, 100), marker) << "the first with a T";
    EXPECT_EQ(THelper::RaycastAll<engine::Camera>({0, 0, 0}, {0, 0, 1}, 100).size(), 1u);
    ExpectNear(THelper::GetRayHitPoint({0, 0, 0}, {0, 0, 1}, 100), {0, 0, 4.5f}, "box face");
    ExpectNear(THelper::GetRayHitPoint({0, 0, 0}, {0, 1, 0}, 100), {0, 0, 0}, "nothing hit");

    // The centres are 0.9 apart, more than the cast radius of 0.5, so the hit also depends on the
    // collider's own size. At 3 apart, below, nothing touches.
    EXPECT_EQ(THelper::SphereCast({0, 0.9f, 10}, {0, 0, 1}, 0.5f), std::vector<engine::GameObject*>{far})
        << "a sphere at a point, swept over no distance";
    EXPECT_EQ(THelper::SphereCastFirst<engine::Camera>({0, 0.9f, 10}, {0, 0, 1}, 0.5f), marker);
    EXPECT_TRUE(THelper::SphereCast({0, 3, 10}, {0, 0, 1}, 0.5f).empty());
}

TEST(THelperText, ConvertTimeDropsHoursAndShowsHundredths) {
    // 3725.5 s is 1 h 2 min 5.5 s, and the hour is simply left out. Minutes are not padded,
    // seconds and hundredths take two digits, and the .125 in 600.125 shows as 12.
    const std::pair<float, const char*> cases[] = {
        {65.5f, "1:05:50"}, {3725.5f, "2:05:50"}, {0, "0:00:00"}, {59.994f, "0:59:99"}, {600.125f, "10:00:12"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(THelper::ConvertTime(seconds), text) << seconds;
}

}  // namespace
