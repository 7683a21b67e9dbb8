// The result pages of a won play: which pages each kind of stage shows on its way back to
// the island, the reward layout, the bond bar with its level-ups, the score page's bonus
// points and the achievements a play reports.
#include "tests/game/puzzle_view/PuzzleWindowsSupport.h"

#include <gtest/gtest.h>

using namespace puzzle_windows_test;

namespace {

// Adds two helpers to the puzzle fixture. Win() makes up the server's answer to a won play and
// opens the result pages; Walk() then leaves them one after another as a player would and returns
// the names of the windows it met.
class ResultWindowsTest : public PuzzleWindowsTest {
protected:
    // A won play's finish answer: the rewards given, and the partner cat's experience.
    void Win(PuzzleCategory category, std::vector<std::pair<ObjKind, int>> rewards, int lv = 2, int exp = 25,
             int expAfter = 35, int lvAfter = 3, bool isMax = false) {
        // The category is stored in two places, the start data and the data going back to the map,
        // and both must agree, whatever kind of stage the play was started with.
        MtP()->PuzzleStartData->stage->category = static_cast<int>(category);
        auto ptm = DataManager::Instance()->PuzzleToMapData;
        ptm->LastStageCategory = category;
        auto finish = std::make_shared<PuzzleFinish>();
        for (auto [kind, value] : rewards) {
            PuzzleFinish::Reward r;
            r.obj_kind = static_cast<int>(kind);
            r.obj_value = value;
            finish->reward.push_back(r);
        }
        finish->chara = std::make_shared<PuzzleFinish::Chara>();
        *finish->chara = {1, lv, exp, expAfter, lvAfter, isMax, false, ""};
        finish->next_stage = std::make_shared<PuzzleFinish::NextStage>();
        finish->high_score_renew = true;
        ptm->FinishData = finish;
        // Hard mode also needs star targets and a score for its score page: 5 passes the targets 1
        // and 2 but not 1000000.
        if (category == PuzzleCategory::HardModePuzzle) {
            auto stage = std::make_shared<HardStageList::Stage>();
            for (int score : {1, 2, 1000000}) {
                auto star = std::make_shared<HardStageList::Star>();
                star->target_score = score;
                stage->score.push_back(star);
            }
            MtP()->HardMode_StageData = std::make_shared<HMStageData>(stage);
            PuzzleDataManager::Instance->PuzzleScore_Int = 5;  // two stars
        }
        // A fatal assertion leaves the function it stands in and no more, so if the pages fail to
        // open here, the calling test still goes on and fails on its next wait.
        ASSERT_TRUE(UI()->OpenResultWindows(Manager()->gameObject()));
    }
    // The page on top once its opening is over, or null.
    static WindowBase* TopPage() {
        // The UI can be absent between two scenes, so it is checked before its windows are asked
        // for.
        if (!UI()) return nullptr;
        auto open = UI()->NowOpenWindows();
        if (open.empty() || !Shown(open.back())) return nullptr;
        return open.back();
    }
    // Pages in the order they open, each left by its button, until the island loads.
    std::vector<std::string> Walk(std::function<void(WindowBase*)> onPage = nullptr) {
        std::vector<std::string> pages;
        std::vector<WindowBase*> handled;
        auto atMap = [] { return engine::SceneManager::GetActiveScene().name == "Map"; };
        // The cap of 3000 frames, 100 seconds, ends the walk if a page never lets go. The pages
        // gathered so far are returned all the same, so callers that care about reaching the
        // island check it themselves.
        for (int frame = 0; frame < 3000 && !atMap(); ++frame) {
            Frames(1);
            if (!UI()) continue;
            // Names are gathered from the open windows on each frame, not just from the top page,
            // because the background window never gets a button press. A name is added once, at
            // first sight, which gives the opening order.
            for (WindowBase* w : UI()->NowOpenWindows())
                if (std::find(pages.begin(), pages.end(), w->WindowName()) == pages.end()) pages.push_back(w->WindowName());
            WindowBase* page = TopPage();
            // A page stays on top for some frames after its button is pressed. The handled list
            // keeps it from being pressed again in that time.
            if (!page || std::find(handled.begin(), handled.end(), page) != handled.end()) continue;
            // The bond bar must come to rest first, otherwise the callback and the button would
            // meet the page halfway through its level-ups.
            if (auto* w = dynamic_cast<ResultBondsWindow*>(page); w && w->IsTweening()) continue;
            // In hard mode the score page is left alone until its star effect is over, so the
            // stars can be counted. For other categories this wait does not apply.
            if (auto* w = dynamic_cast<ResultScoreWindow*>(page);
                w && !w->isEffectOver && Category() == PuzzleCategory::HardModePuzzle)
                continue;
            handled.push_back(page);
            // The callback comes before the button so that it sees the page still open and
            // complete.
            if (onPage) onPage(page);
            // A page matches at most one of these casts; the score page is left by its close
            // button instead of a "next".
            if (auto* w = dynamic_cast<ResultRewardWindow*>(page)) w->OnClick_Next();
            if (auto* w = dynamic_cast<ResultBondsWindow*>(page)) w->OnClick_Next();
            if (auto* w = dynamic_cast<ResultScoreWindow*>(page)) w->OnClick_Close();
        }
        return pages;
    }
    static PuzzleCategory Category() { return static_cast<PuzzleCategory>(MtP()->PuzzleStartData->stage->category); }
    // A missing object counts as inactive, so pages without a given button can be asked about it
    // too.
    static bool Active(engine::GameObject* o) { return o && o->activeSelf(); }
};

}  // namespace

// Plays each kind of stage to its end and compares the windows met. The rewards page depends on
// the category as well as on the rewards: the cat puzzle has rewards and still goes straight to
// the bonds.
TEST_F(ResultWindowsTest, EachKindOfStageShowsItsPagesOnTheWayBackToTheIsland) {
    using C = PuzzleCategory;
    struct Case {
        const char* what;
        C category;
        bool rewards;
        std::vector<std::string> pages;
        bool onlyNext;  // the bond page offers "next" alone
    };
    const Case cases[] = {
        {"main with rewards", C::MainPuzzle, true, {"ResultBGWindow", "ResultRewardWindow", "ResultBondsWindow"}, false},
        {"main without rewards", C::MainPuzzle, false, {"ResultBGWindow", "ResultBondsWindow"}, false},
        {"cat puzzle with rewards", C::CatPuzzle, true, {"ResultBGWindow", "ResultBondsWindow", "ResultScoreWindow"}, true},
        {"hard mode with rewards", C::HardModePuzzle, true,
         {"ResultBGWindow", "ResultRewardWindow", "ResultBondsWindow", "ResultScoreWindow"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(TwoMissions());
        std::vector<std::pair<ObjKind, int>> rewards;
        if (c.rewards) rewards = {{ObjKind::KIND_CREDIT, 200}, {ObjKind::KIND_COIN, 1}};
        Win(c.category, rewards);
        bool onlyNext = false;
        // The -1 stands for a star count never taken, so a score page that did not come up cannot
        // pass for one with no stars.
        int stars = -1;
        const auto pages = Walk([&](WindowBase* page) {
            if (auto* w = dynamic_cast<ResultBondsWindow*>(page))
                onlyNext = Active(w->m_btnNext.get()) && !Active(w->m_btnBack.get());
            if (auto* w = dynamic_cast<ResultScoreWindow*>(page)) {
                SaveShot(std::string("score_") + std::to_string(static_cast<int>(c.category)));
                if (c.category == C::HardModePuzzle) {
                    // Each lit star adds 1, since a bool becomes 0 or 1 in a sum; two lit and one
                    // dark give the 2 expected below.
                    stars = Active(w->scoreEffect->star1->on.get()) + Active(w->scoreEffect->star2->on.get()) +
                            Active(w->scoreEffect->star3->on.get());
                }
            }
        });
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(onlyNext, c.onlyNext);
        EXPECT_TRUE(FramesUntil([] { return engine::SceneManager::GetActiveScene().name == "Map"; }, 400));
        if (c.category == C::HardModePuzzle) {
            EXPECT_EQ(stars, 2);
        }
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(ResultWindowsTest, RewardsStandSideBySideWhateverTheirNumber) {
    // The positions are centred on zero with a gap that narrows as the number grows: 240 for two,
    // 170 for three and 160 for four.
    EXPECT_EQ(ResultRewardWindow::Positions(1), (std::vector<int>{0}));
    EXPECT_EQ(ResultRewardWindow::Positions(2), (std::vector<int>{-120, 120}));
    EXPECT_EQ(ResultRewardWindow::Positions(3), (std::vector<int>{-170, 0, 170}));
    EXPECT_EQ(ResultRewardWindow::Positions(4), (std::vector<int>{-240, -80, 80, 240}));
    Play(TwoMissions());
    Win(PuzzleCategory::MainPuzzle, {{ObjKind::KIND_COIN, 1}, {ObjKind::KIND_HEART, 1}, {ObjKind::KIND_CREDIT, 200},
                                     {ObjKind::KIND_MEDAL, 3}});
    ASSERT_TRUE(FramesUntil([] { return Shown(Window<ResultRewardWindow>()); }));
    auto* w = Window<ResultRewardWindow>();
    // Four rewards take the four positions in this order, star, heart, coin, medal, whatever kinds
    // come first in the answer. The first and the last are compared with the ends, -240 and 240.
    const float xs[] = {w->objStar->localPosition().x, w->objHeart->localPosition().x, w->objCoin->localPosition().x,
                        w->objMedal->localPosition().x};
    EXPECT_FLOAT_EQ(xs[0], -240);
    EXPECT_FLOAT_EQ(xs[3], 240);
    // The 200 comes from the KIND_CREDIT reward, which is the one shown as the coin amount;
    // KIND_COIN had a value of 1.
    EXPECT_EQ(w->m_PresentCoinNum->text, "200");
    EXPECT_EQ(w->m_PresentMedalNum->text, "3");
    SaveShot("reward");
}

TEST_F(ResultWindowsTest, TheBondBarFillsALevelAtATimeAndStopsAtTheLevelAfter) {
    Play(TwoMissions());
    // Level 2 begins at 10 and level 3 at 30: 25 + 10 passes into level 3.
    Win(PuzzleCategory::MainPuzzle, {}, 2, 25, 35, 3);
    auto* w = WaitShown<ResultBondsWindow>();
    ASSERT_TRUE(w);
    // The final values can be read only after the bar has filled level 2, started again from empty
    // and stopped in level 3.
    ASSERT_TRUE(FramesUntil([w] { return !w->IsTweening(); }, 120));
    EXPECT_EQ(w->bondsLv, 3);
    EXPECT_EQ(w->m_SystemMessage->text, "絆が深まった");
    EXPECT_TRUE(Active(w->m_iconLevelUp.get()));
    // The total of 35 is 5 past the start of level 3 at 30, and that level spans 30 points, so the
    // bar stops at 5/30, about 0.167.
    EXPECT_NEAR(w->m_SliderBondsLevel->value(), 5.0f / 30.0f, 1e-4);
    EXPECT_EQ(w->m_BondsLevel->text, "絆レベル : 3, 経験値 :5/30");
    SaveShot("bonds");
}

TEST_F(ResultWindowsTest, AtTheTopLevelOrWithoutASpanTheBarIsFull) {
    struct Case {
        const char* what;
        bool isMax;
        std::vector<std::pair<int, int>> table;  // lv, exp
        const char* message;
    };
    // Both rows end with a full bar for different reasons. In the second, levels 2 and 3 both
    // begin at 10, so level 2 spans 0 points and a fraction of it would divide by zero.
    const Case cases[] = {
        {"top level", true, {}, "現在公開中のレベルはここまでです"},
        {"a level without experience", false, {{1, 0}, {2, 10}, {3, 10}, {4, 20}}, "少し仲良くなった"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(TwoMissions());
        if (!c.table.empty()) {
            std::vector<std::shared_ptr<MasterCharacterExp>> rows;
            for (auto [lv, exp] : c.table) {
                auto r = std::make_shared<MasterCharacterExp>();
                r->lv = lv;
                r->exp = exp;
                rows.push_back(r);
            }
            DataManager::Instance()->SetDataList<MasterCharacterExp>(rows);
        }
        // Experience and level are the same before and after, so nothing is gained and the level
        // must stay at 2.
        Win(PuzzleCategory::MainPuzzle, {}, 2, 10, 10, 2, c.isMax);
        auto* w = WaitShown<ResultBondsWindow>();
        ASSERT_TRUE(w);
        ASSERT_TRUE(FramesUntil([w] { return !w->IsTweening(); }, 120));
        EXPECT_FLOAT_EQ(w->m_SliderBondsLevel->value(), 1.0f);
        EXPECT_EQ(w->m_SystemMessage->text, c.message);
        EXPECT_EQ(w->bondsLv, 2);
        EXPECT_TRUE(Active(w->m_btnBack.get()));
        if (c.isMax) {
            EXPECT_EQ(w->m_BondsLevel->text, "絆レベル : 2, 経験値 : max");
        }
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

// Covers the parts that can be computed without a scene, which is why it is a plain TEST and
// starts no engine.
TEST(ResultPartsTest, BonusPointsRoundHalvesToEvenAndAchievementsFollowTheirThresholds) {
    // 10 % of 25 is 2.5 and of 35 is 3.5: halves go to the even neighbour.
    EXPECT_EQ(ResultScoreWindow::BonusPoints(10, 25), 2);
    EXPECT_EQ(ResultScoreWindow::BonusPoints(10, 35), 4);
    EXPECT_EQ(ResultScoreWindow::BonusPoints(12, 1000), 120);
    struct Case {
        int score, stage;
        bool main;
        std::vector<int> scores, stages;
    };
    // A threshold counts when it is reached exactly: stage 80 includes 80 and score 1000 includes
    // 1000, while 999 stops at 500 and 249 gets nothing. Stage achievements belong to main stages
    // alone, so stage 140 yields none with main set to false.
    const Case cases[] = {{999, 80, true, {250, 500}, {5, 30, 80}},
                          {249, 4, true, {}, {}},
                          {1000, 140, false, {250, 500, 1000}, {}},
                          {500, 200, true, {250, 500}, {5, 30, 80, 140}}};
    for (const Case& c : cases) {
        const auto a = ResultBGWindow::AchievementsFor(c.score, c.stage, c.main);
        EXPECT_EQ(a.scores, c.scores) << c.score;
        EXPECT_EQ(a.stages, c.stages) << c.stage;
    }
    EXPECT_EQ(ResultBGWindow::TimeText(125), "02:05");
    // Hours are dropped: 3661 seconds are 1 hour, 1 minute and 1 second, and the text shows
    // "01:01". Negative times are shown as zero.
    EXPECT_EQ(ResultBGWindow::TimeText(3600 + 61), "01:01");
    EXPECT_EQ(ResultBGWindow::TimeText(-3), "00:00");
}

TEST_F(ResultWindowsTest, AnUnattendedPlayLeavesEveryPageByItself) {
    struct Case {
        PuzzleCategory category;
        bool rewards;
    };
    for (const Case c : {Case{PuzzleCategory::MainPuzzle, true}, Case{PuzzleCategory::HardModePuzzle, true}}) {
        SCOPED_TRACE(static_cast<int>(c.category));
        Play(TwoMissions());
        // Autoplay is set after Play and before Win(), so the result pages find it on when they
        // open.
        engine::Settings::Set("puzzle.autoplay", true);
        Win(c.category, c.rewards ? std::vector<std::pair<ObjKind, int>>{{ObjKind::KIND_CREDIT, 10}}
                                  : std::vector<std::pair<ObjKind, int>>{});
        // No button is pressed here and Walk() is not used; the pages have 30 seconds to leave one
        // after another by themselves.
        EXPECT_TRUE(FramesUntil([] { return engine::SceneManager::GetActiveScene().name == "Map"; }, 900));
        StopEngine();
        StartEngine(1.0f / 30);
    }
}
