// The six cat skills on a seeded board of plain pieces: which cells each one empties and
// which bombs it leaves, a line stopped by a big rock, and the skills nobody can make.
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle_view/skills/SkillLogicBase.h"
#include "game/puzzle_view/skills/UnionSkill2.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace skill_test;

namespace {

class SkillCatSkillsTest : public SkillFixture {};

SkillData MakeSkill(SkillType type, int param1) {
    SkillData d;
    d.Type = type;
    d.Param1 = param1;
    return d;
}

TEST_F(SkillCatSkillsTest, EachSkillEmptiesItsCellsOrLeavesItsBombs) {
    struct Case {
        const char* what;
        SkillType type;
        int param1;
        int emptyColumns, emptyRows;  // whole lines emptied
        int bombs;                    // cells whose piece changed into a bomb
        std::set<PieceType> bombKinds;
        int bombHp;
    };
    const Case cases[] = {
        {"columns", SkillType::StripeDelete, 2, 2, 0, 0, {}, 0},
        {"rows", SkillType::BorderDelete, 3, 0, 3, 0, {}, 0},
        {"line bombs", SkillType::LineBombCreate, 3, 0, 0, 3, {PieceType::Bomb_Stripe, PieceType::Bomb_Border}, 1},
        {"wrapping bombs", SkillType::WrappingBombCreate, 2, 0, 0, 2, {PieceType::Bomb_Wrapping}, 2},
        {"colour bombs", SkillType::ColorBombCreate, 2, 0, 0, 2, {PieceType::Bomb_Color}, 1},
        {"one colour bomb", SkillType::ColorDelete, 0, 0, 0, 1, {PieceType::Bomb_Color}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(MakeStage(kStage, 30, {"R_Delete:6:9"}));
        const auto before = Board();
        auto skill = SkillLogicBase::CreateSkill(Panel(), MakeSkill(c.type, c.param1), 1);
        ASSERT_TRUE(skill);
        RunSkill(*skill);
        const auto after = Board();
        // Emptied cells form whole lines.
        std::set<int> cols, rows;
        int empty = 0;
        for (auto& [cell, was] : before)
            if (!after.count(cell)) ++empty;
        for (int x = 0; x < 9; ++x) {
            bool all = true;
            for (int y = 1; y <= 9; ++y) all = all && !after.count({x, y});
            if (all) cols.insert(x);
        }
        for (int y = 1; y <= 9; ++y) {
            bool all = true;
            for (int x = 0; x < 9; ++x) all = all && !after.count({x, y});
            if (all) rows.insert(y);
        }
        EXPECT_EQ(static_cast<int>(cols.size()), c.emptyColumns);
        EXPECT_EQ(static_cast<int>(rows.size()), c.emptyRows);
        EXPECT_EQ(empty, c.emptyColumns * 9 + c.emptyRows * 9);
        // Bombs stand where a piece of the same colour was; nothing else changed.
        int bombs = 0;
        for (auto& [cell, now] : after) {
            const Cell& was = before.at(cell);
            if (now == was) continue;
            ++bombs;
            EXPECT_TRUE(c.bombKinds.count(now.type)) << PieceTypeName(now.type);
            // A colour bomb shows no colour of its own.
            if (now.type != PieceType::Bomb_Color) {
                EXPECT_EQ(now.color, was.color) << "a bomb of the piece's own colour";
            }
            EXPECT_EQ(now.hp, c.bombHp);
        }
        EXPECT_EQ(bombs, c.bombs);
        EXPECT_EQ(Panel()->NowState(), PuzzlePanel::State::Pause) << "the skill leaves the board to its caller";
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(SkillCatSkillsTest, ABigRockEndsItsColumnAndThePiecesAboveStay) {
    // Column 4 has a big rock (2 hit points) at y 5; the two-cat skill clears columns 1, 4, 7.
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}, {{{4, 5}, "470"}}));
    const auto before = Board();
    UnionSkill2 skill(Panel(), SkillData());
    RunSkill(skill);
    const auto after = Board();
    for (int y = 1; y <= 9; ++y) {
        EXPECT_FALSE(after.count({1, y})) << "column 1, y " << y;
        EXPECT_FALSE(after.count({7, y})) << "column 7, y " << y;
        if (y < 5) {
            EXPECT_FALSE(after.count({4, y})) << "below the rock, y " << y;
        } else if (y > 5) {
            EXPECT_EQ(after.at({4, y}), before.at({4, y})) << "above the rock, y " << y;
        }
    }
    ASSERT_TRUE(after.count({4, 5}));
    EXPECT_EQ(after.at({4, 5}).type, PieceType::BigRock) << "a rock of 2 hit points is not cleared by one hit";
}

TEST_F(SkillCatSkillsTest, OnlyTypesOneToSixHaveALogic) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}));
    for (int t : {0, 7, 8, 9})
        EXPECT_FALSE(SkillLogicBase::CreateSkill(Panel(), MakeSkill(static_cast<SkillType>(t), 1), 1)) << t;
    for (int t = 1; t <= 6; ++t) EXPECT_TRUE(SkillLogicBase::CreateSkill(Panel(), MakeSkill(static_cast<SkillType>(t), 1), 1)) << t;
    EXPECT_TRUE(SkillLogicBase::CreateSkill(Panel(), MakeSkill(static_cast<SkillType>(0), 1), 2)) << "two cats: the union skill";
    // The cut-in effect of each cat: 1 is 65, 2..10 are 69..77, 11..20 are 89..98, others none.
    const std::pair<int, int> cutins[] = {{1, 65}, {2, 69}, {10, 77}, {11, 89}, {20, 98}, {21, 62}, {0, 62}};
    for (auto [cat, effect] : cutins) EXPECT_EQ(SkillLogicBase::CutinEffectOf(cat), effect) << cat;
}

}  // namespace

namespace {

TEST_F(SkillCatSkillsTest, ColourSkillsLeavePiecesHeldBySmallRocksAlone) {
    // Every piece lies under a small rock: the colour skills find nothing and change nothing.
    std::map<std::pair<int, int>, std::string> held;
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) held[{x, y}] = std::to_string(BaseColour(x, y)) + "/86";
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}, held));
    const auto before = Board();
    for (SkillType type : {SkillType::ColorDelete, SkillType::ColorBombCreate}) {
        auto skill = SkillLogicBase::CreateSkill(Panel(), MakeSkill(type, 3), 1);
        RunSkill(*skill);
        EXPECT_EQ(Board(), before) << SkillTypeName(type);
    }
}

}  // namespace
