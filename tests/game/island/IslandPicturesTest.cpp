// The island scene played offline as a player opens it, drawn at the closest zoom, the
// opening zoom and the widest zoom, and after a drag; the pictures are written beside the
// generated art for a look (island_zoom_*.png, island_after_drag.png).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/VideoSystem.h"
#include "game/island/Clouds2.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
#include "tests/game/island/IslandFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IslandPicturesTest : public IslandSceneFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IslandSceneFixture::SetUp());
        Frames(30);
        camera = driver->GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
    }
    static std::string Picture(const std::string& name) {
        return std::string(LUMORA_GENERATED_DIR) + "/../" + name + ".png";
    }
    // Draws one frame into a picture.
    static void Shoot(const std::string& name) {
        engine::VideoSystem::RequestCapture();
        Frames(1);
        EXPECT_TRUE(engine::VideoSystem::SaveScreenshot(Picture(name)));
    }
    static float CloudAlpha() {
        MapObjManager* objects = engine::FindObjectOfType<MapObjManager>();
        Clouds2* clouds = objects ? objects->clouds.get() : nullptr;
        return clouds && clouds->mat ? clouds->mat->GetFloat("_Aphla") : -1;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(IslandPicturesTest, TheIslandAtThreeZoomsAndAfterADrag) {
    const engine::Vector3 home = camera->transform()->position();
    // Closest: no clouds over the ground.
    camera->orthographicSize = 3;
    Shoot("island_zoom_near");
    EXPECT_LE(CloudAlpha(), 0);
    camera->orthographicSize = 6;
    Shoot("island_zoom_opening");
    // Widest: the whole island under its clouds.
    camera->orthographicSize = 12;
    Shoot("island_zoom_far");
    EXPECT_FLOAT_EQ(CloudAlpha(), 1);

    // A finger drags the island up and to the left: the camera goes south-east.
    camera->orthographicSize = 6;
    const engine::Vector2 c(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    engine::Input::InjectTouch(0, c, engine::TouchPhase::Began);
    Frames(1);
    engine::Vector2 p = c;
    for (int i = 0; i < 15; ++i) {
        p += engine::Vector2(-12, 16);
        engine::Input::InjectTouch(0, p, engine::TouchPhase::Moved);
        Frames(1);
    }
    engine::Input::InjectTouch(0, p, engine::TouchPhase::Ended);
    Frames(40);
    const engine::Vector3 moved = camera->transform()->position();
    EXPECT_GT(moved.x, home.x + 0.5f);
    EXPECT_LT(moved.z, home.z - 0.5f);
    EXPECT_FLOAT_EQ(moved.y, home.y);
    Shoot("island_after_drag");
}

}  // namespace
