/*
 * Checks how cameras map between world, viewport and screen, and how they are found and listed.
 * Known points are compared with pixel values worked out by hand, then a table of projections,
 * rotations, viewports and targets is run forwards and back, where an error in one direction that
 * the other does not undo shows up as a mismatch. The last test follows the main camera and the
 * camera list through tagging, disabling, deactivating and destroying.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public HeadlessTest {
protected:
    // Leaves size and field of view at their defaults; a test that depends on them sets the one
    // that fits the projection afterwards.
    Camera* Make(const std::string& name, Vector3 pos, Vector3 euler, bool ortho) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
};

// Compares each axis on its own with an absolute tolerance, so a failure shows which axis is off,
// and the label tells which case it was.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, KnownScreenPoints) {
    // 750 x 1334 screen: an orthographic size of 6.67 makes one unit 100 pixels.
    Camera* c = Make("Ortho", {0, 0, -10}, {0, 0, 0}, true);
    c->orthographicSize = 6.67f;
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {375, 667, 10}, 1e-3f, "centre");
    // One unit right adds 100 pixels to 375, two units down take 200 from 667, and the depth is 5
    // - (-10) = 15.
    ExpectNear(c->WorldToScreenPoint({1, -2, 5}), {475, 467, 15}, 1e-2f, "offset, z is the distance");
    EXPECT_EQ(c->pixelWidth(), 750);
    EXPECT_EQ(c->pixelHeight(), 1334);
    EXPECT_NEAR(c->aspect(), 750.0f / 1334.0f, 1e-6f);

    // Perspective with a 90 degree view: at distance 10 the top edge is 10 units up.
    Camera* p = Make("Persp", {0, 0, -10}, {0, 0, 0}, false);
    p->fieldOfView = 90;
    ExpectNear(p->WorldToScreenPoint({0, 10, 0}), {375, 1334, 10}, 1e-2f, "top edge");
    // At distance 20 the half height is 20 units, so a height of 10 covers half of the upper 667
    // pixels: 667 + 333.5 = 1000.5.
    ExpectNear(p->WorldToScreenPoint({0, 10, 10}), {375, 1000.5f, 20}, 1e-2f, "farther is nearer the centre");

    // A camera looking straight down (the island map): world +x is screen right and
    // world +z is screen up.
    Camera* m = Make("Map Camera", {2, 10, 3}, {90, 0, 0}, true);
    m->orthographicSize = 6.67f;
    ExpectNear(m->WorldToScreenPoint({2, 0, 3}), {375, 667, 10}, 1e-2f, "below the camera");
    // The pitch of 90 degrees turns depth into height above the point, here 10 - 0. One unit along
    // x and one along z each move the point 100 pixels from the centre.
    ExpectNear(m->WorldToScreenPoint({3, 0, 4}), {475, 767, 10}, 1e-2f, "right and up");
}

TEST_F(CameraTest, ScreenWorldRoundTrips) {
    struct Case {
        const char* name;
        bool ortho;
        Vector3 pos, euler;
        // Read as the orthographic size or as the vertical field of view in degrees, depending on
        // ortho.
        float sizeOrFov;
        Rect viewport;
        int targetW, targetH;  // 0: the screen
    };
    const Case cases[] = {
        {"ortho", true, {0, 0, -10}, {0, 0, 0}, 5, {0, 0, 1, 1}, 0, 0},
        {"ortho tilted", true, {3, 10, -2}, {90, 0, 0}, 7, {0, 0, 1, 1}, 0, 0},
        {"ortho rolled", true, {1, 2, -5}, {0, 0, 30}, 4, {0, 0, 1, 1}, 0, 0},
        {"ortho half viewport", true, {0, 0, -10}, {0, 0, 0}, 5, {0.5f, 0, 0.5f, 1}, 0, 0},
        {"ortho into a texture", true, {0, 0, -10}, {0, 0, 0}, 3, {0, 0, 1, 1}, 256, 128},
        {"perspective", false, {1, 2, -10}, {0, 0, 0}, 60, {0, 0, 1, 1}, 0, 0},
        {"perspective turned", false, {-4, 3, -8}, {20, 30, 0}, 45, {0, 0, 1, 1}, 0, 0},
        {"perspective viewport", false, {0, 0, -10}, {0, 0, 0}, 60, {0.1f, 0.2f, 0.5f, 0.6f}, 0, 0},
    };
    const Vector3 worldPoints[] = {{0, 0, 0}, {1.5f, -2, 0}, {-3, 4, 2}, {0.25f, 0.5f, -1}};
    for (const auto& k : cases) {
        Camera* c = Make(k.name, k.pos, k.euler, k.ortho);
        if (k.ortho) c->orthographicSize = k.sizeOrFov;
        else c->fieldOfView = k.sizeOrFov;
        c->rect = k.viewport;
        if (k.targetW) c->targetTexture = RenderTexture::Create(k.targetW, k.targetH);
        for (Vector3 w : worldPoints) {
            // Keep the point in front of the camera.
            Vector3 inFront = w + c->transform()->forward() * 12.0f + c->transform()->position();
            Vector3 s = c->WorldToScreenPoint(inFront);
            // The way back needs a positive depth, so the test stops here instead of comparing
            // meaningless points.
            ASSERT_GT(s.z, 0) << k.name;
            ExpectNear(c->ScreenToWorldPoint(s), inFront, 1e-3f, k.name);
            ExpectNear(c->ViewportToWorldPoint(c->WorldToViewportPoint(inFront)), inFront, 1e-3f, k.name);
            // The ray through the screen point passes through the world point.
            Ray ray = c->ScreenPointToRay(s);
            Vector3 toPoint = inFront - ray.origin;
            // Projecting onto the ray gives the distance along it wherever the ray starts, as long
            // as its direction has unit length. If the point is off the ray, GetPoint lands beside
            // it and the comparison fails.
            float along = glm::dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), inFront, 1e-3f, std::string(k.name) + " ray");
        }
        // The other direction, from a fixed pixel and depth. For the half viewport and the small
        // texture this pixel lies outside the camera's area and must still come back unchanged.
        Vector3 screen(100, 200, 7);
        ExpectNear(c->WorldToScreenPoint(c->ScreenToWorldPoint(screen)), screen, 1e-2f, k.name);
    }
}

TEST_F(CameraTest, MapCameraRayMeetsTheGround) {
    Camera* m = Make("Map Camera", {4, 10, -6}, {90, 0, 0}, true);
    m->orthographicSize = 6.67f;
    Plane ground(Vector3(0, 1, 0), Vector3(0, 0, 0));
    float enter = 0;
    // The point is 100 pixels right of and 200 above the centre, at 100 pixels a unit, so from (4,
    // -6) the ray comes down at x = 5, z = -4.
    Ray ray = m->ScreenPointToRay({475, 667 + 200, 0});
    ASSERT_TRUE(ground.Raycast(ray, enter));
    ExpectNear(ray.GetPoint(enter), {5, 0, -4}, 1e-3f, "one unit right, two up");
}

TEST_F(CameraTest, MainAllCamerasAndLookUp) {
    // Relies on starting with no cameras left from another test, as do the counts below.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = Make("UICamera", {0, 0, -10}, {0, 0, 0}, true);
    Camera* map = Make("Map Camera", {0, 10, 0}, {90, 0, 0}, true);
    EXPECT_EQ(Camera::main(), nullptr) << "untagged cameras are not the main one";
    map->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), map);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    EXPECT_EQ(GameObject::Find("UICamera")->GetComponent<Camera>(), ui);
    EXPECT_EQ(GameObject::Find("Map Camera")->GetComponent<Camera>(), map);

    // Disabling the component removes the camera from both the main lookup and the count, although
    // its object keeps the tag.
    map->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    map->SetEnabled(true);
    // Deactivating the whole object hides its camera just as disabling the component does, so only
    // the map camera is listed.
    ui->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{map});
    Object::Destroy(map->gameObject());
    // The frame lets the destruction take effect before the checks. The count then drops to 0
    // because the other camera's object is still inactive.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

}  // namespace
