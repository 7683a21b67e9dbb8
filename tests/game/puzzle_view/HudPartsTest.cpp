// The small views of the puzzle's heads-up display: the digit-sprite number, the hard-mode
// bar with its stars, the remaining-mission rows, the publisher-event stage label and the
// small-event counter.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/meta/HMStageData.h"
#include "game/puzzle/stage/TargetData.h"
#include "game/puzzle_view/hud/BombEventView.h"
#include "game/puzzle_view/hud/HMUIStar.h"
#include "game/puzzle_view/hud/HardModeScoreView.h"
#include "game/puzzle_view/hud/LeftTargetItem.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/ScoreMissionTargetItem.h"
#include "game/puzzle_view/hud/SpriteNumber.h"
#include "game/puzzle_view/hud/StageInfo.h"
#include "game/puzzle_view/hud/UINumObject.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The RectTransform replaces the plain transform before SetParent, so the parent link is made on
// the transform that stays. A null parent leaves the object at the root. The height is fixed at
// 40; width matters mostly for digits, whose widths enter the expected offsets.
engine::GameObject* UIObject(const std::string& name, engine::Transform* parent, float width = 100) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rt = go->ReplaceTransform<engine::RectTransform>();
    rt->SetSizeDelta({width, 40});
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

class HudPartsTest : public HeadlessTest {
protected:
    // A number of `digits` UI digit objects of width 20 each, made the way a template
    // carries them: a "content" child with the digits, then the number component.
    SpriteNumber* MakeNumber(int digits, bool fillZero, SpriteNumber::ViewAlign align, float space = 0) {
        engine::GameObject* root = UIObject("Number", nullptr);
        engine::GameObject* content = UIObject("content", root->transform());
        // Digits are added from the highest place to the units, so the last child shows the units:
        // 7 on three digits lights only the third.
        for (int i = 0; i < digits; ++i) UIObject(std::to_string(i), content->transform(), 20)->AddComponent<UINumObject>();
        // Settings first, as a template sets them before the object wakes.
        root->SetActive(false);
        auto* n = root->AddComponent<SpriteNumber>();
        n->isFillZero = fillZero;
        n->Align = align;
        n->numberSpace = space;
        n->RendererMode = SpriteNumber::Mode::Image;
        // A digit's value is the index of its sprite, so exactly ten are pushed, 0 first.
        for (int d = 0; d < 10; ++d) n->NumSprite.push_back(engine::Sprite::Create(engine::Texture::Create(20, 40)));
        // Nothing here assigns content or numImages; the component finds them itself, which is why
        // the "content" child and its digits must exist before this point.
        root->SetActive(true);
        return n;
    }
    // The flags keep the order of numImages, so the last entry is the units digit.
    static std::vector<bool> Enabled(const SpriteNumber& n) {
        std::vector<bool> out;
        for (NumObject* d : n.numImages) out.push_back(d->enable);
        return out;
    }
    // The on and off objects are separate children, so a test can see from their active flags
    // which face the star shows.
    static HMUIStar* MakeStar(const std::string& name) {
        engine::GameObject* s = UIObject(name, nullptr, 30);
        auto* star = s->AddComponent<HMUIStar>();
        star->on = UIObject("on", s->transform());
        star->off = UIObject("off", s->transform());
        return star;
    }
};

}  // namespace

// Checks which digits stay lit and how far the content moves to make up for the unlit ones.
// Without zero fill, leading digits are switched off but keep their place in the row, so the
// content has to shift.
TEST_F(HudPartsTest, DigitsFillFromTheUnitsAndAlignTheirContent) {
    struct Case {
        int value;
        bool fillZero;
        SpriteNumber::ViewAlign align;
        std::vector<bool> enabled;
        float contentX;  // three digits of width 20: sum 60
    };
    using A = SpriteNumber::ViewAlign;
    // For one lit digit, Left moves by the unlit width, 60 - 20 = 40. Center goes a further half
    // of the lit width, to -50, and Right a further full width, to -60. With 42 two digits are
    // lit, which leaves 60 - 40 = 20.
    const Case cases[] = {
        {7, true, A::Left, {true, true, true}, 0},      // 007: everything shown
        {7, false, A::Left, {false, false, true}, -40},  // one digit shown: -(60 - 20)
        {7, false, A::Center, {false, false, true}, -50},
        {7, false, A::Right, {false, false, true}, -60},
        {42, false, A::Left, {false, true, true}, -20},
        {1234, false, A::Left, {true, true, true}, 0},  // longer than the digits: the last three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.fillZero ? " filled" : "") + " align " + std::to_string(int(c.align)));
        // A fresh number for each case keeps the enable flags and offset of the previous one out
        // of the result.
        SpriteNumber* n = MakeNumber(3, c.fillZero, c.align);
        ASSERT_EQ(n->numImages.size(), 3u);
        // Passing false shows the value at once, so no frame has to run before the checks.
        n->SetValue(c.value, false);
        EXPECT_EQ(Enabled(*n), c.enabled);
        EXPECT_FLOAT_EQ(n->content->localPosition().x, c.contentX);
    }
    // Places count from 1 at the units: in 1234, place 1 is 4, place 3 is 2 and place 4 is 1.
    EXPECT_EQ(SpriteNumber::DigitAt(1234, 1), 4);
    EXPECT_EQ(SpriteNumber::DigitAt(1234, 3), 2);
    EXPECT_EQ(SpriteNumber::DigitAt(1234, 4), 1);
}

TEST_F(HudPartsTest, OverlappingDigitsShiftByTheirStep) {
    // A space of 0.25 makes each digit step 15 of its 20.
    SpriteNumber* n = MakeNumber(4, false, SpriteNumber::ViewAlign::Left, 0.25f);
    // Four digits at a step of 15 sum to 60 and the one lit digit takes 15, so the content moves
    // by -45. Using the full width of 20 would give -(80 - 20) = -60 instead.
    n->SetValue(5, false);
    EXPECT_FLOAT_EQ(n->content->localPosition().x, -(60.0f - 15.0f));
}

// With an AniSpeed of 0.5 a rising value covers half of the remaining gap on a frame, while a
// falling value is taken over whole.
TEST_F(HudPartsTest, ARisingNumberEasesInAndAFallingOneJumps) {
    SpriteNumber* n = MakeNumber(4, false, SpriteNumber::ViewAlign::Left);
    n->AniSpeed = 0.5f;
    n->SetValue(100, true);
    // SetValue only sets the goal here; the shown value stays at 0 until a frame runs.
    EXPECT_EQ(n->ViewValue(), 0);
    Frames(1);
    EXPECT_EQ(n->ViewValue(), 50);
    int frames = 1;
    // The cap of 50 frames ends the loop if rounding ever stalls the value just short of 100.
    // Halving a gap of 100 brings it below 1 after seven frames, so the limit of 12 below leaves
    // room for the last rounding steps.
    while (n->ViewValue() != 100 && frames < 50) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(n->ViewValue(), 100);
    EXPECT_LT(frames, 12);
    n->SetValue(30, true);
    // One frame is enough to tell a jump from easing: an eased fall from 100 to 30 would show 65
    // here.
    Frames(1);
    EXPECT_EQ(n->ViewValue(), 30);
}

TEST_F(HudPartsTest, ADigitOutsideZeroToNineLeavesTheDigitAsItWas) {
    SpriteNumber* n = MakeNumber(1, false, SpriteNumber::ViewAlign::Left);
    NumObject* d = n->numImages[0];
    // The digit starts switched off, so a call that accepted 10 or -1 and lit it would be noticed.
    d->SetEnable(false);
    d->SetValue(10);
    d->SetValue(-1);
    EXPECT_FALSE(d->enable);
}

namespace {

// Makes one star per score, in the order given, so the last score is the top one that the bar is
// measured against. An empty list gives a stage without stars.
std::shared_ptr<HMStageData> HardStage(std::vector<int> scores) {
    auto stage = std::make_shared<HardStageList::Stage>();
    for (int score : scores) {
        auto star = std::make_shared<HardStageList::Star>();
        star->target_score = score;
        stage->score.push_back(star);
    }
    return std::make_shared<HMStageData>(stage);
}

}  // namespace

// Builds the bar, three stars and a score number by hand. Each test then puts its own stage into
// MapToPuzzleData and calls InitView, which reads it.
class HardModeScoreViewTest : public HudPartsTest {
protected:
    HardModeScoreView* view = nullptr;
    void SetUp() override {
        HudPartsTest::SetUp();
        // A new data object for each test, so a hard stage set by one does not reach the next.
        DataManager::Instance()->MapToPuzzleData = std::make_shared<MapToPuzzleData>();
        engine::GameObject* root = UIObject("HardModeScoreView", nullptr);
        engine::GameObject* bar = UIObject("Slider", root->transform());
        // The object sleeps while its slider and stars are assigned, so the view does not wake
        // with those fields empty.
        root->SetActive(false);
        view = root->AddComponent<HardModeScoreView>();
        view->slider = bar->AddComponent<engine::Slider>();
        view->star1 = MakeStar("star1");
        view->star2 = MakeStar("star2");
        view->star3 = MakeStar("star3");
        // The start position is a marker: x = -99 tells whether InitView moved a star, and y = 12
        // must survive the move.
        for (HMUIStar* s : {view->star1.get(), view->star2.get(), view->star3.get()})
            static_cast<engine::RectTransform*>(s->transform())->SetAnchoredPosition({-99, 12});
        root->SetActive(true);
        // The number: one digit object is enough for the shown value.
        view->spriteNumber = MakeNumber(4, false, SpriteNumber::ViewAlign::Left);
        // A speed of 1 closes the whole gap in a single frame, so the shown score does not lag
        // behind in the checks.
        view->spriteNumber->AniSpeed = 1;
    }
    float StarX(HMUIStar* s) { return static_cast<engine::RectTransform*>(s->transform())->anchoredPosition().x; }
    // The frames after SetScore let anything that follows the score during updates catch up before
    // a test reads it.
    void Score(int v) {
        view->SetScore(v);
        Frames(3);
    }
};

TEST_F(HardModeScoreViewTest, StarsSitAtTheirShareOfTheTopScoreAndLightAsTheScorePasses) {
    DataManager::Instance()->MapToPuzzleData->HardMode_StageData = HardStage({120, 280, 480});
    view->InitView();
    EXPECT_TRUE(view->HasBar());
    // A star's x is its score's share of the top score along a bar of 230: 120 / 480 * 230 = 57.5.
    EXPECT_FLOAT_EQ(StarX(view->star1.get()), 120.0f / 480 * 230);
    EXPECT_FLOAT_EQ(StarX(view->star2.get()), 280.0f / 480 * 230);
    EXPECT_FLOAT_EQ(StarX(view->star3.get()), 230);
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(view->star1->transform())->anchoredPosition().y, 12);
    EXPECT_EQ(view->GetStarCount(), 0);
    // 240 is half of 480, so the slider reads 0.5. It passes 120 but not 280, so one star is lit.
    Score(240);
    EXPECT_FLOAT_EQ(view->slider->value(), 0.5f);
    EXPECT_EQ(view->GetStarCount(), 1);
    EXPECT_TRUE(view->star1->on->activeSelf());
    EXPECT_FALSE(view->star1->off->activeSelf());
    Score(480);  // exactly the top score lights the third star
    EXPECT_EQ(view->GetStarCount(), 3);
    EXPECT_FLOAT_EQ(view->slider->value(), 1.0f);
}

// The bar needs three stars and a top score above zero, but stars are counted without it.
TEST_F(HardModeScoreViewTest, TooFewStarsOrAZeroTopScoreLeaveTheBarOut) {
    struct Case {
        std::vector<int> scores;
        int starsAt300;
    };
    // A score of 300 passes both of {100, 200}, all three zeros and none of {500}. The zero case
    // also covers the share of the top score, which would divide by zero.
    const Case cases[] = {{{100, 200}, 2}, {{0, 0, 0}, 3}, {{}, 0}, {{500}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scores.size());
        DataManager::Instance()->MapToPuzzleData->HardMode_StageData = HardStage(c.scores);
        view->InitView();
        EXPECT_FALSE(view->HasBar());
        EXPECT_FLOAT_EQ(StarX(view->star3.get()), -99);  // not moved
        Score(300);
        EXPECT_FLOAT_EQ(view->slider->value(), 0);
        EXPECT_EQ(view->GetStarCount(), c.starsAt300);
        // The same view serves every case, so lit stars are put out before the next one starts.
        for (HMUIStar* s : {view->star1.get(), view->star2.get(), view->star3.get()}) s->Set(false);
    }
}

TEST_F(HudPartsTest, RemainingRowsShowWhatIsDoneOverTheTarget) {
    engine::GameObject* a = UIObject("Row", nullptr);
    auto* pieces = a->AddComponent<MissionTargetItem>();
    TargetData t;
    t.deleteTarget = DeleteTarget::Normal_Color01;
    t.Count = 30;
    pieces->Init(t, nullptr);
    // A piece mission counts down from its target: 30 - 12 leaves 18, and the row shows the 12
    // that are done.
    pieces->AddValue(-12, false);  // twelve deleted
    EXPECT_EQ(LeftTargetItem::RowText(pieces), "12/30");

    engine::GameObject* b = UIObject("ScoreRow", nullptr);
    auto* score = b->AddComponent<ScoreMissionTargetItem>();
    TargetData s;
    s.deleteTarget = DeleteTarget::Score;
    s.Count = 5000;
    // The text is assigned before Init because Init already writes "0/5000" into it.
    score->text = UIObject("Text", b->transform())->AddComponent<engine::Text>();
    score->Init(s, nullptr);
    // The start window shows rows that only got Init: they read the same as the display.
    EXPECT_EQ(score->text->text, "0/5000");
    EXPECT_FALSE(score->IsClear());
    score->InitWhenPuzzleStart();
    EXPECT_EQ(score->text->text, "0/5000");
    // A score mission counts upwards, so the value set is the one shown, unlike the piece mission
    // above.
    score->SetValue(1250, false);
    EXPECT_EQ(LeftTargetItem::RowText(score), "1250/5000");

    engine::GameObject* rowObj = UIObject("LeftTargetItem", nullptr);
    auto* row = rowObj->AddComponent<LeftTargetItem>();
    row->Icon = UIObject("Icon", rowObj->transform())->AddComponent<engine::Image>();
    row->Score = UIObject("Score", rowObj->transform())->AddComponent<engine::Text>();
    row->Setup(score);
    EXPECT_FALSE(row->Icon->gameObject()->activeSelf());
    EXPECT_EQ(row->Score->text, "1250/5000");
    // The same row is set up a second time on purpose: the icon hidden for the score mission must
    // come back for a piece mission.
    row->Setup(pieces);
    EXPECT_TRUE(row->Icon->gameObject()->activeSelf());
    EXPECT_EQ(row->Score->text, "12/30");
}

TEST_F(HudPartsTest, TheEventStageLabelFadesInAndOutBeforeItsCallback) {
    // Frames of 0.1 s: in for a second, out for a second.
    DataManager::Instance()->myOrvaneEventCount = 1;
    engine::GameObject* go = UIObject("StageInfo", nullptr);
    auto* info = go->AddComponent<StageInfo>();
    info->myLbl_StageInfo = go->AddComponent<engine::Text>();
    int called = 0;
    info->SetUp([&] { ++called; });
    EXPECT_EQ(info->myLbl_StageInfo->text, "Stage: 2/2");
    Frames(10);
    EXPECT_NEAR(info->myLbl_StageInfo->color.a, 1.0f, 1e-4);
    EXPECT_EQ(called, 0);
    // 18 frames in, 1.8 s have passed and the fade-out is still running. The next three frames
    // carry it past 2 s, so the check does not hang on the exact frame where the summed time
    // reaches the end.
    Frames(8);
    EXPECT_EQ(called, 0);
    Frames(3);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(info->isAniamte);
    // More frames after the end show that the callback is not called again.
    Frames(5);
    EXPECT_EQ(called, 1);
}

TEST_F(HudPartsTest, OnlyABombEventShowsTheCounterAndItCountsTheBigBombs) {
    struct Case {
        bool isSmall;
        SmallEventType type;
        bool shown;
    };
    // The first case has a type that would show the counter, so it proves that the flag alone can
    // hide it.
    const Case cases[] = {{false, SmallEventType::RankingPoint, false},
                          {true, SmallEventType::RankingPoint, true},
                          {true, SmallEventType::RankingPointTotal, true},
                          {true, SmallEventType::RankingScore, false},
                          {true, SmallEventType::RankingScoreTotal, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        engine::GameObject* go = UIObject("BombEventView", nullptr);
        auto* v = go->AddComponent<BombEventView>();
        v->text = UIObject("Count", go->transform())->AddComponent<engine::Text>();
        v->Init(c.isSmall, c.type);
        EXPECT_EQ(go->activeSelf(), c.shown);
        if (!c.shown) continue;
        // Five pieces go in and the counter reads 3, so neither an ordinary piece nor every kind
        // of bomb adds to it.
        for (PieceType pt : {PieceType::Bomb_Wrapping, PieceType::Bomb_Stripe, PieceType::Bomb_Color, PieceType::Bomb_Cross,
                             PieceType::Normal})
            v->AddBomb(pt);
        EXPECT_EQ(v->text->text, "3");
        // Once statistics stop, a further bomb leaves the text at 3.
        v->IsStopStatistics = true;
        v->AddBomb(PieceType::Bomb_Cross);
        EXPECT_EQ(v->text->text, "3");
    }
}
