// Bombs on a paused board (nothing falls or refills, so the cells a blast emptied stay
// empty): each bomb alone, chains, every pair of bombs swapped together, and the colour
// bomb on each colour, with each bomb and with another colour bomb.
#include "game/puzzle/pieces/BombPieceBase.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "tests/game/puzzle/PuzzleBoardSupport.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using V = engine::Vector2;
using Cells = std::map<std::pair<int, int>, std::string>;
using CellSet = std::set<std::pair<int, int>>;

// A picture of the playing rows, y = 9 at the top down to y = 1: '.' emptied, 'o' kept.
CellSet FromPicture(const std::vector<std::string>& rows) {
    CellSet out;
    // Row index r counts down from the top, so y is 9 - r: the fifth string (r = 4) describes y =
    // 5. Within a string the character index is x.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < rows[r].size(); ++x)
            if (rows[r][x] == '.') out.insert({static_cast<int>(x), 9 - static_cast<int>(r)});
    return out;
}

// Inverse of FromPicture. The tests compare these strings rather than the sets, so a failed check
// prints both boards as readable grids. Cells outside x 0 to 8 and y 1 to 9 do not show up in the
// picture.
std::string ToPicture(const CellSet& cells) {
    std::string out;
    for (int y = 9; y >= 1; --y) {
        for (int x = 0; x < 9; ++x) out += cells.count({x, y}) ? '.' : 'o';
        out += '\n';
    }
    return out;
}

// Clips a computed blast pattern to the 9 x 9 playing area. Row y = 0 is outside it, in agreement
// with Emptied, which starts at y = 1 as well.
void AddIfPlaying(CellSet& s, int x, int y) {
    if (x >= 0 && x < 9 && y >= 1 && y <= 9) s.insert({x, y});
}

// Shared helpers for the blast tests. The usual order is Board, then reading the expected cells
// from the untouched board, then SwapAndTell or DeletePiece, then Settle, and finally Emptied.
class BombTest : public PuzzleBoardTest {
protected:
    PiecePool* Board(const Cells& cells) {
        // The map fixes pieces by {x, y}. Tests that depend on the colours elsewhere read them
        // from the built board with OfColour instead of assuming them.
        PiecePool* pool = Build(puzzle_test::MakeStage(8101, 20, {"R_Delete:1:10"}, cells));
        // Paused, deletions start no turn of their own: what a blast leaves stays.
        panel_->ForceChangeState(PuzzlePanel::State::Pause);
        return pool;
    }
    // Swaps as the exchange state does once the slide has landed: the pieces trade
    // cells, then the selected piece and the target are told, in that order.
    static void SwapAndTell(PiecePool* pool, V select, V target) {
        // Both pointers are taken before the exchange, because afterwards each cell holds the
        // other piece and the notifications would go out in the wrong order.
        BasePiece2* a = pool->GetPiece(select);
        BasePiece2* b = pool->GetPiece(target);
        // A fatal assertion returns from this helper alone, which keeps a null piece from being
        // dereferenced below; the calling test still runs on.
        ASSERT_TRUE(a && b);
        pool->PieceExchange(select, target);
        a->OnExchangeEvent(b);
        b->OnExchangeEvent(a);
    }
    // Until no blast or deletion runs any more.
    static void Settle(PiecePool* pool) {
        // Three quiet frames in a row are required, so a short gap between a blast and the one it
        // sets off does not count as the end: busy, quiet, busy puts the counter back to 0. The
        // limit of 300 frames keeps a blast that does not finish from hanging the test; callers
        // that care check the deleting state again afterwards.
        int quiet = 0;
        for (int i = 0; i < 300 && quiet < 3; ++i) {
            Frames(1);
            quiet = pool->IsHadAnyPieceInDeletingState() ? 0 : quiet + 1;
        }
    }
    // Reads the live board, so it is meaningful as a final result only after Settle; before that
    // it shows a blast half done.
    static CellSet Emptied(PiecePool* pool) {
        CellSet out;
        for (int x = 0; x < 9; ++x)
            for (int y = 1; y <= 9; ++y)
                if (!pool->GetPiece(V(x, y))) out.insert({x, y});
        return out;
    }
    // Has to be called before the swap or hit, since it looks at the pieces still standing. Cells
    // without a normal piece, and pieces that cannot match at the moment, are left out even if
    // they carry the colour number.
    static CellSet OfColour(PiecePool* pool, int colour) {
        CellSet out;
        for (int x = 0; x < 9; ++x)
            for (int y = 1; y <= 9; ++y)
                if (auto* n = Normal(pool, V(x, y)); n && n->IsCanMatch() && static_cast<int>(n->PieceColor()) == colour)
                    out.insert({x, y});
        return out;
    }
};

// One row of the blast table. With a target the two bombs are swapped and told about each other;
// without one the selected bomb is hit directly. The picture has nine strings, the first for y =
// 9.
struct BlastCase {
    const char* what;
    Cells cells;
    V select;
    std::optional<V> target;  // none: the bomb is hit where it stands
    std::vector<std::string> emptied;
};

// Expected picture for pairs that do not combine: the swap by itself must delete nothing, not even
// the two bombs. It is defined ahead of kBlasts because that table copies it during
// initialisation, which runs in order of definition within a file.
const std::vector<std::string> kNothing(9, "ooooooooo");

// For swapped pairs the pictures use the cells after the exchange. Example: a wrapping bomb
// selected at (4,5) and a stripe at (5,5) trade places, the stripe ends at x = 4, and columns 3 to
// 5 go. With the stripe selected it ends at x = 5, and columns 4 to 6 go. Two wrapping bombs
// centre on the selected one's new cell (5,5), giving x 3 to 7 and y 3 to 7.
const BlastCase kBlasts[] = {
    {"border bomb: its row", {{{4, 5}, "6/63"}}, V(4, 5), std::nullopt,
     {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".........", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}},
    {"stripe bomb: its column", {{{4, 5}, "6/62"}}, V(4, 5), std::nullopt,
     {"oooo.oooo", "oooo.oooo", "oooo.oooo", "oooo.oooo", "oooo.oooo", "oooo.oooo", "oooo.oooo", "oooo.oooo", "oooo.oooo"}},
    {"cross bomb: a plus of radius 2", {{{4, 5}, "6/67"}}, V(4, 5), std::nullopt,
     {"ooooooooo", "ooooooooo", "oooo.oooo", "oooo.oooo", "oo.....oo", "oooo.oooo", "oooo.oooo", "ooooooooo", "ooooooooo"}},
    {"cross bomb in column 0: nothing to its left", {{{0, 5}, "6/67"}}, V(0, 5), std::nullopt,
     {"ooooooooo", "ooooooooo", ".oooooooo", ".oooooooo", "...oooooo", ".oooooooo", ".oooooooo", "ooooooooo", "ooooooooo"}},
    {"small cross: a plus of radius 1", {{{4, 5}, "6/66"}}, V(4, 5), std::nullopt,
     {"ooooooooo", "ooooooooo", "ooooooooo", "oooo.oooo", "ooo...ooo", "oooo.oooo", "ooooooooo", "ooooooooo", "ooooooooo"}},
    {"wrapping bomb: its ring", {{{4, 5}, "6/65"}}, V(4, 5), std::nullopt,
     {"ooooooooo", "ooooooooo", "ooooooooo", "ooo...ooo", "ooo...ooo", "ooo...ooo", "ooooooooo", "ooooooooo", "ooooooooo"}},
    {"a border blast sets off a cross bomb in its row", {{{1, 5}, "6/63"}, {{6, 5}, "6/67"}}, V(1, 5), std::nullopt,
     {"ooooooooo", "ooooooooo", "oooooo.oo", "oooooo.oo", ".........", "oooooo.oo", "oooooo.oo", "ooooooooo", "ooooooooo"}},
    {"a colour bomb in a border blast survives", {{{4, 5}, "6/63"}, {{7, 5}, "60"}}, V(4, 5), std::nullopt,
     {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", ".......o.", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}},
    // Swapped together. The centre is where the recognising bomb now stands.
    {"stripe + border: row and column through the centre", {{{4, 5}, "6/62"}, {{5, 5}, "6/63"}}, V(4, 5), V(5, 5),
     {"ooooo.ooo", "ooooo.ooo", "ooooo.ooo", "ooooo.ooo", ".........", "ooooo.ooo", "ooooo.ooo", "ooooo.ooo", "ooooo.ooo"}},
    {"wrapping + stripe, wrapping selected: three rows and columns around the stripe",
     {{{4, 5}, "6/65"}, {{5, 5}, "6/62"}}, V(4, 5), V(5, 5),
     {"ooo...ooo", "ooo...ooo", "ooo...ooo", ".........", ".........", ".........", "ooo...ooo", "ooo...ooo", "ooo...ooo"}},
    {"stripe + wrapping, stripe selected: the same around the stripe's new cell",
     {{{4, 5}, "6/62"}, {{5, 5}, "6/65"}}, V(4, 5), V(5, 5),
     {"oooo...oo", "oooo...oo", "oooo...oo", ".........", ".........", ".........", "oooo...oo", "oooo...oo", "oooo...oo"}},
    {"cross + wrapping: three rows and columns around the cross", {{{4, 5}, "6/67"}, {{4, 6}, "6/65"}}, V(4, 5), V(4, 6),
     {"ooo...ooo", "ooo...ooo", ".........", ".........", ".........", "ooo...ooo", "ooo...ooo", "ooo...ooo", "ooo...ooo"}},
    {"wrapping + wrapping: the 5 x 5 square", {{{4, 5}, "6/65"}, {{5, 5}, "6/65"}}, V(4, 5), V(5, 5),
     {"ooooooooo", "ooooooooo", "ooo.....o", "ooo.....o", "ooo.....o", "ooo.....o", "ooo.....o", "ooooooooo", "ooooooooo"}},
    {"cross + cross: both plain crosses", {{{4, 5}, "6/67"}, {{5, 5}, "6/67"}}, V(4, 5), V(5, 5),
     {"ooooooooo", "ooooooooo", "oooo..ooo", "oooo..ooo", "oo......o", "oooo..ooo", "oooo..ooo", "ooooooooo", "ooooooooo"}},
    {"border + cross: no combination", {{{4, 5}, "6/63"}, {{5, 5}, "6/67"}}, V(4, 5), V(5, 5), kNothing},
    {"stripe + small cross: no combination", {{{4, 5}, "6/62"}, {{5, 5}, "6/66"}}, V(4, 5), V(5, 5), kNothing},
    {"cross + small cross: no combination", {{{4, 5}, "6/67"}, {{5, 5}, "6/66"}}, V(4, 5), V(5, 5), kNothing},
    {"small cross + wrapping: no combination", {{{4, 5}, "6/66"}, {{5, 5}, "6/65"}}, V(4, 5), V(5, 5), kNothing},
    {"small cross + small cross: no combination", {{{4, 5}, "6/66"}, {{5, 5}, "6/66"}}, V(4, 5), V(5, 5), kNothing},
};

class BombBlastTest : public BombTest, public ::testing::WithParamInterface<BlastCase> {};

}  // namespace

// Runs one table row from an untouched board to rest. The direct hit uses the Macthing source,
// which PieceDamageRule accepts for the stripe, cross and wrapping types.
TEST_P(BombBlastTest, ClearsItsPattern) {
    const BlastCase& c = GetParam();
    PiecePool* pool = Board(c.cells);
    if (c.target) SwapAndTell(pool, c.select, *c.target);
    else pool->DeletePiece(c.select, DamgeSource::Macthing);
    Settle(pool);
    EXPECT_EQ(ToPicture(Emptied(pool)), ToPicture(FromPicture(c.emptied))) << c.what;
    // Every bomb that went off is back in the cache at rest, its mark cleared.
    for (BasePiece2* p : pool->Pieces()) {
        // The cast skips pieces that are not bombs. The mark must be None in the rows without a
        // combination too, so a refused pair leaves nothing behind for a later swap.
        if (auto* b = dynamic_cast<BombPieceBase*>(p)) {
            EXPECT_EQ(b->SynthesizeSign, BombPieceBase::Synthesize::None) << c.what;
        }
    }
    EXPECT_FALSE(pool->IsHadAnyPieceInDeletingState()) << c.what;
}

// Each row becomes a test of its own with a new fixture, so these cases need no clean-up between
// boards, unlike the loops further down.
INSTANTIATE_TEST_SUITE_P(Bombs, BombBlastTest, ::testing::ValuesIn(kBlasts));

// Checks the timing of a line blast as well as its shape, from the edge of the row and from its
// middle.
TEST_F(BombTest, LineBlastsStepOutwardOneCellPerStep) {
    // Frames of 0.1 s are longer than the 0.04 s step: one step per frame.
    for (int bombX : {0, 4}) {
        PiecePool* pool = Board({{{bombX, 5}, "6/63"}});
        std::map<int, int> emptiedAtStep;
        pool->DeletePiece(V(bombX, 5), DamgeSource::Macthing);
        // The board is read before each frame, so step 0 is the state right after DeletePiece and
        // the bomb's own cell must already be empty. From x = 4 the cells 3 and 5 follow at step 1
        // and the ends 0 and 8 at step 4; from x = 0 the far end needs step 8, well inside the 12
        // steps.
        for (int step = 0; step < 12; ++step) {
            for (int x = 0; x < 9; ++x)
                if (!pool->GetPiece(V(x, 5)) && !emptiedAtStep.count(x)) emptiedAtStep[x] = step;
            Frames(1);
        }
        // A cell that was not emptied reads as 0 here, because the map creates missing entries.
        // That fails for any cell other than the bomb's own, and the count of 9 below covers that
        // one.
        for (int x = 0; x < 9; ++x) EXPECT_EQ(emptiedAtStep[x], std::abs(x - bombX)) << "bomb at " << bombX << ", cell " << x;
        // Nothing outside the row.
        EXPECT_EQ(Emptied(pool).size(), 9u);
        EXPECT_FALSE(pool->IsHadAnyPieceInDeletingState());
        // The fixture outlives the loop pass, so the old board is removed before the next pass
        // builds another one.
        engine::Object::DestroyImmediate(panel_->gameObject());
    }
}

// From column 0 the sweep takes 8 steps to reach x = 8, one per frame. Frame 4 is therefore in the
// middle of it, and frame 12 is past its end.
TEST_F(BombTest, ABombStaysDeletingUntilItsBlastEnds) {
    PiecePool* pool = Board({{{0, 5}, "6/63"}});
    pool->DeletePiece(V(0, 5), DamgeSource::Macthing);
    Frames(4);
    EXPECT_TRUE(pool->IsHadAnyPieceInDeletingState()) << "the row is still being swept";
    Frames(8);
    EXPECT_FALSE(pool->IsHadAnyPieceInDeletingState());
}

// --- the colour bomb --------------------------------------------------------------------------------

TEST_F(BombTest, AColourBombSwappedWithAPieceClearsThatColour) {
    for (int colour = 1; colour <= 5; ++colour) {
        // The colour bomb at (4,5), its partner of the colour at (5,5).
        PiecePool* pool = Board({{{4, 5}, "60"}, {{5, 5}, std::to_string(colour)}});
        // Taken before the swap, while the pieces of the colour still stand. The colour bomb's
        // cell is added by hand, as it has to go whatever colour it carries itself.
        CellSet expected = OfColour(pool, colour);
        expected.insert({4, 5});
        expected.insert({5, 5});
        SwapAndTell(pool, V(4, 5), V(5, 5));
        Frames(2);
        // The deleting state must already be set while the rays are in flight. Settle stops after
        // three quiet frames, so it would otherwise return before the first piece is deleted.
        EXPECT_TRUE(pool->IsHadAnyPieceInDeletingState()) << "the rays fly first";
        Settle(pool);
        EXPECT_EQ(ToPicture(Emptied(pool)), ToPicture(expected)) << "colour " << colour;
        engine::Object::DestroyImmediate(panel_->gameObject());
    }
}

// The colour is read from the placed bomb instead of being fixed by the test, and it must be read
// before the hit. The Normal source is one that the damage rule accepts for a colour bomb.
TEST_F(BombTest, AColourBombAloneClearsTheColourItDrewWhenPlaced) {
    PiecePool* pool = Board({{{4, 5}, "60"}});
    auto* bomb = Normal(pool, V(4, 5));
    ASSERT_TRUE(bomb);
    const int drawn = static_cast<int>(bomb->PieceColor());
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 5);
    CellSet expected = OfColour(pool, drawn);
    expected.insert({4, 5});
    pool->DeletePiece(V(4, 5), DamgeSource::Normal);
    Settle(pool);
    EXPECT_EQ(ToPicture(Emptied(pool)), ToPicture(expected));
}

// PieceDamageRule refuses Bomb and Skill for a colour bomb, so both hits must do nothing. The
// exchange event is then sent directly, without moving the pieces, to show that a partner coded 70
// does not set the bomb off either.
TEST_F(BombTest, AColourBombIgnoresBlastsSkillsAndGimmicks) {
    PiecePool* pool = Board({{{4, 5}, "60"}, {{5, 5}, "70"}});
    pool->DeletePiece(V(4, 5), DamgeSource::Bomb);
    pool->DeletePiece(V(4, 5), DamgeSource::Skill);
    BasePiece2* bomb = pool->GetPiece(V(4, 5));
    BasePiece2* rock = pool->GetPiece(V(5, 5));
    ASSERT_TRUE(bomb && rock);
    bomb->OnExchangeEvent(rock);
    Settle(pool);
    // Comparing the pointer shows that the same bomb still stands there, not merely some piece in
    // its cell.
    EXPECT_EQ(pool->GetPiece(V(4, 5)), bomb);
    EXPECT_EQ(Emptied(pool).size(), 0u);
}

namespace {

// The expected cells are a function rather than a picture, because they depend on where the
// partner's colour happens to lie on the built board.
struct ColourPairCase {
    const char* what;
    std::string partner;  // the code at (5,5); the colour bomb stands at (4,5) and is selected
    // The cells emptied, from the board before the swap and the cells of the partner's colour.
    std::function<CellSet(const CellSet& ofColour)> emptied;
};

// Both bombs of a pair are used up, so their two cells belong to each expected result, whatever
// else the pair clears.
CellSet WithSwapCells(CellSet s) {
    s.insert({4, 5});
    s.insert({5, 5});
    return s;
}

// The partners all have colour 3, the number ColourPairTest passes to OfColour; a row with another
// colour would need that call changed.
const ColourPairCase kColourPairs[] = {
    {"stripe: its colour, the stripe consumed", "3/62", [](const CellSet& c) { return WithSwapCells(c); }},
    {"border: its colour, the border consumed", "3/63", [](const CellSet& c) { return WithSwapCells(c); }},
    {"small cross: its colour and its own plus", "3/66",
     [](const CellSet& c) {
         CellSet s = WithSwapCells(c);
         // The small cross now stands at (4,5).
         for (auto [x, y] : {std::pair{3, 5}, {5, 5}, {4, 4}, {4, 6}}) AddIfPlaying(s, x, y);
         return s;
     }},
    {"cross: every piece of its colour becomes a cross that goes off", "3/67",
     [](const CellSet& c) {
         CellSet s = WithSwapCells(c);
         // Loops over c and not s, so the pattern grows from the coloured pieces alone and not
         // from the swap cells or cells just added. A piece at (0,9) gives x 0 to 2 in its row and
         // y 7 to 9 in its column; the rest is clipped.
         for (auto [x, y] : c)
             for (int d = -2; d <= 2; ++d) {
                 AddIfPlaying(s, x + d, y);
                 AddIfPlaying(s, x, y + d);
             }
         return s;
     }},
    {"wrapping: every piece of its colour becomes a wrapping bomb that goes off", "3/65",
     [](const CellSet& c) {
         CellSet s = WithSwapCells(c);
         // Each piece of the colour contributes a 3 x 3 block, cut at the border: one at (0,1)
         // adds just the four cells with x 0 to 1 and y 1 to 2.
         for (auto [x, y] : c)
             for (int dx = -1; dx <= 1; ++dx)
                 for (int dy = -1; dy <= 1; ++dy) AddIfPlaying(s, x + dx, y + dy);
         return s;
     }},
};

class ColourPairTest : public BombTest, public ::testing::WithParamInterface<ColourPairCase> {};

}  // namespace

TEST_P(ColourPairTest, ClearsWhatThePairGives) {
    const ColourPairCase& c = GetParam();
    PiecePool* pool = Board({{{4, 5}, "60"}, {{5, 5}, c.partner}});
    CellSet ofColour = OfColour(pool, 3);
    // The partner is of colour 3 itself but is consumed by the swap. Left in the set, it would
    // make the cross and wrapping rows expect a further blast around (5,5).
    ofColour.erase({5, 5});
    // Worked out from the board before the swap; afterwards the pieces that define the pattern are
    // gone.
    const CellSet expected = c.emptied(ofColour);
    SwapAndTell(pool, V(4, 5), V(5, 5));
    Settle(pool);
    EXPECT_EQ(ToPicture(Emptied(pool)), ToPicture(expected)) << c.what;
    EXPECT_FALSE(pool->IsHadAnyPieceInDeletingState());
}

INSTANTIATE_TEST_SUITE_P(ColourBomb, ColourPairTest, ::testing::ValuesIn(kColourPairs));

// In both runs the two pieces end up in the same swapped cells, and what differs is which one is
// told first. The comparison relies on both builds filling the rest of the board alike.
TEST_F(BombTest, AColourBombPairGivesTheSameWhicheverIsSelected) {
    // The colour bomb's own check decides every pair with it.
    for (const char* partner : {"3/62", "3/66", "3/67"}) {
        CellSet emptied[2];
        // 0 selects the partner at (5,5), 1 selects the colour bomb at (4,5).
        for (int selectBomb = 0; selectBomb < 2; ++selectBomb) {
            PiecePool* pool = Board({{{4, 5}, "60"}, {{5, 5}, partner}});
            if (selectBomb) SwapAndTell(pool, V(4, 5), V(5, 5));
            else SwapAndTell(pool, V(5, 5), V(4, 5));
            Settle(pool);
            emptied[selectBomb] = Emptied(pool);
            engine::Object::DestroyImmediate(panel_->gameObject());
        }
        EXPECT_EQ(ToPicture(emptied[0]), ToPicture(emptied[1])) << partner;
    }
}

// Checks that the required cells are emptied, not the whole picture, since the crosses made from
// other colour-3 pieces clear further cells.
TEST_F(BombTest, AColourBombCrossedWithABombOfItsColourOnTheBoardLetsThatBombGoOffAsItIs) {
    // A colour-3 wrapping bomb at (1,2) blasts its ring instead of becoming a cross.
    PiecePool* pool = Board({{{4, 5}, "60"}, {{5, 5}, "3/67"}, {{1, 2}, "3/65"}});
    CellSet ofColour = OfColour(pool, 3);
    ofColour.erase({5, 5});
    SwapAndTell(pool, V(4, 5), V(5, 5));
    Settle(pool);
    const CellSet emptied = Emptied(pool);
    // The ring covers x 0 to 2 and y 1 to 3. Its corners tell the two outcomes apart: a cross at
    // (1,2) would not reach (0,1) or (2,3) by itself.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) EXPECT_TRUE(emptied.count({1 + dx, 2 + dy})) << "ring cell " << 1 + dx << "," << 2 + dy;
    for (auto [x, y] : ofColour) EXPECT_TRUE(emptied.count({x, y})) << x << "," << y;
}

// Covers both the order of the clearing and its end result, with a third colour bomb placed in the
// corner (0,9), away from the swapped pair.
TEST_F(BombTest, TwoColourBombsClearTheBoardInRingsAndSpareAThird) {
    PiecePool* pool = Board({{{4, 5}, "60"}, {{5, 5}, "60"}, {{0, 9}, "60"}});
    SwapAndTell(pool, V(4, 5), V(5, 5));
    // The rings widen from the selected bomb's new cell, (5,5): after a few steps the far
    // corner still stands.
    Frames(2);
    // After two frames the cell next to the centre has gone, while (0,1), five columns and four
    // rows away, has not been reached.
    EXPECT_TRUE(pool->GetPiece(V(0, 1)));
    EXPECT_FALSE(pool->GetPiece(V(6, 5)));
    Settle(pool);
    CellSet all;
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) all.insert({x, y});
    // The third colour bomb is the one exception, which leaves 80 of the 81 playing cells to be
    // emptied.
    all.erase({0, 9});
    EXPECT_EQ(ToPicture(Emptied(pool)), ToPicture(all));
    ASSERT_TRUE(pool->GetPiece(V(0, 9)));
    // Checks the type too, so another piece standing in that corner would not pass for the spared
    // bomb.
    EXPECT_EQ(pool->GetPiece(V(0, 9))->PieceType(), PieceType::Bomb_Color);
}
