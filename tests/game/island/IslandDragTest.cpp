// Panning the island with a drag moves the view, never the avatar, even a short push that
// the view catches up with before the finger lifts; a tap still walks it.
// The whole island scene runs, so the camera follows the finger as the player sees it.
#include "engine/input/Input.h"
#include "engine/physics/NavAgent.h"
#include "game/island/ActionMachine.h"
#include "game/island/CharaManager.h"
#include "game/island/Character.h"
#include "game/island/MapCameraController.h"
#include "game/island/PlayerController.h"
#include "tests/game/island/IslandFixture.h"

#include <gtest/gtest.h>

namespace {

class IslandDragTest : public IslandSceneFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IslandSceneFixture::SetUp());
        Frames(10);
        ASSERT_TRUE(driver->charaManager && !driver->charaManager->Player.empty());
        avatar = driver->charaManager->Player[0]->GetCharacter();
        ASSERT_NE(avatar, nullptr);
    }
    // The avatar stands idle (its idle lasts at least 4 s, longer than any gesture here).
    void Idle() {
        driver->charaManager->Player[0]->ActMachine()->ChangeState(ActionState::PlayerIdle);
        Frames(1);
    }
    ActionState State() const { return driver->charaManager->Player[0]->ActMachine()->NowState()->State; }
    // A drag as the scripted input makes one: press, the pointer moving a step each frame
    // for the given time, then holding still for some frames, release where it ends.
    static void Drag(engine::Vector2 from, engine::Vector2 to, float seconds, int holdFrames = 0) {
        engine::Input::InjectMousePosition(from);
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        const int steps = std::max(1, static_cast<int>(seconds / kFrameTime + 0.5f));
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectMousePosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            if (i == steps && holdFrames == 0) engine::Input::InjectMouseButton(0, false);
            Frames(1);
        }
        for (int i = 1; i <= holdFrames; ++i) {
            engine::Input::InjectMousePosition(to);
            if (i == holdFrames) engine::Input::InjectMouseButton(0, false);
            Frames(1);
        }
        Frames(2);
    }
    engine::Vector3 Cam() const { return driver->cameraController->CameraPos(); }

    Character* avatar = nullptr;
};

TEST_F(IslandDragTest, ADragPansTheViewAndLeavesTheAvatarWhereItStands) {
    struct Row {
        const char* what;
        engine::Vector2 from, to;
        float seconds;
        int holdFrames;
    };
    const std::vector<Row> rows = {
        {"a quick flick", {600, 400}, {600, 700}, 0.2f, 0},
        {"a slow drag back", {600, 700}, {600, 400}, 0.4f, 0},
        {"a long drag", {600, 400}, {600, 700}, 1.2f, 0},
        {"a drag across", {200, 600}, {550, 600}, 0.5f, 0},
        // Within the time of a tap, and the view catches up with the finger before it
        // lifts: the ground under the finger is where it was pressed.
        {"a short push held still", {375, 620}, {375, 500}, 2 * kFrameTime, 7},
        {"a short push across held still", {300, 600}, {420, 600}, 2 * kFrameTime, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Idle();
        const engine::Vector3 cam = Cam();
        const engine::Vector3 at = avatar->Position();
        Drag(r.from, r.to, r.seconds, r.holdFrames);
        EXPECT_GT(glm::length(Cam() - cam), 0.05f) << "the drag pans the view";
        EXPECT_EQ(State(), ActionState::PlayerIdle);
        Frames(15);
        EXPECT_LT(glm::length(avatar->Position() - at), 1e-3f);
    }
    // A tap on open ground still walks the avatar there.
    Idle();
    Drag({560, 500}, {560, 500}, kFrameTime);
    EXPECT_EQ(State(), ActionState::PlayerMove);
}

}  // namespace
