// The skill gauge in a real play with a partner cat: each deleted piece flies a spark to
// the skill button and its point lands with it; a gauge that is full when the play is won
// fires its skill in the last bonus, before the bombs left on the board go off.
// LUMORA_FINDERS_SHOTS names a folder for pictures of the sparks and of the last bonus.
#include "engine/render/VideoSystem.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "game/puzzle_view/skills/NewSkillGauge.h"
#include "game/puzzle_view/skills/SkillGaugeParticle.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace skill_test;
using Dir = PuzzleInput::Dir;

namespace {

// Three red pieces (colour 6, never drawn at random): moving (2,2) down matches them.
std::map<std::pair<int, int>, std::string> OneThree() { return {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}; }

class GaugeAndLastBonusTest : public SkillFixture {
protected:
    void Start(std::shared_ptr<PuzzleStageData> stage) {
        Play(std::move(stage), 1);
        Skill()->nowSkillData.SkillGauge = 20;
        Skill()->nowSkillData.Type = SkillType::StripeDelete;
        Skill()->nowSkillData.Param1 = 1;
        Skill()->Init(Panel());
    }
    static bool Ended() { return Panel() && Panel()->NowState() == PuzzlePanel::State::PuzzleEnd; }
    static int Points() { return Skill()->skillGauge->nowValue; }
    static std::vector<SkillGaugeParticle*> Sparks() {
        std::vector<SkillGaugeParticle*> out;
        for (SkillGaugeParticle* s : engine::FindObjectsOfType<SkillGaugeParticle>())
            if (s->IsLive()) out.push_back(s);
        return out;
    }
    static bool BombAt(int x, int y) { return PuzzlePanel::IsBomb(Pool()->GetPiece(engine::Vector2(x, y))); }
    static void Shot(const char* name) {
        const char* dir = std::getenv("LUMORA_FINDERS_SHOTS");
        if (!dir) return;
        engine::VideoSystem::RequestCapture();
        Frames(1);
        engine::VideoSystem::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
};

}  // namespace

TEST_F(GaugeAndLastBonusTest, EachDeletedPieceFliesASparkAndItsPointLandsWithIt) {
    Start(MakeStage(kStage, 30, {"R_Delete:6:99"}, OneThree()));
    ASSERT_EQ(Points(), 0);
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(FramesUntil([] { return !Sparks().empty(); }, 60)) << "the deleted pieces send sparks";
    const std::vector<SkillGaugeParticle*> sparks = Sparks();
    EXPECT_GE(sparks.size(), 3u);
    EXPECT_EQ(Points(), 0) << "no point before its spark arrives";
    const engine::Vector3 gauge = PuzzleHudPos::GaugePos();
    const float startDistance = glm::length(sparks.front()->transform()->position() - gauge);
    Frames(5);
    Shot("gauge_sparks");
    EXPECT_LT(glm::length(sparks.front()->transform()->position() - gauge), startDistance) << "on its way to the button";
    EXPECT_EQ(Points(), 0) << "still in flight";
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(FramesUntil([] { return Sparks().empty(); }, 90));
    EXPECT_GE(Points(), 3) << "every point landed with its spark";
}

TEST_F(GaugeAndLastBonusTest, AFullGaugeAtTheWinFiresItsSkillBeforeTheBombs) {
    // The last move wins; a stripe bomb waits in the corner for the last bonus.
    auto cells = OneThree();
    cells[{8, 9}] = "6/62";
    Start(MakeStage(kStage, 1, {"R_Delete:6:3"}, cells));
    Skill()->AddSkillGaugeByPercentage(1);
    ASSERT_TRUE(Skill()->IsSkillGaugeMax());
    Swap(2, 2, Dir::Down);
    bool fired = false, bombStoodWhenFired = false, wasInLastBonus = false;
    for (int i = 0; i < 3000 && !Ended(); ++i) {
        Frames(1);
        if (!fired && PuzzleDataManager::Instance->UseSkillCount > 0) {
            fired = true;
            bombStoodWhenFired = BombAt(8, 9);
            wasInLastBonus = PuzzlePanel::IsInLastBonus;
            Frames(20);
            Shot("last_bonus_skill");
        }
    }
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_TRUE(fired) << "the full gauge fired by itself";
    EXPECT_TRUE(wasInLastBonus);
    EXPECT_TRUE(bombStoodWhenFired) << "the skill comes before the bombs";
    EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 1) << "once";
    EXPECT_FALSE(Skill()->IsSkillGaugeMax());
    for (BasePiece2* p : Pool()->Pieces())
        if (Pool()->GetPiece(p->Index) == p) {
            EXPECT_FALSE(PuzzlePanel::IsBomb(p)) << p->PieceText();
        }
}

TEST_F(GaugeAndLastBonusTest, AFullGaugeWhoseSkillCannotStartDoesNotHoldUpTheWin) {
    // A skill that is already running refuses a second start; the pass goes on with the
    // bomb and the play still ends won instead of waiting for a skill that never comes.
    auto cells = OneThree();
    cells[{8, 9}] = "6/62";
    Start(MakeStage(kStage, 1, {"R_Delete:6:3"}, cells));
    Skill()->AddSkillGaugeByPercentage(1);
    Skill()->isUsingSkill = true;
    Swap(2, 2, Dir::Down);
    ASSERT_TRUE(FramesUntil(Ended, 1800));
    EXPECT_TRUE(DataManager::Instance()->PuzzleToMapData->IsWin);
    EXPECT_EQ(PuzzleDataManager::Instance->UseSkillCount, 0);
    EXPECT_FALSE(BombAt(8, 9)) << "the bomb went off";
    Skill()->isUsingSkill = false;
}
