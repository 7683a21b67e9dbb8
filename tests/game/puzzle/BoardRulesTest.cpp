// The board's pure rules: which hits damage which piece, what each cell kind answers,
// which cell pairs walls block, where pieces fall, where automatic born points go.
#include "game/puzzle/board/FallRules.h"
#include "game/puzzle/board/GridRules.h"
#include "game/puzzle/board/WallManager.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "tests/game/puzzle/AsciiBoard.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using V = engine::Vector2;
using D = DamgeSource;
}  // namespace

TEST(PieceDamageRuleTest, TheWholeMatrix) {
    // Columns: Normal, None, Macthing, NextPieceMacthing, Bomb, Skill, NextPieceDelete, DestoryKey.
    const D sources[] = {D::Normal, D::None, D::Macthing, D::NextPieceMacthing, D::Bomb, D::Skill, D::NextPieceDelete,
                         D::DestoryKey};
    struct Row {
        PieceType type;
        const char* hits;
    } rows[] = {
        {PieceType::Normal, "x.x.xx.x"},          {PieceType::Bomb_Stripe, "x.x.xx.x"},
        {PieceType::Bomb_Cross, "x.x.xx.x"},      {PieceType::Bomb_Wrapping, "x.x.xx.x"},
        {PieceType::SmallRock, "x.x.xx.x"},       {PieceType::Bomb_Color, "x.x....x"},
        {PieceType::Chart, "x.x.xx.x"},           {PieceType::Ground, "x.x.xx.x"},
        {PieceType::SpaceThrough, "........"},    {PieceType::SpaceNoThrough, "........"},
        {PieceType::Rock, "...xxx.."},            {PieceType::BigRock, "...xxx.."},
        {PieceType::AddScore, "...xxx.."},        {PieceType::Apple, "....xxx."},
        {PieceType::HPRecoveryPiece, "....xxx."}, {PieceType::AppleBlue, "......x."},
        {PieceType::Key, ".......x"},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(PieceDamageRule::Accepts(r.type, sources[i]), r.hits[i] == 'x')
                << PieceTypeName(r.type) << " hit by " << DamgeSourceName(sources[i]);
    // Overlays that lie under a piece take no hit while their cell is empty.
    EXPECT_FALSE(PieceDamageRule::Accepts(PieceType::Chart, D::Macthing, false));
    EXPECT_FALSE(PieceDamageRule::Accepts(PieceType::Ground, D::Bomb, false));
    EXPECT_TRUE(PieceDamageRule::Accepts(PieceType::SmallRock, D::Bomb, false));
}

TEST(GridRulesTest, EveryKindAnswers) {
    // through, placeable, bevel, random piece at start, special pieces at start, tile, match, fall out
    struct Row {
        GridType type;
        const char* answers;
    } rows[] = {
        {GridType::Normal, ".xxxxxxx"},      {GridType::KeyHole, ".xxxxxxx"},
        {GridType::SpaceThrough, "x.x....x"}, {GridType::SpaceNoThrough, "..x....x"},
        {GridType::BornPoint, ".......x"},   {GridType::Warp, ".......x"},
        {GridType::CanPutNoThroughGrid, "..x.x..."},
    };
    for (const Row& r : rows) {
        const GridRules g = GridRules::For(r.type);
        const bool got[] = {g.IsCanThrough, g.isPlaceable, g.IsCanBevelFall, g.IsGenerateNormalPieceAtFirst,
                            g.IsCanPutSpecialPieceAtFirst, g.IsHadBackground, g.IsCanMatch, g.IsCanFallOut};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], r.answers[i] == 'x') << GridTypeName(r.type) << " answer " << i;
    }
}

TEST(WallManagerTest, WallsBlockTheirPairAndTheCornersTheyMake) {
    {
        WallManager w(nullptr);
        w.Add(V(3, 5), {WallDir::Up});
        EXPECT_TRUE(w.IsBlock(V(3, 5), V(3, 6)));
        EXPECT_TRUE(w.IsBlock(V(3, 6), V(3, 5)));
        EXPECT_FALSE(w.IsBlock(V(3, 5), V(4, 6)));
        EXPECT_FALSE(w.IsBlock(V(3, 5), V(4, 5)));
    }
    {
        WallManager w(nullptr);  // a wall line of two cells cuts the diagonals across it
        w.Add(V(3, 5), {WallDir::Up});
        w.Add(V(4, 5), {WallDir::Up});
        EXPECT_TRUE(w.IsBlock(V(3, 5), V(4, 6)));
        EXPECT_TRUE(w.IsBlock(V(4, 5), V(3, 6)));
        EXPECT_FALSE(w.IsBlock(V(3, 5), V(4, 5)));
    }
    for (bool upFirst : {true, false}) {  // a corner of two walls, in either order
        WallManager w(nullptr);
        if (upFirst) w.Add(V(3, 5), {WallDir::Up, WallDir::Right});
        else w.Add(V(3, 5), {WallDir::Right, WallDir::Up});
        EXPECT_TRUE(w.IsBlock(V(3, 5), V(4, 6))) << upFirst;
        EXPECT_TRUE(w.IsBlock(V(3, 5), V(3, 6)));
        EXPECT_TRUE(w.IsBlock(V(3, 5), V(4, 5)));
        EXPECT_FALSE(w.IsBlock(V(3, 6), V(4, 5))) << upFirst;
    }
    EXPECT_EQ(WallManager::GetNextIndex(V(2, 2), WallDir::Left), V(1, 2));
    EXPECT_EQ(WallManager::GetNextIndex(V(2, 2), WallDir::Down), V(2, 1));
}

TEST(FallRulesTest, WhereAPieceFalls) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        V from;
        std::optional<V> to;
    } cases[] = {
        {"straight into an empty cell", {"A", "."}, V(0, 1), V(0, 0)},
        {"nothing below the board", {"A"}, V(0, 0), std::nullopt},
        {"through a hole to the first cell that takes it", {"A", "o", "o", "."}, V(0, 3), V(0, 0)},
        {"not into a hole that lets nothing through", {" A ", "#x#", "..."}, V(1, 2), std::nullopt},
        {"diagonally left past a rock", {".A.", ".#.", "..."}, V(1, 2), V(0, 1)},
        {"diagonally past a rock, left first", {" A ", ".#."}, V(1, 1), V(0, 0)},
                {"right when the left is taken", {".A.", "C#."}, V(1, 1), V(2, 0)},
        {"not diagonally into a cell a piece above fills straight", {"CA.", ".#."}, V(1, 1), V(2, 0)},
        {"a piece on a born point falls only straight", {".B.", ".#."}, V(1, 1), std::nullopt},
        {"a held piece stays", {"L", "."}, V(0, 1), std::nullopt},
        {"through a warp to the cell below its exit", {"A .", "i e", "# ."}, V(0, 2), V(2, 0)},
    };
    for (const Case& c : cases) {
        AsciiBoard b(c.board);
        EXPECT_EQ(FallRules::FallTarget(b, c.from), c.to) << c.what;
    }
}

TEST(FallRulesTest, WallsStopStepsButNotPassesThroughHoles) {
    AsciiBoard straight({"A", "."});
    straight.Wall(V(0, 1), WallDir::Down);
    EXPECT_EQ(FallRules::FallTarget(straight, V(0, 1)), std::nullopt);

    AsciiBoard diagonal({".A", ".#"});
    diagonal.Wall(V(1, 1), WallDir::Left);
    diagonal.Wall(V(1, 0), WallDir::Left);  // a wall line of two cuts the diagonal
    EXPECT_EQ(FallRules::FallTarget(diagonal, V(1, 1)), std::nullopt);

    AsciiBoard hole({"A", "o", "."});
    hole.Wall(V(0, 2), WallDir::Down);  // on the hole's top edge: the pass ignores it
    EXPECT_EQ(FallRules::FallTarget(hole, V(0, 2)), V(0, 0));
}

TEST(FallRulesTest, AWholeColumnSettlesBottomFirst) {
    AsciiBoard b({"C", "B", "A", ".", "."});
    // Walking bottom-up as the falling state does: each step frees the cell above it.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = 0; y < b.RowCount(); ++y)
            if (b.HasMainPiece(V(0, y)))
                if (auto t = FallRules::FallTarget(b, V(0, y))) b.Move(V(0, y), *t);
    EXPECT_EQ(b.At(V(0, 0)), 'A');
    EXPECT_EQ(b.At(V(0, 1)), 'B');
    EXPECT_EQ(b.At(V(0, 2)), 'C');
    EXPECT_EQ(b.At(V(0, 3)), '.');
}

TEST(FallRulesTest, AutomaticBornPointsSitAtTheTopOfEachColumn) {
    // Column 0: plain; 1: a hole under the top row; 2: a warp exit on top; 3: no way down.
    AsciiBoard b({"xxei",
                  ".o.#",
                  "...#"});
    auto born = FallRules::AutomaticBornPoints(b);
    ASSERT_EQ(born.size(), 2u);
    EXPECT_EQ(born[0], V(0, 2));
    EXPECT_EQ(born[1], V(1, 1));  // the hole itself becomes the born point
}
