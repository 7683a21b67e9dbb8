// The stage window's forms: opened from the island or as the puzzle's retry window, for
// a main stage, a cat stage or with an item guide pending; the cat taken along on its
// button; the offline start; and the hand-over record a start answer fills.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/master/MasterStage.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/SoundManager.h"
#include "game/meta/MapStageWindiow.h"
#include "game/meta/MapTakeCatListWindow.h"
#include "game/meta/TaskFixture.h"
#include "game/puzzle_view/hud/ClearMissionView.h"

#include <gtest/gtest.h>

namespace {

using From = ToStageWindowPara::From;
using LumoraProject::Item;

// The fixture puts the state the window reads into `dm` before each test: no guide pending and one
// of each of the three items. A test that needs something else calls the helpers again before
// Open().
class StageWindowTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        Pending({});
        Items(1, 1, 1);
    }
    // The ids are the full set of pending guides, since a fresh record is stored rather than the
    // old one extended. Pending({}) therefore clears them all.
    void Pending(std::vector<int> ids) {
        auto status = std::make_shared<TutorialStatusData>();
        status->status = std::move(ids);
        dm->SetData<TutorialStatusData>(status);
    }
    // Stores a list of just these three entries, so a count of 0 still leaves an entry for that
    // item.
    void Items(int colorBomb, int lineBomb, int gauge) {
        auto item = [](Item id, int n) {
            auto p = std::make_shared<PlayerItem>();
            p->obj_id = static_cast<int>(id);
            p->obj_value = n;
            return p;
        };
        dm->SetDataList<PlayerItem>({item(Item::ColorBombDeploy, colorBomb), item(Item::LineBombDeploy, lineBomb),
                                     item(Item::SkillGaugeMax, gauge)});
    }
    // The defaults give a main stage. The third argument is the event, so Stage(2, 1, 3, 5000) is
    // stage 1 of category 2 in event 3 with a target score of 5000.
    static std::shared_ptr<StageList> Stage(int category, int stage, int eventID = 0, int target = 0) {
        auto s = std::make_shared<StageList>();
        s->category = category;
        s->event_id = eventID;
        s->stage_id = stage;
        s->tareget_score = target;
        return s;
    }
    // ASSERT macros cannot be used in a function that returns a value, so a failed open is only
    // recorded here. Callers must check the pointer themselves before using it.
    MapStageWindiow* Open(std::shared_ptr<StageList> stage, From from = From::Map) {
        auto* w = ui->Open<MapStageWindiow>(std::make_shared<ToStageWindowPara>(stage, from, false));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(Settled());
        return w;
    }
    // Looks at the whole parent chain, so an object that is active under a hidden parent counts as
    // not shown. A null pointer also counts as not shown, which means EXPECT_FALSE(Shown(...))
    // passes for an unbound reference too.
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }
};

TEST_F(StageWindowTest, FromTheIslandAMainStageShowsGoItsNumberMissionsAndMoves) {
    user->stage_id = 20;  // hard mode open
    MapStageWindiow* w = Open(Stage(1, 3));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtStageID->text, "ステージ 3");
    EXPECT_TRUE(Shown(w->btnGO.get()));
    EXPECT_FALSE(Shown(w->btnRetry.get()));
    EXPECT_TRUE(Shown(w->btnHardMode.get()));
    EXPECT_FALSE(Shown(w->btnReset.get()));
    EXPECT_FALSE(Shown(w->txtUseHeart.get()));
    EXPECT_FALSE(Shown(w->objTextForSudden.get()));
    ASSERT_TRUE(w->clearMissionView);
    EXPECT_FALSE(w->clearMissionView->NowMissions.empty());
    EXPECT_NE(w->txtTurn->text.find("ターン"), std::string::npos);
    // The count is the single colour bomb that SetUp stored.
    EXPECT_EQ(w->item1Count->text, "1");
    TaskFixture::SaveShot("stage_window_main");
}

TEST_F(StageWindowTest, AsTheRetryWindowItShowsRetryAndNoHardMode) {
    // Same progress and same stage as in the island test, so the missing hard mode button is down
    // to From::PuzzleFailure and not to a player who has not got far enough.
    user->stage_id = 20;
    MapStageWindiow* w = Open(Stage(1, 3), From::PuzzleFailure);
    ASSERT_TRUE(w);
    EXPECT_FALSE(Shown(w->btnGO.get()));
    EXPECT_TRUE(Shown(w->btnRetry.get()));
    EXPECT_FALSE(Shown(w->btnHardMode.get()));
}

TEST_F(StageWindowTest, ACatStageIsTimedWithTheHeartBlockAndReset) {
    MapStageWindiow* w = Open(Stage(2, 1, 3, 5000));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtStageID->text, "猫と遊ぶ");
    EXPECT_TRUE(Shown(w->objTextForSudden.get()));
    EXPECT_TRUE(Shown(w->btnReset.get()));
    EXPECT_TRUE(Shown(w->txtUseHeart.get()));
    // One heart is the cost before anything has been set on the stage.
    EXPECT_EQ(w->txtUseHeart->text, "消費1");
    EXPECT_FALSE(Shown(w->btnHardMode.get()));
    EXPECT_NE(w->txtTurn->text.find("制限時間"), std::string::npos);
    // Hearts come first, then the score ratio they buy. The label has to follow at once, without
    // the window being reopened.
    w->OnHeartSetting(3, 25000);
    EXPECT_EQ(w->txtUseHeart->text, "消費3");
    // The cat of the stage itself comes along: its button only explains.
    EXPECT_FALSE(Shown(w->imageLock.get()));
    EXPECT_FALSE(Shown(w->imagePlus.get()));
    TaskFixture::SaveShot("stage_window_cat");
}

TEST_F(StageWindowTest, AtStageSixWithTheColourBombGuidePendingOnlyThatItemIsOpen) {
    Pending({10, 11, 12});
    auto main = Stage(1, 6);
    // The opened stage and the current main stage are one and the same object here.
    dm->MainStageData = main;
    MapStageWindiow* w = Open(main);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isTutorialItem);
    // Has to stop the test on a wrong size, because the lines below index the vector directly.
    ASSERT_EQ(w->btnItems.size(), 3u);
    EXPECT_TRUE(w->btnItems[0]->interactable);
    EXPECT_FALSE(w->btnItems[1]->interactable);
    EXPECT_FALSE(w->btnItems[2]->interactable);
    // A locked button shows only its key.
    for (engine::Transform* child : w->btnItems[1]->transform()->children())
        EXPECT_EQ(child->gameObject()->activeSelf(), child->gameObject()->name == "objKey") << child->gameObject()->name;
}

// While the first stage's guide is pending the × cannot close the window, and it looks so.
TEST_F(StageWindowTest, TheCloseButtonIsGreyedWhileTheFirstStageGuideLocksIt) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        // Both rounds keep guide 3 pending, so id 2 alone makes the difference between a locked
        // and a free button.
        Pending(locked ? std::vector<int>{2, 3} : std::vector<int>{3});
        auto main = Stage(1, 1);
        dm->MainStageData = main;
        MapStageWindiow* w = Open(main);
        ASSERT_TRUE(w && w->btnClose);
        EXPECT_EQ(w->btnClose->interactable, !locked);
        auto* im = w->btnClose->GetComponent<engine::Image>();
        ASSERT_TRUE(im);
        // Any clearly darker red value counts as grey, so the exact shade may change. The free
        // button, in contrast, must be exactly white.
        if (locked) EXPECT_LT(im->color.r, 0.7f) << "greyed";
        else EXPECT_EQ(im->color, (engine::Color{1, 1, 1, 1}));
        // Closes the window directly instead of through the button, which is not interactable in
        // the locked round. The next round then starts from a new Open() with its own guide state.
        w->CloseWindow();
        ASSERT_TRUE(Settled());
    }
}

TEST_F(StageWindowTest, ChoosingItemsFillsTheHandOverAndAnEmptyItemSellsInstead) {
    Items(1, 0, 1);
    MapStageWindiow* w = Open(Stage(1, 3));
    ASSERT_TRUE(w);
    // A reference, so each check below sees the current list, even after the window is opened
    // again. It relies on the record in `dm` staying the same object throughout.
    auto& chosen = dm->MapToPuzzleData->SelectItems;
    w->OnClick_SelectItemColorBomb();
    // This handler is the one that chooses SkillGaugeMax, as the expected list shows.
    w->OnClick_SelectItemHammer();
    EXPECT_EQ(chosen, (std::vector<Item>{Item::ColorBombDeploy, Item::SkillGaugeMax}));
    EXPECT_TRUE(w->selectColorBomb->activeSelf());
    // A second click on a chosen item takes just that one out: {ColorBombDeploy, SkillGaugeMax}
    // becomes {SkillGaugeMax}.
    w->OnClick_SelectItemColorBomb();
    EXPECT_EQ(chosen, (std::vector<Item>{Item::SkillGaugeMax}));
    // None left of the line bomb: the item shop's notice, nothing chosen.
    w->OnClick_SelectItemAreaBomb();
    EXPECT_EQ(chosen, (std::vector<Item>{Item::SkillGaugeMax}));
    EXPECT_TRUE(NoticeFor("ItemPurchaseWindow"));
    // The choice never outlives the window.
    Newest<TextWindow>()->OnClick_OK();
    w->CloseWindow();
    ASSERT_TRUE(Settled());
    Open(Stage(1, 3));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(StageWindowTest, TheTakeCatButtonShowsTheCatComingAlong) {
    // The lock follows the status and not `is_set`: the row with status 11 has `is_set` false and
    // still shows it. The other two rows show the plus, whether a cat is set or not.
    struct Case {
        bool isSet;
        int status;  // CatSnackStatus
        bool plus, lock;
    } cases[] = {{true, 1, true, false}, {false, 11, false, true}, {false, 0, true, false}};
    for (const auto& c : cases) {
        auto cat = Cat(3);
        cat->is_set = c.isSet;
        cat->status_puzzle_chara = c.status;
        // Cat 3 stands second, so a window that looked only at the first entry would miss its
        // status.
        dm->SetDataList<CharacterList>({Cat(5), cat});
        MapStageWindiow* w = Open(Stage(1, 3));
        ASSERT_TRUE(w);
        EXPECT_EQ(Shown(w->imagePlus.get()), c.plus) << c.status;
        EXPECT_EQ(Shown(w->imageLock.get()), c.lock) << c.status;
        EXPECT_TRUE(Shown(w->imageTakeCat.get()));
        w->CloseWindow();
        ASSERT_TRUE(Settled());
    }
    // The button leads to the list of cats that may come along, and clicks as it does,
    // also once a new cat list has redrawn it.
    MapStageWindiow* w = Open(Stage(1, 3));
    ASSERT_TRUE(SoundManager::Instance()->IsLog) << "the island's scene logs its sounds in debug builds";
    dm->UpdateDataList<CharacterList>(ApiDefine::character_list, {Cat(5)});
    // Capturing starts after the redraw, so the counts below cover what the click causes and
    // nothing from opening or redrawing the window. A button bound twice would log two lines.
    engine::LogCapture log;
    // The button sits on the parent of the cat's picture, not on the picture itself.
    Click(w->imageTakeCat->transform()->parent()->gameObject()->GetComponent<engine::Button>());
    EXPECT_TRUE(Newest<MapTakeCatListWindow>());
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 1);
    EXPECT_EQ(log.Count("window opened: MapTakeCatListWindow"), 1) << "one binding, not one per redraw";
}

TEST_F(StageWindowTest, OfflineGoStartsWithoutHeartsOrARequestAndCarriesTheCatAlong) {
    // With no hearts at all, the start can succeed only if the offline path does not ask for any.
    user->heart = 0;
    auto cat = Cat(3);
    cat->is_set = true;
    cat->level = 4;
    cat->bonus_level = 10;
    dm->SetDataList<CharacterList>({cat});
    MapStageWindiow* w = Open(Stage(1, 3));
    ASSERT_TRUE(w);
    w->OnClick_GO();
    // The change comes at the end of the fade.
    ASSERT_TRUE(FramesUntil([] { return SceneSwitch::Instance()->nextSceneID == SceneSwitch::SceneID::Puzzle; }, 120));
    auto start = dm->MapToPuzzleData->PuzzleStartData;
    // Checked in this order because the lines below read through `stage` and `chara`.
    ASSERT_TRUE(start && start->stage && start->chara);
    EXPECT_EQ(start->stage->stage_id, 3);
    EXPECT_EQ(start->chara->id, 3);
    EXPECT_EQ(start->chara->level, 4);
    EXPECT_EQ(dm->myOrvaneEventCount, 2);
}

TEST_F(StageWindowTest, ClosingTheRetryWindowInThePuzzleGoesBackToTheIsland) {
    // Puts the scene at Puzzle first. If it were Map already, the wait at the end would pass
    // without the close having done anything.
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Puzzle;
    MapStageWindiow* w = Open(Stage(1, 3), From::PuzzleFailure);
    ASSERT_TRUE(w);
    // Goes through the click handler, since leaving for the island belongs to the player's × and
    // is what is tested here.
    w->OnClick_Close();
    ASSERT_TRUE(FramesUntil([] { return SceneSwitch::Instance()->nextSceneID == SceneSwitch::SceneID::Map; }, 120));
}

TEST_F(StageWindowTest, TheStartAnswerFillsTheHandOverWithTheCatBonus) {
    // Rate 100 per level, 500 for a good mood (the master settings); three hearts buy 25000.
    auto answer = std::make_shared<PuzzleStart>();
    answer->stage = std::make_shared<PuzzleStart::Stage>();
    answer->stage->category = 2;
    answer->stage->event_id = 3;
    answer->stage->stage_id = 1;
    struct Case {
        bool withCat;
        int level, mood, ratio, hearts;
        // First row: level 3 is two levels above the first, 2 * 100 = 200, stored as 2; the good
        // mood's 500 is stored as 5; the ratio 25000 as 250. The sum 2 + 5 + 250 = 257 is the
        // whole bonus, and 2.57 is the same as a factor. Level 1 adds nothing, so the second row
        // stays at 0.
        int bonusInt, byLevel, byMood, byHeart;
        float bonus;
    } cases[] = {
        {true, 3, 10, 25000, 3, 257, 2, 5, 250, 2.57f},
        {true, 1, 0, 0, 1, 0, 0, 0, 0, 0.0f},
        {true, 5, 0, 12500, 2, 129, 4, 0, 125, 1.29f},
        {false, 0, 0, 0, 1, 0, 0, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        // The answer is shared by all rows, so the cat of the row before must be removed or the
        // last row would still have one.
        answer->chara = nullptr;
        if (c.withCat) {
            answer->chara = std::make_shared<PuzzleStart::Chara>();
            answer->chara->id = 3;
            answer->chara->level = c.level;
            answer->chara->bonus_level = c.mood;
        }
        // A new record for each row, so no bonus from an earlier row can make a check pass.
        MapToPuzzleData m;
        // The ratio comes before the hearts here, the reverse of OnHeartSetting(). Both are
        // integers, so a swap would still compile.
        MapStageWindiow::SetStartData(m, answer, false, SmallEventType::None, c.ratio, c.hearts);
        EXPECT_EQ(m.CatScoreBounsInt, c.bonusInt) << c.level;
        EXPECT_EQ(m.CatScoreBonusIntByLevel, c.byLevel) << c.level;
        EXPECT_EQ(m.CatScoreBonusIntByMood, c.byMood) << c.level;
        EXPECT_EQ(m.CatScoreBonusIntByHeart, c.byHeart) << c.level;
        EXPECT_NEAR(m.CatScoreBouns, c.bonus, 1e-4f) << c.level;
        EXPECT_EQ(m.ValueUseHeart, c.hearts);
        // Compares the pointers, so the record must hold the answer itself and not a copy with
        // equal values.
        EXPECT_EQ(m.PuzzleStartData, answer);
    }
}

}  // namespace
