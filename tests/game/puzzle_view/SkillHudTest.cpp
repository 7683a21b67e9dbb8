// What the display does for the skill in a real play: a deleted piece's spark flies to the
// skill button and its point counts when it lands, the last bonus fires a full gauge once
// through the display, the coin bag's cover hides the buttons, and the parts' positions
// that flights aim at.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/chara2d/CharaLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "game/puzzle_view/skills/NewSkillGauge.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"
#include "game/puzzle_view/skills/SkillGaugeParticle.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

using namespace skill_test;

namespace {

// Plays short stages through the fixture and reads the outcome back from the skill, the panel and
// the live scene objects. Tests that need a certain gauge set the skill's data first and call Init
// afterwards, then drive the window and step frames until a spark lands or a coroutine ends.
// Main() asks for the current window at each call, so no helper keeps a pointer across plays. The
// last-bonus flag is static and shared with the game code, which makes its clearing part of the
// teardown.
class SkillHudTest : public SkillFixture {
protected:
    void TearDown() override {
        // Two tests set this flag. Left true it would outlive their objects, and in a later test
        // points would be counted at once with no spark.
        PuzzlePanel::IsInLastBonus = false;
        SkillFixture::TearDown();
    }
    static PuzzleMainWindow* Main() { return PuzzleMainWindow::Current(); }
    static int Points() { return Skill()->skillGauge->nowValue; }
    static int SparksInFlight() {
        int n = 0;
        // Particle objects that are found but not live are left out, so the count means flights
        // under way and not objects present.
        for (SkillGaugeParticle* p : engine::FindObjectsOfType<SkillGaugeParticle>())
            if (p->IsLive()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SkillHudTest, ADeletedPiecesSparkCarriesItsPointToTheButton) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}));
    Skill()->nowSkillData.SkillGauge = 20;
    Skill()->Init(Panel());
    const engine::Vector3 gauge = Main()->GetGaugePos();
    // Zero is the answer given while the button is hidden, as the test without a partner shows, so
    // the flight would have no real target to approach.
    ASSERT_NE(gauge, engine::Vector3(0));
    const engine::Vector3 from = Piece(4, 4)->WorldPos();
    Main()->AddSkillPointFrom(from);
    EXPECT_EQ(Points(), 0) << "the point travels with the spark";
    ASSERT_EQ(SparksInFlight(), 1);
    SkillGaugeParticle* spark = engine::FindObjectsOfType<SkillGaugeParticle>().front();
    Frames(3);
    // Distances to the button are compared, not the path, so a curved flight passes as long as
    // three frames bring the spark nearer than its start.
    const engine::Vector3 mid = spark->transform()->position();
    EXPECT_LT(glm::length(mid - gauge), glm::length(from - gauge)) << "on its way to the button";
    // The wait ends on the first frame that shows the point. 90 frames is only the upper limit, so
    // the flight's exact length is not pinned down here.
    ASSERT_TRUE(FramesUntil([] { return Points() == 1; }, 90));
    // Two landings never count twice.
    Frames(60);
    EXPECT_EQ(Points(), 1);

    // In the last bonus the point is counted at once (and only disables the button).
    PuzzlePanel::IsInLastBonus = true;
    Main()->AddSkillPointFrom(from);
    // No frame runs between the call and this check, so a spark made by the call would still be in
    // the air and be counted.
    EXPECT_EQ(SparksInFlight(), 0);
}

TEST_F(SkillHudTest, WithoutAPartnerNoSparkFlies) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}), -1);
    EXPECT_EQ(Main()->GetGaugePos(), engine::Vector3(0)) << "the skill button is hidden";
    // A real piece's position is passed, so the start of the flight is valid and only its target
    // is absent.
    Main()->AddSkillPointFrom(Piece(4, 4)->WorldPos());
    EXPECT_EQ(SparksInFlight(), 0);
}

TEST_F(SkillHudTest, TheLastBonusFiresAFullGaugeOnceThroughTheDisplay) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}));
    Skill()->nowSkillData.SkillGauge = 20;
    Skill()->nowSkillData.Type = SkillType::StripeDelete;
    Skill()->nowSkillData.Param1 = 1;
    Skill()->Init(Panel());
    // An empty gauge: nothing to fire.
    auto none = Panel()->StartCoroutine(Main()->UseSkillByLastBouns());
    // The coroutine ends inside StartCoroutine, before any frame passes, so an empty gauge does
    // not hold up the last bonus.
    EXPECT_TRUE(none->IsFinished());
    // The amount is a share of the gauge: 1 fills it completely, which the IsSkillGaugeMax check
    // below confirms.
    Skill()->AddSkillGaugeByPercentage(1);
    PuzzlePanel::IsInLastBonus = true;
    ASSERT_TRUE(Main()->IsSkillGaugeMax());
    auto fire = Panel()->StartCoroutine(Main()->UseSkillByLastBouns());
    // Read before any frame runs: the pause has to be set in the coroutine's first stretch, so
    // that the board cannot move under the skill.
    EXPECT_EQ(Panel()->NowState(), PuzzlePanel::State::Pause);
    ASSERT_TRUE(FramesUntil([&] { return fire->IsFinished(); }, 300));
    EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 1);
    EXPECT_FALSE(Main()->IsSkillGaugeMax());
    EXPECT_NE(Panel()->NowState(), PuzzlePanel::State::Pause) << "the board is handed back to fall";
    // The firing left the gauge below its maximum, so this call must end at once like the empty
    // one, and the use count stays at 1.
    auto again = Panel()->StartCoroutine(Main()->UseSkillByLastBouns());
    EXPECT_TRUE(again->IsFinished());
    EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 1);
}

TEST_F(SkillHudTest, TheCoinBagCoversTheButtonsAndTheFadeFollowsTheSkill) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}));
    ASSERT_TRUE(Skill()->gameObject()->activeSelf());
    ASSERT_TRUE(Scoop()->gameObject()->activeSelf());
    Main()->ShowBackFade(true);
    EXPECT_TRUE(PuzzleBackFade::Get()->activeSelf());
    Main()->ShowBackFade(false);
    EXPECT_FALSE(PuzzleBackFade::Get()->activeSelf());
    // Both buttons were seen active above, so their hiding is the work of this call.
    Main()->HideUIWhenLastBounsPlaying();
    EXPECT_FALSE(Skill()->gameObject()->activeSelf());
    EXPECT_FALSE(Scoop()->gameObject()->activeSelf());
}

TEST_F(SkillHudTest, FlightsAimAtThePartsOfTheDisplay) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}));
    struct Case {
        const char* what;
        engine::Vector3 got, want;
    };
    // Wanted positions are taken from the parts' own transforms, so the layout may move without
    // touching the table. The hit points expect zero instead of a part's place.
    const Case cases[] = {
        {"gauge", Main()->GetGaugePos(), PuzzleHudPos::WorldPosOf(Skill()->transform())},
        {"moves", Main()->GetMoveCountUIPos(), PuzzleHudPos::WorldPosOf(Main()->GetLimitView()->transform())},
        {"missions", Main()->GetMissionViewPos(), PuzzleHudPos::WorldPosOf(Main()->MissionView()->transform())},
        {"hit points", Main()->GetPlayerHpUIPos(), engine::Vector3(0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
        // Both sides of the comparison above go through WorldPosOf and would agree on a wrong
        // depth, so the flat z is checked by itself.
        EXPECT_EQ(c.got.z, 0.0f) << c.what;
    }
    // The parts stand apart on screen.
    EXPECT_NE(cases[0].got, cases[1].got);
    // If every part were given the same point, the table alone would still pass; these comparisons
    // rule that out.
    EXPECT_NE(cases[1].got, cases[2].got);
}

TEST_F(SkillHudTest, TheBoardsCameraLeavesTheCatModelToTheCharacterCamera) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:99"}));
    for (engine::Camera* cam : engine::Camera::allCameras()) {
        const bool seesModels = (cam->cullingMask & engine::chara2d::kMask) != 0;
        // An equivalence, checked both ways: a camera that draws to the screen must not see the
        // model layer, and one that renders into a texture must see it.
        EXPECT_EQ(seesModels, cam->targetTexture != nullptr) << cam->gameObject()->name;
    }
}
