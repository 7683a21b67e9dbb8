// Support and enemy skills on fixture boards (no play starts them): where items and bombs
// are placed, what chosen pieces become, the enemy's attack timing, the hit-point bar and
// the caption window.
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/SecondPieceBase.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/skills/EnemySkillAttack.h"
#include "game/puzzle_view/skills/EnemySkillPieceChange.h"
#include "game/framework/ui/params/ToEnemySkillWindow.h"
#include "game/puzzle_view/skills/EnemySkillWindow.h"
#include "game/puzzle_view/skills/HPBar.h"
#include "game/puzzle_view/skills/SupSkillBombDeploy.h"
#include "game/puzzle_view/skills/SupSkillItemDeploy.h"
#include "tests/game/puzzle/SkillFixture.h"

#include <gtest/gtest.h>

using namespace skill_test;

namespace {

// Builds skill records by hand instead of taking them from a stage or a cat. RunSkill from the
// fixture pauses the board, plays the skill's phases to the end and leaves the board paused, so a
// Board() snapshot taken before can be compared cell by cell with one taken after.
class SkillSupportEnemyTest : public SkillFixture {
protected:
    // For ItemDeploy the tests pass the item kind, the count and the moves an apple adds; for
    // BombDeploy, the bomb kind and the count.
    static SupportSkillData Support(SupportSkillType type, int p1, int p2, int p3 = 0) {
        SupportSkillData d;
        d.Type = type;
        d.Param1 = p1;
        d.Param2 = p2;
        d.Param3 = p3;
        return d;
    }
    // Only the last four parameters vary: p1 is what a piece becomes, p2 how many pieces are
    // chosen, p3 the colour for a colour change and p4 the moves an apple adds.
    static std::shared_ptr<EnemyData> Enemy(int p1, int p2, int p3 = 0, int p4 = 0) {
        auto e = std::make_shared<EnemyData>();
        e->SkillData = std::make_shared<EnemySkillData>(1, "x", EnemySkillType::PieceChange, 1, 2, p1, p2, p3, p4);
        return e;
    }
    // Gives -1 for an empty cell, for other piece data and for a piece whose type is not Apple, so
    // a real move count is never mixed up with "no apple here".
    static int AppleMoves(int x, int y) {
        BasePiece2* p = Pool()->GetPiece(engine::Vector2(x, y));
        auto* d = p ? dynamic_cast<ApplePieceData*>(p->PieceData().get()) : nullptr;
        return d && p->PieceType() == PieceType::Apple ? d->AddMoveCount : -1;
    }
};

TEST_F(SkillSupportEnemyTest, ItemsGoToFreeOffFieldCellsFirstThenOnPieces) {
    struct Case {
        const char* what;
        std::map<std::pair<int, int>, std::string> cells;
        int count;
        int onFree, onPieces;
    };
    // With one free cell and three apples, one apple fills the free cell and the other two must
    // replace pieces, hence onFree 1 and onPieces 2.
    const Case cases[] = {
        {"two free cells for two apples", {{{0, 5}, "234"}, {{8, 5}, "234"}}, 2, 2, 0},
        {"one free cell for three apples", {{{0, 5}, "234"}}, 3, 1, 2},
        {"no free cell", {}, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(MakeStage(kStage, 30, {"R_Delete:6:9"}, c.cells));
        // The off-field cells start with pieces; emptied, nothing falls into them.
        Panel()->ForceChangeState(PuzzlePanel::State::Pause, nullptr);
        for (auto& [cell, code] : c.cells) Pool()->DeletePiece(engine::Vector2(cell.first, cell.second), false, DamgeSource::Skill, true);
        Frames(30);
        // The case depends on these cells being empty now; a piece left there would count as an
        // ordinary target instead of a free cell.
        for (auto& [cell, code] : c.cells) ASSERT_FALSE(Pool()->GetPiece(engine::Vector2(cell.first, cell.second)));
        // Taken after the deletion, so the emptied cells have no entry in it.
        const auto before = Board();
        SupSkillItemDeploy skill(Panel(), Support(SupportSkillType::ItemDeploy, 1, c.count, 3));
        RunSkill(skill);
        int onFree = 0, onPieces = 0, changed = 0;
        for (int x = 0; x < 9; ++x)
            for (int y = 1; y <= 9; ++y) {
                const int moves = AppleMoves(x, y);
                const bool free = c.cells.count({x, y}) > 0;
                // Param3 was 3, so an apple with 3 moves is one this skill placed.
                if (moves == 3) ++(free ? onFree : onPieces);
                // A cell is compared only if it held a piece both times, since at() throws on a
                // missing key. An apple that replaced a piece counts as one change, so the total
                // must equal onPieces.
                if (!free && before.count({x, y}) && Board().count({x, y}) && !(Board().at({x, y}) == before.at({x, y})))
                    ++changed;
            }
        EXPECT_EQ(onFree, c.onFree);
        EXPECT_EQ(onPieces, c.onPieces);
        EXPECT_EQ(changed, c.onPieces) << "no other piece is touched";
        // Play needs a freshly started engine, as SetUp provides for the first case; the time step
        // must stay 1/30 for the frame counts to hold.
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(SkillSupportEnemyTest, BombsTakeTheColourOfThePieceTheyReplace) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}));
    const auto before = Board();
    SupSkillBombDeploy skill(Panel(), Support(SupportSkillType::BombDeploy, 4, 3));
    RunSkill(skill);
    int bombs = 0;
    for (auto& [cell, now] : Board()) {
        // Each cell that differs must be one of the new bombs, so a stray change elsewhere fails
        // the type check or the final count.
        if (now == before.at(cell)) continue;
        ++bombs;
        EXPECT_EQ(now.type, PieceType::Bomb_Wrapping);
        EXPECT_EQ(now.hp, 2);
        EXPECT_EQ(now.color, before.at(cell).color);
    }
    EXPECT_EQ(bombs, 3);

    // Kind 0 draws any of four bombs, 30/30/20/20 in a hundred; kind 1 a line bomb.
    std::map<PieceType, int> drawn;
    SupSkillBombDeploy any(Panel(), Support(SupportSkillType::BombDeploy, 0, 1));
    // Asks for the piece data directly, without running the skill, which makes 2000 draws cheap.
    // 30 in a hundred gives 600 and 20 gives 400; the margin of 80 is about four standard
    // deviations, wide enough for chance.
    for (int i = 0; i < 2000; ++i) ++drawn[any.GetItemData(PieceColor::Color02)->PieceType()];
    EXPECT_NEAR(drawn[PieceType::Bomb_Stripe], 600, 80);
    EXPECT_NEAR(drawn[PieceType::Bomb_Border], 600, 80);
    EXPECT_NEAR(drawn[PieceType::Bomb_Wrapping], 400, 80);
    EXPECT_NEAR(drawn[PieceType::Bomb_Color], 400, 80);
    SupSkillBombDeploy line(Panel(), Support(SupportSkillType::BombDeploy, 1, 1));
    for (int i = 0; i < 50; ++i) {
        const PieceType t = line.GetItemData(PieceColor::Color02)->PieceType();
        EXPECT_TRUE(t == PieceType::Bomb_Stripe || t == PieceType::Bomb_Border);
    }
    // A bomb kind without an entry yields null data, and a support type without a logic yields a
    // null skill, so callers have to check both.
    EXPECT_FALSE(SupSkillBombDeploy(Panel(), Support(SupportSkillType::BombDeploy, 9, 1)).GetItemData(PieceColor::Color02));
    EXPECT_FALSE(SupSkillLogicBase::CreateSkill(Panel(), Support(static_cast<SupportSkillType>(3), 1, 1)));
}

TEST_F(SkillSupportEnemyTest, AnEnemyTurnsChosenPiecesIntoObstacles) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}));
    // Param1 -> what a piece becomes.
    struct Kind {
        int param1;
        PieceType type;
        int hp;
    };
    const Kind kinds[] = {{1, PieceType::Apple, 1}, {2, PieceType::Apple, 1}, {3, PieceType::SmallRock, 1},
                          {4, PieceType::Rock, 1},  {5, PieceType::Rock, 2},  {6, PieceType::Rock, 3},
                          {7, PieceType::Normal, 1}, {9, PieceType::Normal, 1}};
    for (const Kind& k : kinds) {
        EnemySkillPieceChange skill(Panel(), Enemy(k.param1, 1, 4, 5));
        auto pd = skill.GetPieceData(PieceColor::Color02);
        EXPECT_EQ(pd->PieceType(), k.type) << k.param1;
        EXPECT_EQ(pd->Hp, k.hp) << k.param1;
    }
    // Param3 is 4, so the new piece is Color04 and the Color02 passed in is ignored.
    EXPECT_EQ(EnemySkillPieceChange(Panel(), Enemy(7, 1, 4)).GetPieceData(PieceColor::Color02)->Color, PieceColor::Color04);
    EXPECT_EQ(dynamic_cast<ApplePieceData&>(*EnemySkillPieceChange(Panel(), Enemy(1, 1, 0, 5)).GetPieceData(PieceColor::Color02)).AddMoveCount, 5);

    // Small rocks lie over two pieces, which stay under them.
    const auto before = Board();
    auto skill = EnemySkillLogicBase::CreateSkill(Panel(), Enemy(3, 2));
    EXPECT_EQ(skill->delayTime_BeforePieceDelete, 1.5f);
    RunSkill(*skill);
    // Board() reads only the main piece of each cell. The small rocks sit in the grid's second
    // slot, so they are counted through the grids below.
    EXPECT_EQ(Board(), before) << "the main pieces are unchanged";
    int held = 0;
    for (const Grid* g : Pool()->Grids_Array())
        if (g->GetSecondPiece() && g->GetSecondPiece()->PieceType() == PieceType::SmallRock) ++held;
    EXPECT_EQ(held, 2);
    // Rocks of 2 hit points replace the chosen pieces.
    auto rocks = EnemySkillLogicBase::CreateSkill(Panel(), Enemy(5, 3));
    RunSkill(*rocks);
    int twoHp = 0;
    for (auto& [cell, c] : Board()) twoHp += c.type == PieceType::Rock && c.hp == 2;
    EXPECT_EQ(twoHp, 3);
}

TEST_F(SkillSupportEnemyTest, ThePlainAttackAndTheCaptionKeepTheirTimes) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}));
    std::vector<std::pair<std::string, int>> marks;
    int frame = 0;
    // Both callbacks capture the frame counter by reference, so each mark holds the number of the
    // frame in which it fired.
    auto attack = EnemySkillLogicBase::GetNoramlAttack(Panel(), std::make_shared<EnemyData>(), [&] { marks.push_back({"attack", frame}); });
    auto h = Panel()->StartCoroutine(attack->UseSkill([&] { marks.push_back({"delete", frame}); }));
    for (frame = 1; frame <= 90 && !h->IsFinished(); ++frame) Frames(1);
    // 30 frames a second: the attack after 0.5 s, onDelete 1.3 s later, the end 0.3 s after.
    ASSERT_EQ(marks.size(), 2u);
    // At 30 frames a second, 0.5 s is frame 15, 1.8 s is frame 54 and 2.1 s is frame 63. The loop
    // adds one more after the last frame, which the margin of 2 allows for.
    EXPECT_NEAR(marks[0].second, 15, 1);
    EXPECT_NEAR(marks[1].second, 54, 1);
    EXPECT_NEAR(frame, 63, 2);
    // Enemy data left at its defaults gives the plain attack; only GetNoramlAttack supplies a
    // callback, so OnAttack is empty here.
    EXPECT_FALSE(dynamic_cast<EnemySkillAttack*>(EnemySkillLogicBase::CreateSkill(Panel(), std::make_shared<EnemyData>()).get())->OnAttack);

    // The caption shows its fixed text whatever it is given, and closes after a second.
    auto para = std::make_shared<ToEnemySkillWindow>();
    para->Text = "a skill name";
    auto* w = dynamic_cast<EnemySkillWindow*>(PuzzleUIManager::Instance()->Open("EnemySkillWindow", para));
    ASSERT_TRUE(w);
    Frames(12);
    EXPECT_EQ(w->txt->text, engine::text::Localization::Get("猫スキル"));
    EXPECT_TRUE(PuzzleUIManager::Instance()->GetWindow<EnemySkillWindow>());
    // 12 and 45 frames make 1.9 s, well past the one second. The window is looked up again because
    // w may no longer be valid once it has closed.
    Frames(45);
    EXPECT_FALSE(PuzzleUIManager::Instance()->GetWindow<EnemySkillWindow>()) << "closed one second after opening";
}

TEST_F(SkillSupportEnemyTest, TheHitPointBarClampsAndTheRedBarFollowsLater) {
    Play(MakeStage(kStage, 30, {"R_Delete:6:9"}));
    auto* go = engine::GameObject::Create("hp");
    auto* bar = go->AddComponent<engine::Image>();
    auto* red = engine::GameObject::Create("red")->AddComponent<engine::Image>();
    // Only the red bar is handed over; the main bar is the Image on the same object, so that Image
    // is added first.
    auto* hp = go->AddComponent<HPBar>();
    hp->redBar = red;
    hp->Init(100);
    EXPECT_EQ(bar->fillAmount, 1.0f);
    hp->AddHp(-30);
    EXPECT_EQ(hp->NowHp(), 70);
    Frames(20);
    EXPECT_NEAR(bar->fillAmount, 0.7f, 0.01f) << "the bar moved within two thirds of a second";
    EXPECT_EQ(red->fillAmount, 1.0f) << "the red bar waits";
    Frames(40);
    EXPECT_NEAR(red->fillAmount, 0.7f, 0.01f) << "and follows a second later";
    hp->AddHp(-500);
    // NowHp() is right at once, without running a frame; only the images lag behind. 70 - 500
    // stops at 0, and the later 0 + 900 stops at 100, so an empty bar can be refilled.
    EXPECT_EQ(hp->NowHp(), 0);
    EXPECT_TRUE(hp->IsHpZero());
    hp->AddHp(900);
    EXPECT_EQ(hp->NowHp(), 100) << "never above the maximum";
}

}  // namespace
