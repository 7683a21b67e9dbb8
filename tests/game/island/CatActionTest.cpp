// The cats' own moves: orders to walk, the shortest and longest walk, being pushed, and the
// tap with its voice.
#include "game/island/CatController.h"
#include "game/island/CatMoveAction.h"
#include "game/island/CatMoveTo.h"
#include "game/island/CatVoicePlay.h"
#include "tests/game/island/CharaFixture.h"

namespace {

using engine::Vector3;

class CatActionTest : public CharaFixture {
protected:
    void SetUp() override {
        CharaFixture::SetUp();
        BuildCharas(3, {{6}});
        // The avatar stands aside, out of the cat's way.
        Avatar()->IsPauseUpdate = true;
        Avatar()->SetPos(Centre() + Vector3(-2.5f, 0, 0));
        cat = Chara(6);
        ASSERT_NE(cat, nullptr);
        moveTo = cat->GetComponent<CatMoveTo>();
        ASSERT_NE(moveTo, nullptr);
    }
    Vector3 Centre() const { return cat ? cat->AreaCenter() : objects->NowArea->Center(); }
    CatMoveAction* Move() const { return dynamic_cast<CatMoveAction*>(MachineOf(cat)->NowState()); }

    Character* cat = nullptr;
    CatMoveTo* moveTo = nullptr;
};

TEST_F(CatActionTest, ASecondOrderReplacesTheRunningWalk) {
    moveTo->MoveTo(Centre() + Vector3(1.5f, 0, 0));
    Frames(10);
    CatMoveAction* first = Move();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->minTime, 0.5f);
    const Vector3 target = Centre() + Vector3(0, 0, 1.2f);
    moveTo->MoveTo(target);
    CatMoveAction* second = Move();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->minTime, 0.5f);
    EXPECT_GE(second->_time, 4.0f);
    EXPECT_LE(second->_time, 5.0f);
    EXPECT_EQ(cat->agent->destination(), target);
    // Stopped where it stood before it turned: no drift left from the first walk.
    EXPECT_TRUE(RunUntil([&] { return glm::length(cat->Position() - target) < 0.35f; }, 6));
}

TEST_F(CatActionTest, AWalkLastsHalfASecondAtLeastAndItsMoveTimeAtMost) {
    // Already there: still a walk for half a second.
    moveTo->MoveTo(cat->Position());
    int frames = 0;
    while (StateOf(cat) == ActionState::CatMove && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(StateOf(cat), ActionState::CatIdle);

    // Far away: the move time runs out on the way; the cat is stopped there and idles.
    const Vector3 far = Centre() + Vector3(0, 0, 9);
    moveTo->MoveTo(far);
    const float moveTime = Move()->_time;
    frames = 0;
    while (StateOf(cat) == ActionState::CatMove && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 30.0f, moveTime, 0.05f);
    EXPECT_EQ(StateOf(cat), ActionState::CatIdle);
    EXPECT_GT(glm::length(cat->Position() - far), 3.0f);
    EXPECT_EQ(cat->agent->destination(), cat->Position());
    Frames(5);
    EXPECT_EQ(cat->agent->velocity(), Vector3(0));
}

TEST_F(CatActionTest, APushedCatWalksOffNearTheAreaCentre) {
    MachineOf(cat)->ChangeState(ActionState::CatSitdown);
    Frames(5);
    ASSERT_EQ(StateOf(cat), ActionState::CatSitdown);
    // The avatar (who gives way to nobody) steps onto the sitting cat.
    Avatar()->SetPos(cat->Position() + Vector3(0.05f, 0, 0));
    EXPECT_TRUE(RunUntil([&] { return StateOf(cat) == ActionState::CatMove; }, 0.5f));
    const Vector3 d = cat->agent->destination() - Centre();
    EXPECT_NEAR(std::hypot(d.x, d.z), 2.5f, 1e-3f);
}

TEST_F(CatActionTest, TapsWithinTheCooldownMewOnceButAllReachThePlayers) {
    auto* ctrl = cat->GetComponent<CatController>();
    auto* voice = cat->GetComponent<CatVoicePlay>();
    ASSERT_TRUE(ctrl && voice);
    int told = 0;
    ctrl->OnPlayerClick.push_back([&](ICatMoveTo* c) {
        EXPECT_EQ(c, moveTo);
        ++told;
    });
    ASSERT_EQ(StateOf(cat), ActionState::CatIdle);  // standing still for a few seconds
    Tap(TapPointOf(cat));
    EXPECT_EQ(told, 1);
    EXPECT_NEAR(voice->nowVoiceCooldown, 1.5f, 0.05f);  // it mewed
    Frames(12);
    Tap(TapPointOf(cat));
    EXPECT_EQ(told, 2);
    EXPECT_LT(voice->nowVoiceCooldown, 1.2f);  // no second mew
    Frames(30);
    Tap(TapPointOf(cat));
    EXPECT_EQ(told, 3);
    EXPECT_NEAR(voice->nowVoiceCooldown, 1.5f, 0.05f);
    // Taps beside the cat are not taps on it.
    Tap(TapPointOf(cat) + Vector3(0.6f, 0, 0));
    EXPECT_EQ(told, 3);
}

}  // namespace
