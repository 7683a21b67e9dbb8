// The gimmick pieces on the board: which hits break them and how many, the rock beside a
// match, the treasure rock's apple, the big rock's two hits, space pieces in the fall, and
// in the running scene the apple's moves, the pick-ups flying to their counters, the key
// on its hole and the can's points.
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/data/store/DataManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle/pieces/AddScorePiece.h"
#include "game/puzzle/pieces/ApplePiece.h"
#include "game/puzzle/pieces/BigRockPiece.h"
#include "game/puzzle/pieces/GimmickFx.h"
#include "game/puzzle/pieces/KeyPiece.h"
#include "game/puzzle/stage/AddScorePieceData.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/ToPieceMatchingParameter.h"
#include "game/puzzle_view/effects/BombGenerateEffect.h"
#include "game/puzzle_view/effects/FlyToUIEffect.h"
#include "game/puzzle_view/effects/PieceEffect.h"
#include "game/puzzle_view/effects/ScoreUpBonus.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using V = engine::Vector2;
using D = DamgeSource;
using Cells = std::map<std::pair<int, int>, std::string>;
using puzzle_test::Panel;
using puzzle_test::Pool;

class GimmickBoardTest : public PuzzleBoardTest {
protected:
    // A paused board: deletions start no turn, nothing falls.
    PiecePool* Board(const Cells& cells) {
        PiecePool* pool = Build(puzzle_test::MakeStage(8301, 20, {"R_Delete:1:10"}, cells));
        panel_->ForceChangeState(PuzzlePanel::State::Pause);
        return pool;
    }
};

TEST_F(GimmickBoardTest, EachGimmickBreaksOnlyByItsOwnHitsAndAfterItsHp) {
    // Per source, the hits that break the piece ('-': never, within five). Sources: Normal,
    // Macthing, NextPieceMacthing, Bomb, Skill, NextPieceDelete, DestoryKey. Each source
    // hits its own copy of the piece; the copies stand two cells apart, so no copy is
    // another's neighbour.
    const D sources[] = {D::Normal, D::Macthing, D::NextPieceMacthing, D::Bomb, D::Skill, D::NextPieceDelete, D::DestoryKey};
    const V cells[] = {V(0, 2), V(2, 2), V(4, 2), V(6, 2), V(8, 2), V(0, 6), V(2, 6)};
    struct Case {
        const char* code;  // a stage code, or empty: the record below is placed by hand
        PieceType type;
        const char* hits;
    } cases[] = {
        {"70", PieceType::Rock, "--111--"},         {"71", PieceType::Rock, "--222--"},
        {"72", PieceType::Rock, "--333--"},         {"80", PieceType::Rock, "--111--"},
        {"82", PieceType::Rock, "--333--"},         {"470", PieceType::BigRock, "--222--"},
        {"90", PieceType::Apple, "---111-"},        {"104", PieceType::AppleBlue, "-----1-"},
        {"", PieceType::HPRecoveryPiece, "---111-"}, {"110", PieceType::Key, "------1"},
        {"20", PieceType::SpaceThrough, "-------"}, {"21", PieceType::SpaceNoThrough, "-------"},
    };
    for (const Case& c : cases) {
        Cells layout;
        if (*c.code)
            for (V v : cells) layout[{static_cast<int>(v.x), static_cast<int>(v.y)}] = c.code;
        PiecePool* pool = Board(layout);
        std::string got;
        for (size_t s = 0; s < 7; ++s) {
            if (!*c.code) {
                pool->DeletePiece(cells[s], false, D::Normal, true);
                pool->AddPiece(cells[s], std::make_shared<PieceData>(c.type), false);
            }
            BasePiece2* piece = pool->GetPiece(cells[s]);
            ASSERT_TRUE(piece && piece->PieceType() == c.type) << c.code;
            char result = '-';
            for (int hit = 1; hit <= 5 && result == '-'; ++hit)
                if (pool->DeletePiece(cells[s], sources[s])) result = static_cast<char>('0' + hit);
            got += result;
        }
        EXPECT_EQ(got, c.hits) << c.code << " " << PieceTypeName(c.type);
    }
}

TEST_F(GimmickBoardTest, ARockTakesOneHitForEachMatchedNeighbour) {
    // A match of three across, below the rock's middle: one neighbour goes.
    PiecePool* pool = Board({{{4, 5}, "72"}, {{3, 7}, "72"}});
    for (int x = 3; x <= 5; ++x) pool->DeletePiece(V(x, 4), D::Macthing);
    EXPECT_EQ(pool->GetPiece(V(4, 5))->Hp, 2);
    // An L with the rock in its inner corner: two neighbours go, two hits.
    for (V v : {V(2, 6), V(2, 7), V(2, 8), V(3, 6), V(4, 6)}) pool->DeletePiece(v, D::Macthing);
    BasePiece2* corner = pool->GetPiece(V(3, 7));
    EXPECT_EQ(corner->Hp, 1);
    // Deletions that are not matches leave rocks alone.
    pool->DeletePiece(V(4, 7), D::Skill);
    EXPECT_EQ(corner->Hp, 1);
}

TEST_F(GimmickBoardTest, ATreasureRockLeavesAnAppleOfFiveMoves) {
    PiecePool* pool = Board({{{4, 5}, "80"}, {{6, 5}, "70"}});
    EXPECT_TRUE(pool->DeletePiece(V(4, 5), D::Bomb));
    auto* apple = dynamic_cast<ApplePiece*>(pool->GetPiece(V(4, 5)));
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->AddMoveCount(), 5);
    // A plain rock leaves its cell empty.
    EXPECT_TRUE(pool->DeletePiece(V(6, 5), D::Bomb));
    EXPECT_FALSE(pool->GetPiece(V(6, 5)));
}

TEST_F(GimmickBoardTest, ABigRockIgnoresMatchesUntilABlastCrackedIt) {
    PiecePool* pool = Board({{{4, 5}, "470"}});
    auto* rock = dynamic_cast<BigRockPiece*>(pool->GetPiece(V(4, 5)));
    ASSERT_TRUE(rock);
    EXPECT_TRUE(rock->IsBlockSkill());
    pool->DeletePiece(V(4, 4), D::Macthing);
    EXPECT_EQ(rock->Hp, 2) << "a match beside a whole big rock does nothing";
    EXPECT_FALSE(pool->DeletePiece(V(4, 5), D::Bomb));
    EXPECT_EQ(rock->Hp, 1);
    EXPECT_FALSE(rock->IsBlockSkill());
    pool->DeletePiece(V(3, 5), D::Macthing);
    EXPECT_FALSE(pool->GetPiece(V(4, 5)));
}

TEST_F(GimmickBoardTest, SpacePiecesStayPutAndOnlyTheSeeThroughOneLetsPiecesPass) {
    PiecePool* pool = Board({{{2, 5}, "20"}, {{6, 5}, "21"}});
    for (int x : {2, 6}) {
        pool->DeletePiece(V(x, 4), false, D::Normal, true);
        EXPECT_FALSE(pool->IsCanFall(pool->GetPiece(V(x, 5)))) << "a space piece never falls";
        EXPECT_FALSE(pool->IsReplaceable(V(x, 5), V(x + 1, 5))) << "nor swaps";
    }
    EXPECT_EQ(pool->IsCanFall(pool->GetPiece(V(2, 6))), std::optional<V>(V(2, 4)));
    EXPECT_EQ(pool->IsCanFall(pool->GetPiece(V(6, 6))), std::nullopt);
}

TEST_F(GimmickBoardTest, ACanNeedsAHitForEachHpAndCountsThemDown) {
    PiecePool* pool = Board({});
    // Cans are drawn as they are placed: several, to meet more than one size.
    for (int x = 0; x <= 8; x += 2) {
        const V at(x, 5);
        pool->DeletePiece(at, false, D::Normal, true);
        auto data = std::make_shared<AddScorePieceData>(3);
        auto* can = dynamic_cast<AddScorePiece*>(pool->AddPiece(at, data, false));
        ASSERT_TRUE(can);
        const int hp = can->Hp;
        ASSERT_GE(hp, 2);
        ASSERT_LE(hp, 4);
        EXPECT_EQ(data->Hp, hp);
        std::vector<std::string> shown, expect;
        for (int hit = 1; hit <= hp; ++hit) {
            engine::SpriteRenderer* num = GimmickFx::NumberRenderer(*can);
            shown.push_back(num && num->sprite ? num->sprite->name : "");
            expect.push_back("Puzzle_Num" + std::to_string(hp + 1 - hit));
            EXPECT_EQ(pool->DeletePiece(at, D::Bomb), hit == hp);
        }
        EXPECT_EQ(shown, expect);
    }
}

// In the running scene, with the heads-up display.
class GimmickSceneTest : public puzzle_test::PuzzleSceneFixture {
protected:
    void TearDown() override {
        // The scene's cat display leaves its hooks behind; later board tests read the cat
        // through them.
        PuzzleCatAni::PlayHook = nullptr;
        PuzzleCatAni::CurrentHook = nullptr;
        PuzzleSceneFixture::TearDown();
    }
    static std::vector<FlyToUIEffect*> Flying() {
        std::vector<FlyToUIEffect*> out;
        for (FlyToUIEffect* e : engine::FindObjectsOfType<FlyToUIEffect>())
            if (e->IsLive()) out.push_back(e);
        return out;
    }
    static std::string MovesShown() { return Main()->GetLimitView()->moveCountNum->text; }
};

TEST_F(GimmickSceneTest, AnAppleAddsItsMovesAtOnceAndTheCounterShowsThemWhenItLands) {
    Play(puzzle_test::MakeStage(kStage, 12, {"R_Delete:6:3"}, {{{4, 5}, "93"}}));
    ASSERT_EQ(Moves(), 12);
    Pool()->DeletePiece(V(4, 4), D::Skill);  // the apple's neighbour
    EXPECT_FALSE(Pool()->GetPiece(V(4, 5)) && Pool()->GetPiece(V(4, 5))->PieceType() == PieceType::Apple);
    EXPECT_EQ(Moves(), 16);
    EXPECT_EQ(MovesShown(), "12") << "the counter waits for the apple";
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->nowType, FlyToUIEffect::Type::MoveCountItem);
    ASSERT_TRUE(FramesUntil([] { return Flying().empty(); }, 300));
    EXPECT_EQ(MovesShown(), "16");
}

TEST_F(GimmickSceneTest, BlueApplesAndHeartsFlyToTheirCounters) {
    Play(puzzle_test::MakeStage(kStage, 12, {"R_Delete:6:3"}, {{{2, 5}, "102"}}));
    Panel()->ForceChangeState(PuzzlePanel::State::Pause);
    Pool()->DeletePiece(V(2, 4), D::Skill);
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->nowType, FlyToUIEffect::Type::SkillItem);
    EXPECT_EQ(Moves(), 12) << "a blue apple's value adds no moves";
    // A heart comes in later; placed by hand here, it flies to the hit-point display.
    Pool()->DeletePiece(V(6, 5), false, D::Normal, true);
    ASSERT_TRUE(Pool()->AddPiece(V(6, 5), std::make_shared<PieceData>(PieceType::HPRecoveryPiece), false));
    Pool()->DeletePiece(V(6, 5), D::Bomb);
    flying = Flying();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_EQ(flying[1]->nowType, FlyToUIEffect::Type::HpItem);
}

TEST_F(GimmickSceneTest, AKeyIsCollectedOnlyWhenTheBoardRestsWithItOnAHole) {
    // Key A lands on the hole at (2, 1); key B passes the hole at (6, 3) on its way down.
    Play(puzzle_test::MakeStage(kStage, 20, {"R_Delete:110:2"},
                                {{{2, 2}, "110"}, {{2, 1}, "235"}, {{6, 5}, "110"}, {{6, 3}, "235"}}));
    auto keyRow = [] { return Main()->MissionView()->MissionTargetItemList().at(0)->CurrentValue(); };
    ASSERT_EQ(keyRow(), 2);
    EXPECT_EQ(KeyPiece::KeyCount, 2);
    Pool()->DeletePiece(V(2, 1), D::Skill);
    for (int y = 1; y <= 3; ++y) Pool()->DeletePiece(V(6, y), D::Skill);
    auto keyOnHole = [] {
        BasePiece2* p = Pool()->GetPiece(V(2, 1));
        return p && p->PieceType() == PieceType::Key;
    };
    ASSERT_TRUE(FramesUntil(keyOnHole, 300)) << "key A falls onto its hole";
    EXPECT_NE(Panel()->NowState(), PuzzlePanel::State::WaitingInput);
    EXPECT_EQ(keyRow(), 2) << "nothing is collected while the board moves";
    ASSERT_TRUE(FramesUntil([&] { return keyRow() == 1; }, 900));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(KeyPiece::KeyCount, 1);
    BasePiece2* b = Pool()->GetPiece(V(6, 2));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->PieceType(), PieceType::Key) << "key B rests below the hole it passed";
    EXPECT_EQ(keyRow(), 1);
}

TEST_F(GimmickSceneTest, AnOpenedCanPaysItsPoints) {
    Play(puzzle_test::MakeStage(kStage, 12, {"R_Delete:6:3"}));
    ASSERT_TRUE(DataManager::Instance()->Config());
    Panel()->ForceChangeState(PuzzlePanel::State::Pause);
    Pool()->DeletePiece(V(4, 5), false, D::Normal, true);
    auto data = std::make_shared<AddScorePieceData>(3);
    auto* can = dynamic_cast<AddScorePiece*>(Pool()->AddPiece(V(4, 5), data, false));
    ASSERT_TRUE(can);
    const int points = AddScorePiece::PointsFor(can->Hp);
    EXPECT_GT(points, 0);
    EXPECT_EQ(data->valueAddScore, points);
    AddScorePiece::ValueNowAppear = 1;
    const int before = Score();
    for (int i = 0; i < 4 && Pool()->GetPiece(V(4, 5)) == can; ++i) Pool()->DeletePiece(V(4, 5), D::Bomb);
    EXPECT_EQ(Score() - before, points);
    EXPECT_EQ(AddScorePiece::ValueNowAppear, 0) << "the next can may come";
    bool shown = false;
    for (ScoreUpBonus* e : engine::FindObjectsOfType<ScoreUpBonus>())
        shown = shown || (e->IsLive() && e->EffectName() == EffectManager::Name::ScoreUpBonus_Break);
    EXPECT_TRUE(shown);
}

TEST_F(GimmickSceneTest, AMatchThatWouldPutItsBombOnAHeldPieceOnlyBreaksTheSmallRock) {
    // Four reds across with a small rock over one of them, found on the whole board: the
    // cross bomb goes to the match's first cell, whichever that is. Held there, the piece
    // stays, and no bomb is forced onto it.
    for (int held = 2; held <= 5; ++held) {
        Cells cells;
        for (int x = 2; x <= 5; ++x) cells[{x, 1}] = x == held ? "6/86" : "6";
        Play(puzzle_test::MakeStage(kStage, 12, {"R_Delete:6:9"}, cells));
        engine::LogCapture log;
        Panel()->ForceChangeState(PuzzlePanel::State::PieceMatching, std::make_shared<ToPieceMatchingParameter>());
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(log.Contains("already had piece")) << "small rock at x = " << held;
        EXPECT_FALSE(Pool()->GetGrid(V(held, 1))->GetSecondPiece()) << "the small rock broke";
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(GimmickSceneTest, AMatchOfFourDrawsItsPiecesIntoTheNewBomb) {
    Cells cells;
    for (int x = 2; x <= 5; ++x) cells[{x, 1}] = "6";
    Play(puzzle_test::MakeStage(kStage, 12, {"R_Delete:6:9"}, cells));
    Panel()->ForceChangeState(PuzzlePanel::State::PieceMatching, std::make_shared<ToPieceMatchingParameter>());
    BombGenerateEffect* gather = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (BombGenerateEffect* e : engine::FindObjectsOfType<BombGenerateEffect>())
            if (e->IsLive()) gather = e;
        return gather != nullptr;
    }, 120));
    ASSERT_EQ(gather->effectObjs.size(), 4u) << "one gathering piece per matched piece";
    PieceEffect* far = gather->effectObjs.back().get();
    ASSERT_TRUE(far);
    const float before = glm::distance(far->transform()->position(), gather->centerPos);
    Frames(3);
    EXPECT_LT(glm::distance(far->transform()->position(), gather->centerPos), before) << "the piece moves towards the bomb";
}

}  // namespace
