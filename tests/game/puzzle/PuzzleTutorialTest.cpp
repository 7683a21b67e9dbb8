// What a new player meets on the tutorial stages and at the start of every play: the gifts
// and guides that need the partner cat, where a gifted bomb lands, and the start logo.
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle/turn/PuzzleStartState.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/effects/EffectSound.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace skill_test;

namespace {

// Drives the tutorial stages and the start of a play with fixed seeds, then inspects the board,
// the display and the log. The tests with a table start one play per case through Play and call
// Restart before the next. The logo test loads the scene itself, since it has to watch the frames
// before the board waits for input. The sound test needs no board and works on an effect it builds
// by hand.
class PuzzleTutorialTest : public SkillFixture {
protected:
    // Gives the next case a fresh engine with the same 1/30 step. The loops carry no object
    // pointer across this call; each case looks its objects up again.
    void Restart() {
        StopEngine();
        StartEngine(1.0f / 30);
    }
    // Scans column by column from x 0, each from y 1 up, and returns the first piece of the type.
    // The cell is written only on a hit, so the caller's start value survives a failed search.
    static BasePiece2* BombOfType(PieceType type, engine::Vector2* at) {
        for (int x = 0; x < 9; ++x)
            for (int y = 1; y <= 9; ++y)
                if (BasePiece2* p = Pool()->GetPiece(engine::Vector2(x, y)); p && p->PieceType() == type) {
                    *at = engine::Vector2(x, y);
                    return p;
                }
        return nullptr;
    }
};

TEST_F(PuzzleTutorialTest, TheCatTutorialsRunOnlyWithAPartnerCat) {
    struct Case {
        int stage;
        int cat;
        bool guide;      // the tutorial window greets the first rest
        bool gaugeFull;  // the stage's gift filled the gauge (stage 5: as its guide opens)
    };
    // Each stage appears twice with only the cat changed, -1 being no partner, so a differing
    // result can come only from the cat.
    const Case cases[] = {
        {PuzzleDataManager::SkillTutorialStageID, 1, true, true},
        {PuzzleDataManager::SkillTutorialStageID, -1, false, false},
        {PuzzleDataManager::ItemTutorialSkillStageID, 1, true, true},
        {PuzzleDataManager::ItemTutorialSkillStageID, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " cat " + std::to_string(c.cat));
        // The stage number goes in twice, to the stage data and to the play; 5 is the seed.
        Play(MakeStage(c.stage, 30, {"R_Delete:6:9"}), c.cat, 5, c.stage);
        Frames(15);  // the first rest's checks have run
        EXPECT_EQ(PuzzleUIManager::Instance()->IsTutorialWindowOpen(), c.guide);
        EXPECT_EQ(PuzzleMainWindow::Current()->IsSkillGaugeMax(), c.gaugeFull);
        // The gift flag must agree with the gauge: without a cat neither may be set.
        EXPECT_EQ(PuzzleDataManager::Instance->isPlayTutorialItem, c.gaugeFull) << "no gift is marked as given";
        Restart();
    }
}

TEST_F(PuzzleTutorialTest, AGiftedBombLandsInTheCellTheGuideLights) {
    const std::pair<int, PieceType> cases[] = {
        {PuzzleDataManager::ItemTutorialColorBombStageID, PieceType::Bomb_Color},
        {PuzzleDataManager::ItemTutorialCrossBombStageID, PieceType::Bomb_Cross},
    };
    for (auto [stage, type] : cases) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // Several seeds: the random choice this replaces would wander over the board.
        for (std::uint32_t seed : {1u, 5u, 9u}) {
            Play(MakeStage(stage, 30, {"R_Delete:6:9"}), 1, seed, stage);
            // A cell off the board, so it can never equal the guide's cell by chance.
            engine::Vector2 at(-1, -1);
            ASSERT_TRUE(BombOfType(type, &at)) << "seed " << seed;
            // The expected cell is asked of the start state on the same board, not written down
            // here, so both follow one rule.
            EXPECT_EQ(at, PuzzleStartState::TutorialItemCell(Pool())) << "seed " << seed;
            Restart();
        }
    }
}

TEST_F(PuzzleTutorialTest, AGiftedCrossBombTakesTheNearestCellWhereItMakesNoMatch) {
    // A Color04 piece at the middle cell would complete a row of three there.
    Play(MakeStage(PuzzleDataManager::ItemTutorialCrossBombStageID, 30, {"R_Delete:6:9"},
                   {{{2, 5}, "4"}, {{3, 5}, "4"}, {{5, 5}, "2"}}),
         1, 5, PuzzleDataManager::ItemTutorialCrossBombStageID);
    engine::Vector2 at(-1, -1);
    ASSERT_TRUE(BombOfType(PieceType::Bomb_Cross, &at));
    // With the middle at (4, 5), a bomb at (4, 6) gives d = (0, 1) and a sum of 1; a diagonal
    // neighbour would give 2 and fail.
    const engine::Vector2 d = at - PuzzleStartState::TutorialItemCell(Pool());
    EXPECT_NE(at, PuzzleStartState::TutorialItemCell(Pool()));
    EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 1) << "a neighbour of the lit middle";
}

TEST_F(PuzzleTutorialTest, TheStartLogoAnimatesAndIsGoneWhenPlayStarts) {
    CacheStage(kStage, MakeStage(kStage, 30, {"R_Delete:6:9"}));
    // The seed must be set before the game is set up and the scene loaded.
    engine::Settings::Set("randomSeed", 5);
    lumora::SetupGame();
    auto data = std::make_shared<MapToPuzzleData>();
    data->SetTestStageID(kStage, false);
    DataManager::Instance()->MapToPuzzleData = data;
    engine::SceneManager::LoadSceneAsync("Puzzle");
    auto logo = [] {
        for (EffectBase* e : engine::FindObjectsOfType<EffectBase>(false))
            if (e->EffectName() == EffectManager::Name::ReadyGoLogo) return e;
        // The cast gives both returns the same pointer type, which the lambda needs to deduce its
        // result.
        return static_cast<EffectBase*>(nullptr);
    };
    ASSERT_TRUE(FramesUntil([&] { return logo() != nullptr; }, 600)) << "the logo never played";
    // The start values are the failing ones: both checks below pass only if the loop sampled real
    // frames.
    float most = 0, last = 1;
    std::vector<float> scales;
    // The logo is looked up again on every frame, as it may have gone since the last one.
    while (EffectBase* e = logo()) {
        EXPECT_FALSE(Waiting()) << "play starts only once the logo has gone";
        auto* sr = e->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sr);
        most = std::max(most, sr->color.a);
        last = sr->color.a;
        scales.push_back(e->transform()->localScale().x);
        Frames(1);
        // Ends the loop if the logo never leaves.
        ASSERT_LT(scales.size(), 120u);
    }
    EXPECT_GT(most, 0.99f) << "fully shown in between";
    EXPECT_LT(last, 0.15f) << "faded out by its end";
    // The list cannot be empty here: the logo was found above and no frame ran before the first
    // sample.
    EXPECT_NE(*std::min_element(scales.begin(), scales.end()), *std::max_element(scales.begin(), scales.end()))
        << "it pops in rather than standing still";
    EXPECT_TRUE(FramesUntil([] { return Panel()->NowState() == PuzzlePanel::State::WaitingInput; }, 3))
        << "the board moves on right after";
}

TEST_F(PuzzleTutorialTest, AnEffectsSoundPlaysOnEachPlayNotWhenThePoolMakesIt) {
    lumora::SetupGame();
    // Makes each sound write the log line that is counted below.
    SoundManager::Instance()->IsLog = true;
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Sounding");
    auto* effect = go->AddComponent<EffectBase>();
    auto* sound = go->AddComponent<EffectSound>();
    sound->se = static_cast<int>(SE::GetCoin);
    effect->Init(EffectManager::Name::ReadyGoLogo, 0.2f, 0.2f);
    go->SetActive(true);  // as an instance wakes before the pool parks it
    go->SetActive(false);
    EXPECT_EQ(log.Count("PlaySE() : GetCoin"), 0);
    effect->Play(nullptr);
    Frames(2);
    // Released and played again, the same instance must sound a second time; a sound tied to its
    // creation would already have failed the zero count above.
    effect->Release();
    effect->Play(nullptr);
    EXPECT_EQ(log.Count("PlaySE() : GetCoin"), 2);
}

}  // namespace
