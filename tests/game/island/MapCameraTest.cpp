// The island camera on scripted input: drag with the bound clamp, inertia, pinch, the
// controller switch between them, and the forced glide.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "game/island/MapCameraController.h"
#include "game/island/MoveController.h"
#include "game/island/ScaleController.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using MapControl::MapCameraController;

class MapCameraTest : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(1.0f / 30);
        engine::GameObject* go = engine::GameObject::Create("Map Camera");
        go->transform()->SetPosition(Vector3(0, 20, 0));
        go->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
        cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = 6;
        mcc = go->AddComponent<MapCameraController>();
        mcc->MapRect = engine::Rect(0, 0, 20, 10);  // x -10..10, z -5..5
        mcc->Init(MapControl::CameraViewSize(cam));
    }
    // One frame with the controller stepped after the input of that frame.
    void Step() {
        Frames(1);
        mcc->MCCUpdate();
    }
    Vector3 Pos() const { return cam->transform()->position(); }
    // Screen pixels per world unit at the current zoom.
    float PixelsPerUnit() const { return static_cast<float>(engine::Screen::height()) / (2 * cam->orthographicSize); }
    Vector2 Centre() const { return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}; }

    // One finger held down and moved by `delta` screen pixels per frame for n frames.
    void Drag(Vector2 from, Vector2 delta, int n, bool release) {
        Input::InjectTouch(0, from, TouchPhase::Began);
        Step();
        Vector2 p = from;
        for (int i = 0; i < n; ++i) {
            p += delta;
            Input::InjectTouch(0, p, TouchPhase::Moved);
            Step();
        }
        if (release) {
            Input::InjectTouch(0, p, TouchPhase::Ended);
            Step();
            Step();  // the frame after, no finger is left
        }
    }

    engine::Camera* cam = nullptr;
    MapCameraController* mcc = nullptr;
};

TEST_F(MapCameraTest, TheCameraLooksStraightDownAndTheGroundRayIsTheInverseMapping) {
    const Vector3 world(3, 0, 2);
    const Vector3 screen = cam->WorldToScreenPoint(world);
    MapControl::BaseController probe(mcc);
    const Vector3 back = probe.GetWorldPos(Vector2(screen.x, screen.y));
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.z, 2, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // North is up on the screen, east to the right.
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(0, 0, 1)).y, cam->WorldToScreenPoint(Vector3(0, 0, 0)).y);
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(1, 0, 0)).x, cam->WorldToScreenPoint(Vector3(0, 0, 0)).x);
}

TEST_F(MapCameraTest, ADragMovesTheViewWithTheFingerAndKeepsTheHeight) {
    // Dragging the finger to the right pulls the island along: the camera moves west.
    Drag(Centre(), Vector2(10, 0), 20, false);
    EXPECT_LT(Pos().x, -0.5f);
    EXPECT_NEAR(Pos().z, 0, 1e-3);
    EXPECT_FLOAT_EQ(Pos().y, 20);
    EXPECT_NE(dynamic_cast<MapControl::MoveController*>(mcc->playerController.get()), nullptr);
}

TEST_F(MapCameraTest, ADragPastTheBoundStopsTheCentreThereAndKeepsTheExcessInTheTarget) {
    // Far to the left: the camera's centre would pass x = 10.
    Drag(Centre(), Vector2(-40, 0), 60, false);
    EXPECT_FLOAT_EQ(Pos().x, 10);
    auto* move = dynamic_cast<MapControl::MoveController*>(mcc->playerController.get());
    ASSERT_NE(move, nullptr);
    const float excess = move->target.x - 10;
    EXPECT_GT(excess, 1);
    // The finger rests until the smoothed position has caught up with it.
    Vector2 p = Input::GetTouch(0).position;
    for (int i = 0; i < 20; ++i) {
        Input::InjectTouch(0, p, TouchPhase::Stationary);
        Step();
    }
    const float held = move->target.x - 10;
    // Dragging back first undoes the excess: the camera stays at the bound a while.
    for (int i = 0; i < 4; ++i) {
        p += Vector2(20, 0);
        Input::InjectTouch(0, p, TouchPhase::Moved);
        Step();
    }
    EXPECT_FLOAT_EQ(Pos().x, 10);
    EXPECT_LT(move->target.x - 10, held);
    EXPECT_GT(move->target.x - 10, 0);
}

TEST_F(MapCameraTest, ReleasedDragsCoastByTheSquareOfTheirLastStepAndSlowDown) {
    // Room enough that no row reaches a bound.
    mcc->MapRect = engine::Rect(0, 0, 400, 400);
    mcc->Init(MapControl::CameraViewSize(cam));
    struct Row {
        const char* name;
        float pixelsPerFrame;
        bool capped;
    };
    const std::vector<Row> rows = {
        {"a slow drag barely coasts", 3, false},
        {"a steady drag", 45, false},
        {"a flick reaches the cap", 250, true},
    };
    const float dt = 1.0f / 30;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mcc->SetCameraPos(0, 0, 0);
        Drag(Centre(), Vector2(row.pixelsPerFrame, 0), 12, false);
        auto* move = dynamic_cast<MapControl::MoveController*>(mcc->playerController.get());
        ASSERT_NE(move, nullptr);
        // The finger lifts; the step of the last drag frame decides the coast.
        Input::InjectTouch(0, Input::GetTouch(0).position, TouchPhase::Ended);
        for (int i = 0; i < 3 && !move->IsInInertiaMoving; ++i) Step();
        ASSERT_TRUE(move->IsInInertiaMoving);
        const Vector3 last = move->lastMoveDirAndSpeed;
        const float sq = glm::dot(last, last);
        const float start = std::min(30 * sq, 30.0f);
        EXPECT_GT(last.x, 0) << "the step follows the finger east (the camera goes west)";
        EXPECT_EQ(30 * sq > 30.0f, row.capped);
        EXPECT_FLOAT_EQ(move->inertiaSpeed, start);

        // Coasting: each frame moves by the step times the speed, until the speed is gone.
        float speed = move->inertiaSpeed;
        float expectedDistance = 0;
        int frames = 0;
        const float x0 = Pos().x;
        while (!move->IsEnd && frames < 400) {
            expectedDistance += std::abs(last.x) * speed * dt;
            speed -= 5 * dt;
            Step();
            ++frames;
        }
        ASSERT_TRUE(move->IsEnd);
        EXPECT_NEAR(frames, std::ceil(start / (5 * dt)), 1);
        EXPECT_NEAR(x0 - Pos().x, expectedDistance, 1e-3f + expectedDistance * 1e-3f);
        if (row.pixelsPerFrame < 10) {
            EXPECT_LT(x0 - Pos().x, 0.001f);
        }
        if (row.capped) {
            EXPECT_GT(x0 - Pos().x, 5.0f);
        }
        // The end holds still.
        const Vector3 rest = Pos();
        Step();
        EXPECT_EQ(Pos(), rest);
    }
}

TEST_F(MapCameraTest, PinchingZoomsWithinTheLimits) {
    mcc->Scale_Mul = 1;
    cam->orthographicSize = 5;
    const Vector2 c = Centre();
    Input::InjectTouch(0, c - Vector2(50, 0), TouchPhase::Began);
    Input::InjectTouch(1, c + Vector2(50, 0), TouchPhase::Began);
    Step();
    ASSERT_NE(dynamic_cast<MapControl::ScaleController*>(mcc->playerController.get()), nullptr);
    // Apart by 100 pixels more: 5 - 100 is held at the smallest size.
    Input::InjectTouch(0, c - Vector2(100, 0), TouchPhase::Moved);
    Input::InjectTouch(1, c + Vector2(100, 0), TouchPhase::Moved);
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
    // Together by 200 pixels: held at the largest.
    Input::InjectTouch(0, c, TouchPhase::Moved);
    Input::InjectTouch(1, c, TouchPhase::Moved);
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 12);
    // Apart by 5 pixels with a gentler factor: closer by 5 x 0.1.
    mcc->Scale_Mul = 0.1f;
    Input::InjectTouch(0, c - Vector2(2.5f, 0), TouchPhase::Moved);
    Input::InjectTouch(1, c + Vector2(2.5f, 0), TouchPhase::Moved);
    Step();
    EXPECT_NEAR(cam->orthographicSize, 11.5f, 1e-4);
    EXPECT_FLOAT_EQ(Pos().y, 20);
}

TEST_F(MapCameraTest, ASecondFingerSwitchesToZoomAndTheFingerLeftOverDragsOnlyWhenItTouchesAgain) {
    mcc->Scale_Mul = 0.02f;
    const Vector2 c = Centre();
    Drag(c, Vector2(5, 0), 3, false);
    ASSERT_NE(dynamic_cast<MapControl::MoveController*>(mcc->playerController.get()), nullptr);
    Input::InjectTouch(0, c + Vector2(15, 0), TouchPhase::Stationary);
    Input::InjectTouch(1, c + Vector2(200, 0), TouchPhase::Began);
    Step();
    ASSERT_NE(dynamic_cast<MapControl::ScaleController*>(mcc->playerController.get()), nullptr);
    // One finger lifted: the zoom ends; the other finger is no new drag.
    Input::InjectTouch(1, c + Vector2(200, 0), TouchPhase::Ended);
    Input::InjectTouch(0, c + Vector2(15, 0), TouchPhase::Stationary);
    Step();
    Input::InjectTouch(0, c + Vector2(30, 0), TouchPhase::Moved);
    Step();
    auto* zoom = dynamic_cast<MapControl::ScaleController*>(mcc->playerController.get());
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->IsEnd);
    Input::InjectTouch(0, c + Vector2(30, 0), TouchPhase::Ended);
    Step();
    Input::InjectTouch(0, c, TouchPhase::Began);
    Step();
    EXPECT_NE(dynamic_cast<MapControl::MoveController*>(mcc->playerController.get()), nullptr);
}

TEST_F(MapCameraTest, TheMousePathDragsAndZoomsWithAltOnADesktop) {
    mcc->isMobile = false;
    const Vector2 c = Centre();
    Input::InjectMousePosition(c);
    Input::InjectMouseButton(0, true);
    Step();
    ASSERT_NE(dynamic_cast<MapControl::MoveController*>(mcc->playerController.get()), nullptr);
    for (int i = 1; i <= 10; ++i) {
        Input::InjectMousePosition(c + Vector2(0, -10.0f * i));
        Step();
    }
    // Mouse down the screen: the island follows south, the camera goes north.
    EXPECT_GT(Pos().z, 0.3f);
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_TRUE(dynamic_cast<MapControl::MoveController*>(mcc->playerController.get())->IsInInertiaMoving);
}

TEST_F(MapCameraTest, AForcedGlideTakesOverAndEndsOnTimeWhenTheCameraIsNotThereYet) {
    int done = 0;
    mcc->ForceMoveTo(10, 99, 0, [&] { ++done; });
    int frames = 0;
    while (!done && frames < 200) {
        // Input is ignored meanwhile.
        Input::InjectTouch(0, Centre(), frames == 3 ? TouchPhase::Began : TouchPhase::Moved);
        Step();
        ++frames;
    }
    EXPECT_EQ(done, 1);
    // 1.5 s at 30 frames per second, one frame more for the time to pass 1.5.
    EXPECT_NEAR(frames, 46, 1);
    EXPECT_GT(10 - Pos().x, 0.01f);
    EXPECT_FLOAT_EQ(Pos().y, 20);
    EXPECT_EQ(mcc->forceMoveTo, nullptr);
    EXPECT_EQ(dynamic_cast<MapControl::MoveController*>(mcc->playerController.get()), nullptr);
}

TEST_F(MapCameraTest, ANewGlideReplacesTheRunningOneWhoseCallbackNeverRuns) {
    int first = 0, second = 0;
    mcc->ForceMoveTo(4, 0, 4, [&] { ++first; });
    for (int i = 0; i < 5; ++i) Step();
    mcc->ForceMoveTo(-2, 0, 1, [&] { ++second; });
    for (int i = 0; i < 80; ++i) Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Not clamped: a glide may leave the bounds; a jump sets the point at once.
    mcc->SetCameraPos(50, 3, -40);
    EXPECT_EQ(Pos(), Vector3(50, 20, -40));
}

}  // namespace
