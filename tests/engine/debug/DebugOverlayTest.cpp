/*
 * Checks the debug drawing and debug panel by rendering headless frames and reading pixels back.
 * The fixture sets up a camera and a black background, so that colour at a probed point must come
 * from an overlay. One test draws the same overlays with the switches on and then off; the other
 * counts the shapes still alive as frames pass.
 */
#include "engine/core/GameObject.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGUI.h"
#include "engine/render/Camera.h"
#include "engine/render/VideoSystem.h"
#include "support/HeadlessTest.h"

#if defined(LUMORA_HAVE_IMGUI)
#include <imgui.h>
#endif

using namespace engine;

namespace {

class DebugOverlayTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition({0, 0, -10});
        Camera* cam = camObj->AddComponent<Camera>();
        cam->backgroundColor = Color::black();
        VideoSystem::SetClearColor(Color::black());
    }
    // Runs one frame whose pixels are kept, with a debug line across the middle and a panel.
    void CaptureWithOverlays() {
        // The line runs through the world origin, which the camera at x = 0, y = 0 shows in the
        // middle of the screen, where the test samples.
        DebugDraw::Line({-4, 0, 0}, {4, 0, 0}, Color::red(), 5.0f);
#if defined(LUMORA_HAVE_IMGUI)
        DebugGUI::AddPanel("Stats", [] { ImGui::Text("frame"); });
#endif
        // The capture is asked for before the frame runs, because ReadPixel afterwards reads what
        // that frame kept.
        VideoSystem::RequestCapture();
        Frames(1);
    }
    static bool IsRed(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
};

TEST_F(DebugOverlayTest, OverlaysShowOnlyWhileSwitchedOn) {
    DebugDraw::SetEnabled(true);
    DebugGUI::SetEnabled(true);
    CaptureWithOverlays();
    int midY = VideoSystem::height() / 2;
    EXPECT_TRUE(IsRed(VideoSystem::ReadPixel(VideoSystem::width() / 2, midY)));
#if defined(LUMORA_HAVE_IMGUI)
    // ImGui's first window sits at its default place near the top left, never black.
    Color panel = VideoSystem::ReadPixel(70, 70);
    EXPECT_GT(panel.r + panel.g + panel.b, 0.1f);
#endif

    // The same drawing calls follow, so the switches are the only difference between the two
    // halves.
    DebugDraw::SetEnabled(false);
    DebugGUI::SetEnabled(false);
    CaptureWithOverlays();
    EXPECT_FALSE(IsRed(VideoSystem::ReadPixel(VideoSystem::width() / 2, midY)));
    Color none = VideoSystem::ReadPixel(70, 70);
    EXPECT_LT(none.r + none.g + none.b, 0.05f);
}

TEST_F(DebugOverlayTest, ShapesLiveForTheirDuration) {
    DebugDraw::SetEnabled(true);
    DebugDraw::Point({0, 0, 0});
    DebugDraw::WireSphere({0, 0, 0}, 1, Color::yellow(), 0.25f);
    Frames(1);
    // The point is gone after this frame and the sphere with 0.25 remains; three more frames
    // outlast it.
    EXPECT_EQ(DebugDraw::count(), 1) << "a shape without duration lasts one frame";
    Frames(3);
    EXPECT_EQ(DebugDraw::count(), 0);
}

}  // namespace
