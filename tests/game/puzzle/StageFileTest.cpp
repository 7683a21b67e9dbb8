// Stage files: where each cell text lands on the board, how warp codes move their cell,
// what the rules become, what each code makes, and how damaged or hostile files are
// refused.
#include "engine/core/Log.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/NewPuzzleStageDatas.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/stage/KeyPieceData.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PieceDataTable.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"
#include "support/HeadlessTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using V = engine::Vector2;
using Codes = std::vector<int>;

// A board text with the given cell texts at the given cell numbers (others empty).
std::string BoardWith(std::vector<std::pair<int, std::string>> cells, int count = 81) {
    // One text per cell, all empty at first. A cell number must be below count, because the index
    // is not checked.
    std::vector<std::string> all(static_cast<size_t>(count));
    for (auto& [i, t] : cells) all[static_cast<size_t>(i)] = t;
    std::string out;
    // Empty cells still get their comma, since a cell's position in the list is its number: a text
    // "3" in cell 1 of three gives ",3,".
    for (size_t i = 0; i < all.size(); ++i) out += (i ? "," : "") + all[i];
    return out;
}

// The cell number whose text lies at (x, y) of the nine playing rows.
int CellAt(int x, int y) { return (9 - y) * 9 + x; }

// Wraps the parts as a stage file and sends them through the real text loader. The name stage_7 is
// what the log checks below look for, and the default rule keeps the "no rule" path out of tests
// that are not about rules.
std::shared_ptr<PuzzleStageData> Load(const std::string& board, std::vector<std::string> rules = {"R_Delete:1:5"},
                                      int count = 20) {
    nlohmann::json j = {{"Count", count}, {"Board", board}, {"Rule", rules}};
    return StageFileLoader::LoadFromText(j.dump(), "stage_7", 7);
}

// A cell without an entry and a cell with an empty list both give an empty result, so an expected
// {} accepts either.
Codes CodesAt(const PuzzleStageData& d, V v) {
    Codes out;
    if (const auto* c = d.DeployDatas.Find(v))
        for (auto code : *c) out.push_back(static_cast<int>(code));
    return out;
}

}  // namespace

// Rows run from the top down, nine cells each: cell 40 has x = 40 % 9 = 4 and y = 9 - 40 / 9 = 5.
// The formula is checked alone and then through a whole load, so the loader has to use the same
// numbering.
TEST(StageFileTest, CellNumbersFillRowsNineDownToOne) {
    struct Case {
        int cell;
        V index;
    } cases[] = {{0, V(0, 9)}, {8, V(8, 9)}, {9, V(0, 8)}, {40, V(4, 5)}, {80, V(8, 1)}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageFileLoader::CellIndex(c.cell), c.index) << c.cell;
        auto d = Load(BoardWith({{c.cell, "3"}}));
        ASSERT_TRUE(d);
        EXPECT_EQ(CodesAt(*d, c.index), Codes{3}) << c.cell;
    }
}

// An entrance (201) moves one row down and an exit (200) one row up, which is why rows 0 and 10
// exist beside the nine playing rows. In the third case "1/201" at (2,5) leaves 1 behind and puts
// 201 at (2,4). That cell's own "4/30" comes later in the text, yet must not displace the warp.
TEST(StageFileTest, WarpCodesMoveTheirCellAndTakeItOver) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> cells;
        std::vector<std::pair<V, Codes>> expect;
    } cases[] = {
        {"an entrance in row 1 goes to row 0", {{CellAt(3, 1), "201"}}, {{V(3, 0), {201}}, {V(3, 1), {}}}},
        {"an exit in row 9 goes to row 10", {{CellAt(5, 9), "200"}}, {{V(5, 10), {200}}, {V(5, 9), {}}}},
        {"codes before the warp stay, the cell below drops its own",
         {{CellAt(2, 5), "1/201"}, {CellAt(2, 4), "4/30"}},
         {{V(2, 5), {1}}, {V(2, 4), {201}}}},
        {"codes after the warp follow it and are dropped", {{CellAt(2, 5), "201/5"}}, {{V(2, 4), {201}}, {V(2, 5), {}}}},
        {"empty and non-numeric parts are skipped", {{CellAt(0, 9), " 3 / /x/ 62 "}}, {{V(0, 9), {3, 62}}}},
    };
    for (const Case& c : cases) {
        auto d = Load(BoardWith(c.cells));
        ASSERT_TRUE(d) << c.what;
        for (auto& [v, codes] : c.expect) EXPECT_EQ(CodesAt(*d, v), codes) << c.what;
    }
}

// A rule reads kind:target:count. Score and delete rules do not mix: whichever comes first
// decides, and the other kind is dropped. In the last case seven lines leave a single target,
// because " R_What : 6 : 4 " is trimmed and treated as a delete rule for colour 6 with count 4.
TEST(StageFileTest, RulesBecomeTheMission) {
    Helper::SetRandomSeed(5);
    struct Case {
        const char* what;
        std::vector<std::string> rules;
        std::vector<std::pair<DeleteTarget, int>> targets;
    } cases[] = {
        {"a score rule", {"R_Socre:0:500"}, {{DeleteTarget::Score, 500}}},
        {"colour then score keeps the colour", {"R_Delete:3:10", "R_Socre:0:500"}, {{DeleteTarget::Normal_Color03, 10}}},
        {"score then delete keeps the score", {"R_Socre:0:500", "R_Delete:3:10"}, {{DeleteTarget::Score, 500}}},
        {"gimmick targets", {"R_Delete:30:5", "R_Delete:40:2", "R_Delete:45:1", "R_Delete:110:3", "R_Delete:401:1",
                             "R_Delete:501:2"},
         {{DeleteTarget::Chart, 5}, {DeleteTarget::AdvancedChart, 2}, {DeleteTarget::BlueChart, 1},
          {DeleteTarget::Key, 3}, {DeleteTarget::Statue, 1}, {DeleteTarget::Statue_Collaboration, 2}}},
        {"count 0, bad lines and a bad count are dropped; an unknown type deletes",
         {"R_Delete:2:0", "bad", "R_Delete:2", "R_Delete:2:x", " R_What : 6 : 4 ", "R_Create:1:1", "R_Use:1:1"},
         {{DeleteTarget::Normal_Color06, 4}}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        auto d = Load(BoardWith({}), c.rules, 25);
        ASSERT_TRUE(d) << c.what;
        const auto& m = d->ClearMission;
        EXPECT_EQ(m.MoveCount, 25) << c.what;
        EXPECT_FALSE(m.IsTimePuzzle);
        // Stops here on a wrong size, since the loop below indexes both lists together; the
        // targets must also keep the order of the rules.
        ASSERT_EQ(m.DeleteTargets.size(), c.targets.size()) << c.what;
        for (size_t i = 0; i < c.targets.size(); ++i) {
            EXPECT_EQ(m.DeleteTargets[i].deleteTarget, c.targets[i].first) << c.what;
            EXPECT_EQ(m.DeleteTargets[i].Count, c.targets[i].second) << c.what;
        }
    }
    engine::LogCapture log;
    Load(BoardWith({}), {"bad"});
    EXPECT_TRUE(log.Contains("stage file 'stage_7' rule data error !!! ... :bad"));
}

// "_1", "_2" and "other" stand for colours drawn at load time. Three rules must give three
// different colours, so the set has to reach size 3, and twenty seeds keep one lucky draw from
// passing.
TEST(StageFileTest, RandomColourTargetsDifferAndStayAmongThePlayColours) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Helper::SetRandomSeed(seed);
        auto d = Load(BoardWith({}), {"R_Delete:_1:5", "R_Delete:_2:7", "R_Delete:other:3"});
        ASSERT_TRUE(d);
        std::set<DeleteTarget> seen;
        for (const auto& t : d->ClearMission.DeleteTargets) {
            EXPECT_LE(static_cast<int>(t.deleteTarget), static_cast<int>(DeleteTarget::Normal_Color05));
            seen.insert(t.deleteTarget);
        }
        EXPECT_EQ(seen.size(), 3u) << seed;
    }
    // Five colours are all there is: the sixth draw repeats one and says so.
    engine::LogCapture log;
    // With all five colours taken, no free one can be found. The search must still end, return an
    // index of at most 4 and log that it gave up.
    std::vector<DeleteTarget> all = {DeleteTarget::Normal_Color01, DeleteTarget::Normal_Color02,
                                     DeleteTarget::Normal_Color03, DeleteTarget::Normal_Color04,
                                     DeleteTarget::Normal_Color05};
    EXPECT_LE(static_cast<int>(ClearMission::GetRandomIndex(all)), 4);
    EXPECT_TRUE(log.Contains("loop!!!!!!!"));
}

// An empty rule list is logged but not refused: the stage gets a single Score target, and its
// moves still come from Count, here 18.
TEST(StageFileTest, AStageWithoutRulesPlaysForTheDefaultScore) {
    engine::LogCapture log;
    auto d = Load(BoardWith({}), {}, 18);
    ASSERT_TRUE(d);
    EXPECT_TRUE(log.Contains("stage file 'stage_7' don't had any rule !!! ..."));
    ASSERT_EQ(d->ClearMission.DeleteTargets.size(), 1u);
    EXPECT_EQ(d->ClearMission.DeleteTargets[0].deleteTarget, DeleteTarget::Score);
    EXPECT_EQ(d->ClearMission.MoveCount, 18);
}

// One code can be asked two questions, which piece it makes and which kind of cell it makes. The
// codes in this first table make pieces and leave the cell Normal; the grid table further down
// holds codes that change the cell itself.
TEST(StageFileTest, CodesMakeTheirRecordsAndCellKinds) {
    struct Case {
        int code;
        PieceType type;
        int hp;
        GridType grid;
    } cases[] = {
        {1, PieceType::Normal, 1, GridType::Normal},         {10, PieceType::TreasureBox, 4, GridType::Normal},
        {20, PieceType::SpaceThrough, 1, GridType::Normal},  {21, PieceType::SpaceNoThrough, 1, GridType::Normal},
        {31, PieceType::Chart, 2, GridType::Normal},         {60, PieceType::Bomb_Color, 1, GridType::Normal},
        {62, PieceType::Bomb_Stripe, 1, GridType::Normal},   {63, PieceType::Bomb_Border, 1, GridType::Normal},
        {65, PieceType::Bomb_Wrapping, 1, GridType::Normal}, {66, PieceType::Bomb_SmallCross, 1, GridType::Normal},
        {67, PieceType::Bomb_Cross, 1, GridType::Normal},    {72, PieceType::Rock, 3, GridType::Normal},
        {81, PieceType::Rock, 2, GridType::Normal},          {86, PieceType::SmallRock, 1, GridType::Normal},
        {92, PieceType::Apple, 1, GridType::Normal},         {104, PieceType::AppleBlue, 1, GridType::Normal},
        {107, PieceType::HPRecoveryPiece, 1, GridType::Normal}, {110, PieceType::Key, 1, GridType::Normal},
        {432, PieceType::Ground, 2, GridType::Normal},       {460, PieceType::Parterre, 3, GridType::Normal},
        {470, PieceType::BigRock, 2, GridType::Normal},      {480, PieceType::AddScore, 1, GridType::Normal},
    };
    for (const Case& c : cases) {
        auto pd = PieceDataTable::ToPieceData(static_cast<PieceDataType>(c.code), PieceColor::Color04);
        ASSERT_TRUE(pd) << c.code;
        EXPECT_EQ(pd->PieceType(), c.type) << c.code;
        EXPECT_EQ(pd->Hp, c.hp) << c.code;
        EXPECT_EQ(PieceDataTable::ToGridType(static_cast<PieceDataType>(c.code)).GridType, c.grid) << c.code;
    }
    // These codes make no piece, so ToPieceData gives null and a caller has to check before using
    // the result.
    for (int code : {0, 200, 230, 250, 401, 1000, 999})
        EXPECT_EQ(PieceDataTable::ToPieceData(static_cast<PieceDataType>(code), PieceColor::Color01), nullptr) << code;
    struct Grid {
        int code;
        GridType type;
    } grids[] = {{231, GridType::SpaceThrough}, {232, GridType::SpaceNoThrough}, {233, GridType::BornPoint},
                 {234, GridType::CanPutNoThroughGrid}, {235, GridType::KeyHole}, {230, GridType::Normal}};
    for (const Grid& g : grids) EXPECT_EQ(PieceDataTable::ToGridType(static_cast<PieceDataType>(g.code)).GridType, g.type);
    // Warp codes come in pairs: 200 + 2 * id is the exit and 201 + 2 * id the entrance. Id 4, for
    // example, owns 208 and 209, and the seven pairs end at 213.
    for (int id = 0; id < 7; ++id) {
        auto out = PieceDataTable::ToGridType(static_cast<PieceDataType>(200 + 2 * id));
        auto in = PieceDataTable::ToGridType(static_cast<PieceDataType>(201 + 2 * id));
        EXPECT_EQ(out.GridType, GridType::Warp);
        EXPECT_EQ(static_cast<int>(out.WarpID), id);
        EXPECT_FALSE(out.IsWarpIn);
        EXPECT_TRUE(in.IsWarpIn);
    }
    // The casts check that the table builds the derived record, not just a PieceData with the
    // right type, because the level and the appear count exist only there.
    auto chart = std::dynamic_pointer_cast<ChartPieceData>(PieceDataTable::ToPieceData(PieceDataType::Chart_Blue_HP1, PieceColor::None));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->ChartLevel, 3);
    auto key = std::dynamic_pointer_cast<KeyPieceData>(PieceDataTable::ToPieceData(PieceDataType::Key_3, PieceColor::None));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->AppearPieceCount, 30);
}

// An even split of 400 draws is 200 with a standard deviation of 10, so the bounds lie five
// deviations away. The fixed seed makes the result repeatable.
TEST(StageFileTest, LineBombsComeOutStripeOrBorderAboutEvenly) {
    Helper::SetRandomSeed(11);
    int border = 0;
    for (int i = 0; i < 400; ++i)
        border += PieceDataTable::ToPieceData(PieceDataType::LineBomb, PieceColor::Color01)->PieceType() ==
                  PieceType::Bomb_Border;
    EXPECT_GT(border, 150);
    EXPECT_LT(border, 250);
}

TEST(StageFileTest, ACellsQuestionsAnswerFromItsCodes) {
    // The first cell mixes two piece codes with two wall codes, the next two cells try 1000 alone
    // and beside a piece, and the last one is an entrance that leaves its written row.
    auto d = Load(BoardWith({{CellAt(0, 9), "3/62/250/252"}, {CellAt(1, 9), "1000"}, {CellAt(2, 9), "4/1000"},
                             {CellAt(3, 9), "231/233"}, {CellAt(4, 5), "209"}}));
    ASSERT_TRUE(d);
    bool noPiece = false;
    auto pieces = d->GetPieceData(V(0, 9), noPiece);
    // 3 and 62 become pieces in the order written; 250 and 252 add none and appear only as walls.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->PieceType(), PieceType::Normal);
    EXPECT_EQ(pieces[1]->PieceType(), PieceType::Bomb_Stripe);
    // Beside code 3, the stripe bomb must come out in Color03.
    EXPECT_EQ(pieces[1]->Color, PieceColor::Color03);
    EXPECT_FALSE(noPiece);
    EXPECT_EQ(d->GetWallData(V(0, 9)), (std::vector<WallDir>{WallDir::Right, WallDir::Up}));
    EXPECT_TRUE(d->GetPieceData(V(1, 9), noPiece).empty());
    EXPECT_TRUE(noPiece);
    // The flag and the list are independent: "4/1000" reports that no piece may be put there and
    // still returns the piece made by 4.
    EXPECT_EQ(d->GetPieceData(V(2, 9), noPiece).size(), 1u);
    EXPECT_TRUE(noPiece);
    EXPECT_EQ(d->GetGridData(V(3, 9)).GridType, GridType::SpaceThrough);  // the first kind wins
    // 209 was written at (4,5), but as an entrance it moved down one row, so it is found at (4,4).
    // 209 = 201 + 2 * 4, which makes the id 4, Purple.
    const GridData warp = d->GetGridData(V(4, 4));
    EXPECT_EQ(warp.GridType, GridType::Warp);
    EXPECT_EQ(warp.WarpID, WarpID::Purple);
    EXPECT_TRUE(warp.IsWarpIn);
    // A cell that has no codes at all still answers, as a Normal grid.
    EXPECT_EQ(d->GetGridData(V(7, 7)).GridType, GridType::Normal);
}

// A damaged file gives a null stage, never a half-filled one, and two things in the log: a line
// with the file name and the reason. 99999999999 is a whole number in JSON but exceeds the 32-bit
// limit of 2147483647, so it is refused instead of being cut down.
TEST(StageFileTest, DamagedFilesAreRefusedAndLogged) {
    struct Case {
        const char* what;
        std::string text;
        const char* log;
    } cases[] = {
        {"syntax error", R"({"Count": 10, "Board": "1,2)", "error..."},
        {"not an object", R"([1, 2, 3])", "error..."},
        {"Count as text", R"({"Count": "10", "Board": "", "Rule": []})", "Count is not a whole number"},
        {"Count as a fraction", R"({"Count": 10.5})", "Count is not a whole number"},
        {"Count beyond 32 bits", R"({"Count": 99999999999})", "Count is not a whole number"},
        {"Board as a number", R"({"Count": 10, "Board": 5})", "Board is not a text"},
        {"Rule as a text", R"({"Count": 10, "Rule": "R_Delete:1:1"})", "Rule is not a list"},
        {"a rule as a number", R"({"Count": 10, "Rule": ["R_Delete:1:1", 3]})", "a Rule entry is not a text"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's messages from satisfying the next.
        engine::LogCapture log;
        EXPECT_EQ(StageFileLoader::LoadFromText(c.text, "stage_3", 3), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("stage data file 'stage_3.txt' error...")) << c.what;
        EXPECT_TRUE(log.Contains(c.log)) << c.what;
    }
}

// The board has 81 cells, numbered 0 to 80. Of the 19 surplus ones only the two with text are
// counted in the log; the 201 in cell 81 must not act as a warp either, so a single entry remains.
TEST(StageFileTest, CellsPastTheBoardAreIgnored) {
    engine::LogCapture log;
    auto d = Load(BoardWith({{80, "5"}, {81, "201"}, {90, "3"}}, 100));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->DeployDatas.size(), 1u);
    EXPECT_EQ(CodesAt(*d, V(8, 1)), Codes{5});
    EXPECT_TRUE(log.Contains("has 2 cells past the board"));
}

class StageCacheTest : public HeadlessTest {};

TEST_F(StageCacheTest, SharesOneStageAndRewritesTheCut) {
    // The cache is shared by the whole process, so stages left by earlier tests would upset the
    // counts below.
    NewPuzzleStageDatas::ClearCacheFiles();
    auto& cache = NewPuzzleStageDatas::Instance();
    auto a = cache.GetStageData(PuzzleCategory::MainPuzzle, 0, 1, 3);
    auto b = cache.GetStageData(PuzzleCategory::MainPuzzle, 0, 1, 5);
    ASSERT_TRUE(a);
    // Both calls return the same object, and the second one writes its cut of 5 into it. Whoever
    // holds the stage from the first call therefore sees 5 instead of 3.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->ClearMission.CutMoveCount, 5);
    EXPECT_EQ(cache.getNumStageData(), 1);
    engine::LogCapture log;
    EXPECT_EQ(cache.GetStageData(PuzzleCategory::MainPuzzle, 0, 987654, 0), nullptr);
    EXPECT_TRUE(log.Contains("can't find stage data file 'stage_987654.txt'"));
    EXPECT_EQ(cache.getNumStageData(), 1);  // nothing cached for a missing stage
    NewPuzzleStageDatas::ClearCacheFiles();
    EXPECT_EQ(cache.getNumStageData(), 0);
}

// An event file id is 30000000 + event * 10000 + stage, so event 12, stage 3 gives 30120003. The
// event has room for three digits and the stage for four; event 1000 or a negative stage yields -1
// instead of an id that belongs to another file.
TEST(StageFileTest, EventFileIdsAndTheCatPuzzle) {
    EXPECT_EQ(NewPuzzleStageDatas::EventStageFileID(12, 3), 30120003);
    EXPECT_EQ(NewPuzzleStageDatas::EventStageFileID(0, 9999), 30009999);
    EXPECT_EQ(NewPuzzleStageDatas::EventStageFileID(1000, 1), -1);
    EXPECT_EQ(NewPuzzleStageDatas::EventStageFileID(1, -4), -1);
    auto cat = NewPuzzleStageDatas::Instance().GetTimePuzzleData(750);
    EXPECT_EQ(cat->StageID, 99999);
    EXPECT_TRUE(cat->ClearMission.IsTimePuzzle);
    EXPECT_EQ(cat->ClearMission.MoveCount, 60);
    ASSERT_EQ(cat->ClearMission.DeleteTargets.size(), 1u);
    EXPECT_EQ(cat->ClearMission.DeleteTargets[0].Count, 750);
    EXPECT_EQ(cat->GetGridData(V(4, 1)).GridType, GridType::SpaceNoThrough);
    EXPECT_EQ(cat->GetGridData(V(4, 9)).GridType, GridType::SpaceNoThrough);
    EXPECT_EQ(cat->BackgroundID, 2);
    // The first stage is still held by cat, so a new one cannot reuse its address and differing
    // pointers prove a second object.
    EXPECT_NE(NewPuzzleStageDatas::Instance().GetTimePuzzleData(750), cat);  // made anew
    // The pairs sit at the edges where the background changes: 4 and 5, 18 and 19, 35 and 36.
    // Stages 19 and 36 both go back to background 2, so the id does not simply rise with the
    // stage.
    struct Bg {
        int stage, id;
    } bgs[] = {{1, 1}, {4, 1}, {5, 2}, {12, 3}, {18, 3}, {19, 2}, {24, 4}, {35, 4}, {36, 2}};
    for (const Bg& b : bgs) {
        PuzzleStageData d;
        NewPuzzleStageDatas::SetBg(d, b.stage);
        EXPECT_EQ(d.BackgroundID, b.id) << b.stage;
        EXPECT_EQ(d.BoardBackgroundID, b.id) << b.stage;
    }
}
