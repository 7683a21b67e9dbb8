// The island camera under a tap: a tap that does not move the finger leaves the camera
// where it stands, the first tap of the island as much as later ones.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/island/MapCameraController.h"
#include "tests/game/island/IslandFixture.h"

#include <gtest/gtest.h>

namespace {

class MapUICameraTapTest : public IslandSceneFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IslandSceneFixture::SetUp());
        Frames(10);
    }
    // A tap as the scripted input makes one: press in one frame, release in the next.
    static void Tap(engine::Vector2 at) {
        engine::Input::InjectMousePosition(at);
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        engine::Input::InjectMousePosition(at);
        engine::Input::InjectMouseButton(0, false);
        Frames(20);
    }
    engine::Vector3 Cam() const { return driver->cameraController->CameraPos(); }
};

TEST_F(MapUICameraTapTest, ATapWithoutMovingLeavesTheCameraWhereItStands) {
    const engine::Vector2 spots[] = {{375, 700}, {200, 500}, {560, 820}};
    for (const auto& at : spots) {
        const engine::Vector3 before = Cam();
        Tap(at);
        const engine::Vector3 after = Cam();
        EXPECT_NEAR(after.x, before.x, 1e-3) << "tap at " << at.x << "," << at.y;
        EXPECT_NEAR(after.z, before.z, 1e-3) << "tap at " << at.x << "," << at.y;
    }
}

}  // namespace
