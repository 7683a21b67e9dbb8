// The player's taps: which ones walk the avatar, leading a cat, the maid, and a tap that
// ends a reading.
#include "game/island/CatMoveAction.h"
#include "game/island/MapObj.h"
#include "game/island/MapObjManager.h"
#include "game/island/PlayerReadingAction.h"
#include "tests/game/island/CharaFixture.h"

namespace {

using engine::Vector3;

// Each test builds the island's characters for a task, puts them at known spots in known states,
// and plays taps through the fixture. It then reads the state machines, the avatar's agent and the
// cat's move action to see who was sent where. Spots are given relative to the centre of the
// current area. Most checks look at the goal right after a tap, and only the following test waits
// for the walks to end.
class PlayerControllerTest : public CharaFixture {
protected:
    // The task decides what is on the island: the flower bed stands at 4 and the maid is there at
    // 20. The avatar's controller is the first in the Player list, and the maid's follows it.
    void Build(int task, const std::vector<Cat>& cats) {
        BuildCharas(task, cats);
        player = manager->Player[0].get();
        // As the island's driver does: taps on map objects reach the avatar.
        objects->OnClickEvent.push_back([p = engine::Ref<PlayerController>(player)](MapObj* m) {
            // The Ref is resolved at each click, so a click that comes after the controller is
            // gone does nothing.
            if (PlayerController* pc = p.get()) pc->OnClickMapObj(m);
        });
    }
    // The avatar stands idle at a spot, the cats sit still elsewhere.
    void Reset(Vector3 at) {
        // The state is forced to idle as well as the position, because a walk left over from an
        // earlier tap would otherwise spoil the next check.
        Avatar()->SetPos(at);
        MachineOf(Avatar())->ChangeState(ActionState::PlayerIdle);
        Frames(1);
    }
    // Tests the goal and not the arrival. The state is checked too, since a destination alone does
    // not show that the avatar is walking.
    bool WalksTo(Vector3 p) const {
        return StateOf(Avatar()) == ActionState::PlayerMove && glm::length(Avatar()->agent->destination() - p) < 1e-3f;
    }
    Vector3 CatGoal(const Character* c) const {
        // A cat that is not in a move action, or has no parameters yet, yields a point far away
        // from the ground used here, so it can never pass for a cat sent to a tapped spot.
        auto* move = dynamic_cast<CatMoveAction*>(MachineOf(c)->NowState());
        return move && move->lastStatePara ? move->lastStatePara->MovePos : Vector3(-1000);
    }
    Vector3 Ground(float dx, float dz) const { return objects->NowArea->Center() + Vector3(dx, 0, dz); }

    PlayerController* player = nullptr;
};

TEST_F(PlayerControllerTest, WhichTapsWalkTheAvatar) {
    Build(4, {});
    MapObj* bed = nullptr;
    // The bed is looked up by its id 3 in all areas, so the test need not know which area holds
    // it.
    for (auto& [id, area] : objects->AllArea)
        if (area && area->MapObj.count(3)) bed = area->MapObj[3].get();
    ASSERT_NE(bed, nullptr) << "the flower bed stands at task 4";
    const Vector3 onBed = bed->transform()->position() + Vector3(0, 0, 0.3f);
    struct Row {
        const char* what;
        Vector3 press;
        int heldFrames;
        Vector3 releaseShift;
        bool walks;
    };
    const Vector3 ground = Ground(-1.2f, 1.0f);
    // A frame lasts a thirtieth of a second here, so 9 frames are 0.3 s and 12 are 0.4 s; the
    // limit for a tap lies between them. The limit for movement lies between 0.02 and 0.05. The
    // order matters for the last row, which shows that the tap on the object before it does not
    // block the ground.
    const std::vector<Row> rows = {
        {"a quick tap", ground, 3, Vector3(0), true},
        {"held 0.3 s", ground, 9, Vector3(0), true},
        {"held 0.4 s", ground, 12, Vector3(0), false},
        {"moved 0.02 on the ground", ground, 3, Vector3(0.02f, 0, 0), true},
        {"moved 0.05 on the ground (a small drag)", ground, 3, Vector3(0.05f, 0, 0), false},
        {"on a map object", onBed, 3, Vector3(0), false},
        {"after a map object, the ground again", ground, 3, Vector3(0), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // This spot is about 3 units from the tapped ground, so the avatar is still on its way
        // when the state is read.
        Reset(Ground(1.5f, -0.5f));
        Tap(r.press, r.heldFrames, r.press + r.releaseShift);
        // The goal is the release point: a shift of 0.02 is twenty times the tolerance of WalksTo,
        // so the press point would fail.
        if (r.walks) EXPECT_TRUE(WalksTo(r.press + r.releaseShift));
        else EXPECT_EQ(StateOf(Avatar()), ActionState::PlayerIdle);
    }
}

TEST_F(PlayerControllerTest, ATappedCatFollowsUntilTappedAgain) {
    Build(3, {{6}});
    Character* cat = Chara(6);
    Reset(Ground(-1, 0));
    cat->SetPos(Ground(1.2f, 0.4f));
    MachineOf(cat)->ChangeState(ActionState::CatIdle);
    Frames(1);
    // Tapping the cat: it walks to the avatar, who stays.
    Tap(TapPointOf(cat));
    EXPECT_EQ(player->lockCat.get(), cat->GetComponent<ICatMoveTo>());
    EXPECT_EQ(StateOf(cat), ActionState::CatMove);
    EXPECT_EQ(CatGoal(cat), Avatar()->Position());
    EXPECT_EQ(StateOf(Avatar()), ActionState::PlayerIdle);
    ASSERT_TRUE(RunUntil([&] { return StateOf(cat) == ActionState::CatIdle; }, 6));
    // The cat stops near the avatar rather than on the same spot, hence the wide limit.
    EXPECT_LT(glm::length(cat->Position() - Avatar()->Position()), 0.5f);
    // The next ground tap sends both.
    const Vector3 p = Ground(0.8f, 1.6f);
    Tap(p);
    EXPECT_TRUE(WalksTo(p));
    EXPECT_LT(glm::length(CatGoal(cat) - p), 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return StateOf(Avatar()) == ActionState::PlayerIdle; }, 8));
    EXPECT_LT(glm::length(Avatar()->Position() - p), 0.05f);
    // The cat gets 0.6 where the avatar gets 0.05, because both were sent to the same point and
    // cannot both be held to it exactly.
    EXPECT_LT(glm::length(cat->Position() - p), 0.6f);
    // Tapping it again lets it go, and that tap walks the avatar to where it landed.
    RunUntil([&] { return StateOf(cat) != ActionState::CatMove; }, 6);
    // The wait above is not asserted, because the state is forced to idle here in either case.
    MachineOf(cat)->ChangeState(ActionState::CatIdle);
    Frames(1);
    Tap(TapPointOf(cat));
    EXPECT_EQ(player->lockCat.get(), nullptr);
    EXPECT_EQ(StateOf(Avatar()), ActionState::PlayerMove);
    const Vector3 q = Ground(-1.5f, 0.2f);
    Tap(q);
    EXPECT_TRUE(WalksTo(q));
    // This holds both for a cat with another goal and for one that is not moving, as CatGoal then
    // returns its distant point.
    EXPECT_GT(glm::length(CatGoal(cat) - q), 0.1f);
}

TEST_F(PlayerControllerTest, ALongPressOnACatDoesNotSwallowTheNextTap) {
    Build(3, {{6}});
    Character* cat = Chara(6);
    Reset(Ground(-1, 0));
    cat->SetPos(Ground(1.2f, 0.4f));
    MachineOf(cat)->ChangeState(ActionState::CatIdle);
    Frames(1);
    Tap(TapPointOf(cat), 15);  // held 0.5 s: the cat still counts as tapped
    EXPECT_NE(player->lockCat.get(), nullptr);
    // Only the avatar is put back; the cat stays locked, so the next tap is made with the long
    // press's effects still in place.
    Reset(Ground(-1, 0));
    const Vector3 p = Ground(-1.3f, 1.2f);
    Tap(p);
    EXPECT_TRUE(WalksTo(p));
}

TEST_F(PlayerControllerTest, WithTheMaidATappedCatGoesToTheMaidAndBothLeadIt) {
    Build(20, {{6}});
    ASSERT_EQ(manager->Player.size(), 2u);
    PlayerController* maid = manager->Player[1].get();
    Character* cat = Chara(6);
    Reset(Ground(-1, 0));
    maid->GetCharacter()->SetPos(Ground(1, -1));
    MachineOf(maid->GetCharacter())->ChangeState(ActionState::PlayerIdle);
    cat->SetPos(Ground(1.2f, 0.8f));
    MachineOf(cat)->ChangeState(ActionState::CatIdle);
    Frames(1);
    Tap(TapPointOf(cat));
    // With two possible leaders the goal is the maid's position, although the avatar is the one
    // the player controls.
    EXPECT_EQ(CatGoal(cat), maid->GetCharacter()->Position());
    EXPECT_NE(player->lockCat.get(), nullptr);
    // Both controllers hold the same cat, not one each.
    EXPECT_EQ(maid->lockCat.get(), player->lockCat.get());
    // A ground tap moves the avatar only.
    const Vector3 p = Ground(-1.4f, 1.3f);
    Tap(p);
    EXPECT_TRUE(WalksTo(p));
    EXPECT_EQ(StateOf(maid->GetCharacter()), ActionState::PlayerIdle);
}

TEST_F(PlayerControllerTest, AGroundTapEndsAReadingAndPutsTheBookAway) {
    Build(3, {});
    Reset(Ground(-1, 0));
    // The state is entered directly, so the test does not depend on how a reading is started.
    MachineOf(Avatar())->ChangeState(ActionState::PlayerReading);
    auto* reading = dynamic_cast<PlayerReadingAction*>(MachineOf(Avatar())->NowState());
    ASSERT_NE(reading, nullptr);
    engine::GameObject* book = reading->book.get();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->activeSelf());
    const Vector3 p = Ground(0.5f, 1.5f);
    Tap(p);
    EXPECT_TRUE(WalksTo(p));
    // The book is only deactivated when the reading ends, so the pointer taken earlier can still
    // be used.
    EXPECT_FALSE(book->activeSelf());
}

}  // namespace
