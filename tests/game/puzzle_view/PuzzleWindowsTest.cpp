// The windows of a play on the Local server type, in the puzzle scene headless: the start
// window, the pause, a bought shuffle, the pre-game items placed on the board, and the
// failed window with its continue and give-up.
#include "tests/game/puzzle_view/PuzzleWindowsSupport.h"

#include <gtest/gtest.h>

using namespace puzzle_windows_test;

// Checks both ways the start window could close early or late: a tap while it is still opening
// must do nothing, and left alone it must start closing about 1.2 s after it appears, after which
// the play reaches its waiting state.
TEST_F(PuzzleWindowsTest, TheStartWindowShowsTheMissionsAndClosesByItself) {
    Load(TwoMissions());
    ASSERT_TRUE(FramesUntil([] { return Window<PuzzleStartWindow>() != nullptr; }));
    PuzzleStartWindow* w = Window<PuzzleStartWindow>();
    ASSERT_TRUE(w->clearMissionView);
    EXPECT_EQ(w->clearMissionView->NowMissions.size(), 2u);
    // A tap during the open animation is ignored.
    ASSERT_TRUE(w->isInAni());
    w->OnClick_Start();
    Frames(1);
    EXPECT_FALSE(w->IsInCloseAni());
    SaveShot("start");
    // The count starts at 1 because one frame has already run since the window was found, the one
    // after the ignored tap.
    int frames = 1;
    // The window is looked up again on each pass instead of using w, which would dangle if the
    // window were destroyed between frames. The limit of 200 frames stops a window that never
    // closes from hanging the test, and the timing check then fails on 6.67 s.
    while (Window<PuzzleStartWindow>() && !Window<PuzzleStartWindow>()->IsInCloseAni() && frames < 200) {
        Frames(1);
        ++frames;
    }
    // 1.2 s after the missions appeared (they appear as it opens).
    EXPECT_NEAR(frames / 30.0, 1.2, 0.05);
    ASSERT_TRUE(FramesUntil(Waiting));
}

// The counterpart of the ignored tap above: WaitShown lets the opening finish first, so the same
// click now has to start the closing within the call, with no frame run in between.
TEST_F(PuzzleWindowsTest, ATapAfterTheOpeningClosesTheStartWindowAtOnce) {
    Load(TwoMissions());
    PuzzleStartWindow* w = WaitShown<PuzzleStartWindow>();
    ASSERT_TRUE(w);
    w->OnClick_Start();
    EXPECT_TRUE(w->IsInCloseAni());
}

TEST_F(PuzzleWindowsTest, PauseListsTheMissionsAndHoldsTheTimeLimit) {
    // In a time puzzle the limit of 30 is counted down by time instead of by moves, but Moves()
    // still reads it. The flag is set before Play, so the play starts with the time limit in
    // force.
    auto stage = TwoMissions(30);
    stage->ClearMission.IsTimePuzzle = true;
    Play(stage);
    ASSERT_TRUE(PuzzleMainWindow::Current()->GetLimitView()->IsTimePuzzle());
    // At 30 frames a second this is two seconds, enough for the countdown to have left 30. Without
    // this check the later comparison could pass on a clock that never ran.
    Frames(60);
    const int before = Moves();
    EXPECT_LT(before, 30);
    PuzzleMainWindow::Current()->OnClick_Pause();
    auto* pause = WaitShown<PuzzlePauseWindow>();
    ASSERT_TRUE(pause);
    std::vector<std::string> rows;
    // The labels are read from the row components under the mission list, in the order the
    // hierarchy gives them, so the expected strings depend on the order of the missions as well as
    // on their counts.
    for (auto* row : pause->missions->gameObject()->GetComponentsInChildren<LeftTargetItem>()) rows.push_back(row->Score->text);
    EXPECT_EQ(rows, (std::vector<std::string>{"0/9", "0/30"}));
    SaveShot("pause");
    // Five seconds of held time. A countdown that still ran would lose several units here, so
    // equality with the earlier value shows that it stood still.
    Frames(150);
    EXPECT_EQ(Moves(), before);
    pause->OnClick_Continue();
    ASSERT_TRUE(WaitGone<PuzzlePauseWindow>());
    // A little over three seconds after the window has gone, so the count must have fallen below
    // the held value if time runs again.
    Frames(100);
    EXPECT_LT(Moves(), before);
    // One pause and one resume, in that order. A second pause or a missing resume would change the
    // list even if the countdown looked right.
    EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
}

// Runs the purchase on both sides of the price of 50: with 50 coins it goes through and leaves 0,
// with 49 it is refused and neither coins nor board change.
TEST_F(PuzzleWindowsTest, AShuffleIsSoldForExactlyItsPriceAndShufflesTheBoard) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{50, true}, Case{49, false}}) {
        SCOPED_TRACE(c.coins);
        Play(TwoMissions());
        auto offer = std::make_shared<LumoraProject::Shuffle_Object>();
        offer->obj.obj_kind = 120;
        offer->obj.obj_value = 50;
        offer->shuffle_count = 1;
        // The offer and the coins are put in place after Play but before the button is pressed, so
        // that the window opens with them and can set isHavePay.
        MtP()->ShuffleObject = offer;
        SetCoins(c.coins);
        const auto before = Snapshot();
        PuzzleMainWindow::Current()->OnClickShuffleButton();
        auto* w = WaitShown<PuzzleShuffleWindow>();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->isHavePay, c.bought);
        if (c.bought) SaveShot("shuffle");
        // The buy button is pressed in both cases, also when the coins fall short. The window
        // closes either way, and what follows it tells the two apart: a shuffled board or a text
        // dialog.
        w->OnBuyShuffle();
        ASSERT_TRUE(WaitGone<PuzzleShuffleWindow>());
        if (c.bought) {
            // The emptiness check comes first because back() on an empty vector is undefined. The
            // last entry must be a resume and the board must be waiting again, otherwise the
            // snapshot could be taken while pieces still move.
            ASSERT_TRUE(FramesUntil([] { return !g_pauses.empty() && !g_pauses.back() && Waiting(); }));
            EXPECT_NE(Snapshot(), before);
            EXPECT_EQ(User()->coin, 0);
            EXPECT_TRUE(Logged("inGame_use_shuffle"));
            // The bought case checks just the two ends of the list, which leaves room for further
            // entries while the shuffle runs. The refused case below demands exactly one pause and
            // one resume.
            EXPECT_EQ(g_pauses.front(), true);
            EXPECT_EQ(g_pauses.back(), false);
        } else {
            TextWindow* dialog = WaitShown<TextWindow>();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->title->text, "シャッフル");
            EXPECT_EQ(dialog->text->text, "コインが足りません");
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(User()->coin, 49);
            EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
        }
        // Each case gets a fresh engine. The recorded pauses and analytics are emptied by hand as
        // well, so that an entry left by the bought case cannot satisfy or spoil the checks of the
        // next one.
        StopEngine();
        StartEngine(1.0f / 30);
        g_pauses.clear();
        analytics.clear();
    }
}

TEST_F(PuzzleWindowsTest, TheChosenItemsBecomeAColourBombAndAGreenCrossBombOnDifferentCells) {
    Play(TwoMissions());
    bool done = false;
    // The flag goes in as a parameter because parameters are copied into the coroutine's frame. A
    // capture would live in the temporary lambda, which is gone once this statement ends, while
    // the coroutine is still suspended. The pointed-to flag must outlive the coroutine, which is
    // why the test waits for it below.
    Panel()->StartCoroutine([](bool* done) -> engine::Routine {
        // The list is a local of the coroutine, so it stays alive across the co_await. The shovel
        // is included although it is not something to deploy: the checks below look for the two
        // bombs alone.
        const std::vector<LumoraProject::Item> items = {LumoraProject::Item::ColorBombDeploy,
                                                        LumoraProject::Item::LineBombDeploy, LumoraProject::Item::Shovel};
        co_await PuzzleItemEffectWindow::RunItemStep(Pool(), items);
        *done = true;
    }(&done));
    // No frame has been run since StartCoroutine, so the item step must open its window before its
    // first suspension.
    ASSERT_TRUE(Window<PuzzleItemEffectWindow>());
    SaveShot("items");
    ASSERT_TRUE(FramesUntil([&] { return done; }, 200));
    EXPECT_FALSE(Window<PuzzleItemEffectWindow>());
    std::vector<engine::Vector2> colour, cross;
    for (BasePiece2* p : Pool()->Pieces()) {
        if (p->PieceType() == PieceType::Bomb_Color) colour.push_back(p->Index);
        if (p->PieceType() == PieceType::Bomb_Cross) {
            cross.push_back(p->Index);
            // The cast is unchecked and relies on the piece type tested just above. Color04 is the
            // green of the test's name.
            EXPECT_EQ(static_cast<NormalPiece2*>(p)->PieceColor(), PieceColor::Color04);
        }
    }
    // Exactly one bomb of each kind is asserted, fatally, before the first elements are compared,
    // so the indexing below never touches an empty vector.
    ASSERT_EQ(colour.size(), 1u);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_NE(colour[0], cross[0]);
}

// Loses a play of three moves with exactly the price of a continue in hand, then follows the
// purchase through: what the window offers, what it charges, what it logs and how many moves the
// resumed play has.
TEST_F(PuzzleWindowsTest, ALostPlayIsContinuedForItsPriceWithItsPresents) {
    Play(TwoMissions(3));
    MtP()->ContinueCoin = 50;
    MtP()->ContinueAddValue = 5;
    MtP()->PresentList = {ObjData(ObjKind::KIND_ITEM, 2, 1), ObjData(ObjKind::KIND_ITEM, 4, 1), ObjData(ObjKind::KIND_ITEM, 99, 1)};
    SetCoins(50);
    // The capture begins before Lose() because the messages about unusable presents are written
    // while the failed window is being prepared. The offer has to be set by then too, since the
    // window shows it as soon as it is open.
    engine::LogCapture log;
    PuzzleFailedWindow* w = Lose();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->addValue->text, "手数+5");
    EXPECT_TRUE(w->continueObj->activeSelf());
    // The shovel and the unknown item are left out of the presents.
    EXPECT_EQ(w->presentList, (std::vector<LumoraProject::Item>{LumoraProject::Item::ColorBombDeploy}));
    EXPECT_TRUE(w->rootPresent->activeSelf());
    EXPECT_TRUE(log.Contains("MasterItem NotFound : obj_id99"));
    EXPECT_TRUE(log.Contains("Irregular Presents : ItemId"));
    SaveShot("failed");
    w->OnClick_Continue();
    ASSERT_TRUE(WaitGone<PuzzleFailedWindow>());
    // The 50 coins held minus the price of 50 leave nothing, so a double charge or a missing one
    // would both show here.
    EXPECT_EQ(User()->coin, 0);
    EXPECT_EQ(DataManager::Instance()->PuzzleToMapData->ContinueCount, 1);
    EXPECT_TRUE(Logged("stage_fail_continue"));
    EXPECT_TRUE(Logged("stage_fail_continue_" + std::to_string(kStage)));
    // Up to 20 seconds are allowed for the board to come back to its waiting state, as the
    // continue and its present have to be carried out first.
    ASSERT_TRUE(FramesUntil(Waiting, 600));
    // The count equals the added value alone: nothing is left of the three moves the play began
    // with, and the present costs no move.
    EXPECT_EQ(Moves(), 5);
    EXPECT_EQ(g_pauses.back(), false);
}

// Presses the continue button in three situations where nothing can be bought. With too few coins
// a dialog comes up over the failed window; without a usable offer the same button gives the play
// up. The successful purchase is covered by the test before this one.
TEST_F(PuzzleWindowsTest, TheContinueButtonBuysOffersTheShopOrGivesUp) {
    struct Case {
        const char* what;
        int price, add, coins;
        bool dialog, gaveUp;
    };
    const Case cases[] = {{"too few coins", 50, 5, 49, true, false},
                          {"no continue on offer", -1, 5, 999, false, true},
                          // A start without an offer (the tester's direct start) has a free
                          // continue of nothing, which would lose the play again at once.
                          {"an offer that adds nothing", 0, 0, 999, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(TwoMissions(3));
        MtP()->ContinueCoin = c.price;
        MtP()->ContinueAddValue = c.add;
        SetCoins(c.coins);
        PuzzleFailedWindow* w = Lose();
        ASSERT_TRUE(w);
        // The offer needs both a price of zero or more and something to add. The rows give 50 and
        // 5, shown; -1 and 5, hidden; 0 and 0, hidden although the price alone would pass.
        EXPECT_EQ(w->continueObj->activeSelf(), c.price >= 0 && c.add > 0);
        // The handler is called directly, even when the offer is hidden, so it has to decide
        // between dialog and giving up on its own and cannot rely on the offer's visibility.
        w->OnClick_Continue();
        Frames(30);
        EXPECT_EQ(Window<TextWindow>() != nullptr, c.dialog);
        if (c.dialog) {
            EXPECT_EQ(Window<TextWindow>()->title->text, "コンティニュー");
            // The refusal must leave the failed window open behind the dialog, so the player can
            // still choose to give up.
            EXPECT_TRUE(Window<PuzzleFailedWindow>());
        }
        EXPECT_EQ(Logged("stage_fail_giveup_" + std::to_string(kStage)), c.gaveUp);
        // The coins must be untouched in each of these cases, including the one with a price of 0
        // and plenty of coins.
        EXPECT_EQ(User()->coin, c.coins);
        StopEngine();
        StartEngine(1.0f / 30);
        // The analytics are cleared between cases because the give-up event has the same name each
        // time: an old entry would make a later case look as if it had given up.
        analytics.clear();
    }
}

// Compares the layout of the failed window with and without a continue offer. The parts must stay
// inside the frame, keep their vertical order, and the frame must shrink by the offer's height
// when the offer is gone.
TEST_F(PuzzleWindowsTest, WithoutAnOfferTheFailedWindowClosesUpAroundItsMissions) {
    // A part's box on the window's canvas: bottom, top (y) and left, right (x).
    struct Box {
        float bottom, top, left, right;
    };
    auto box = [](engine::Transform* t) {
        engine::Vector3 c[4];
        // The corners come in the order bottom left, top left, top right, bottom right, which is
        // why the top is read from the second and the right edge from the third. The part must
        // have a RectTransform, since the result of the cast is dereferenced at once.
        dynamic_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
        return Box{c[0].y, c[1].y, c[0].x, c[2].x};
    };
    // These carry the measurements of the first pass into the second, so the loop has to run with
    // the offer first. In the other order the comparison would be made against zeros.
    float frameWith = 0, offerHeight = 0;
    for (bool offer : {true, false}) {
        SCOPED_TRACE(offer ? "with an offer" : "without one");
        Play(TwoMissions(3));
        MtP()->ContinueCoin = offer ? 50 : -1;
        MtP()->ContinueAddValue = 5;
        PuzzleFailedWindow* w = Lose();
        ASSERT_TRUE(w);
        engine::Transform* body = w->ui->transform();
        const Box frame = box(w->contentImage->transform()), title = box(body->Find("TitleBar")),
                  missions = box(w->missions.get()), buttons = box(w->myNormalinfo->transform());
        for (Box b : {title, missions, buttons}) {
            EXPECT_GE(b.bottom, frame.bottom);
            EXPECT_LE(b.top, frame.top + 40) << "the title may stand on the frame's edge";
            EXPECT_GE(b.left, frame.left);
            EXPECT_LE(b.right, frame.right);
        }
        // The y axis points up, so "under" means that the top of the buttons has a smaller y than
        // the bottom of the missions.
        EXPECT_LT(buttons.top, missions.bottom) << "buttons under the missions";
        if (offer) {
            const Box o = box(w->continueObj->transform());
            EXPECT_LE(o.top, missions.bottom) << "the offer between the missions and the buttons";
            EXPECT_GE(o.bottom, buttons.top);
            frameWith = frame.top - frame.bottom;
            offerHeight = o.top - o.bottom;
        } else {
            EXPECT_FALSE(w->continueObj->activeSelf());
            EXPECT_LT(missions.bottom - buttons.top, 80) << "no empty panel where the offer would be";
            // For example, a frame 900 high with an offer of 250 has to come out at 650, give or
            // take 1 for rounding.
            EXPECT_NEAR(frame.top - frame.bottom, frameWith - offerHeight, 1) << "the offer's height is taken out";
        }
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

// Giving up by the close button opens the stage window over the puzzle, without a scene change.
// Only closing that window in turn loads the island.
TEST_F(PuzzleWindowsTest, GivingUpReopensTheStageWindowInThePuzzleScene) {
    Play(TwoMissions(3));
    PuzzleFailedWindow* w = Lose();
    ASSERT_TRUE(w);
    w->OnClick_Close();
    MapStageWindiow* stage = WaitShown<MapStageWindiow>();
    ASSERT_TRUE(stage);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Puzzle");
    // The stage window is told where it was opened from, and it must carry the stage just lost, so
    // that the player can try the same one again.
    EXPECT_EQ(stage->para->OpenFrom, ToStageWindowPara::From::PuzzleFailure);
    ASSERT_TRUE(stage->m_StageData);
    EXPECT_EQ(stage->m_StageData->stage_id, kStage);
    EXPECT_TRUE(Logged("stage_fail_giveup_" + std::to_string(kStage)));
    SaveShot("stage_after_failure");
    // Leaving it there goes back to the island.
    stage->OnClick_Close();
    ASSERT_TRUE(FramesUntil([] { return engine::SceneManager::GetActiveScene().name == "Map"; }, 400));
}

TEST(PuzzleFailedWindowEventTest, TheEventResultOfTheExampleIs6100) {
    // A good-mood cat of level 10, two cleared stages, 100 main stages.
    const auto r = PuzzleFailedWindow::ComputeEventResult({{1, 1000, 30.5f, "a"}, {2, 2000, 41, "b"}}, true, 10, true, 100,
                                                          "Android:Test_EventID:7");
    // The arithmetic behind 6100: 1000 at +1 % is 1010 and 2000 at +2 % is 2040, together 3050,
    // and the cat's factor of 2 doubles that. The row keeps the raw 2000, as the bonus appears in
    // its label alone.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].label, "ステージ 1 +1%");
    EXPECT_EQ(r.rows[1].label, "ステージ 2 +2%");
    EXPECT_EQ(r.rows[1].score, 2000);
    EXPECT_FLOAT_EQ(r.catBonus, 2.0f);
    EXPECT_EQ(r.finalScore, 6100);
    // The history is the given prefix followed by one group per stage and then the totals, joined
    // by underscores. Numbers are written without trailing zeros, so 41 and 2 carry no decimals,
    // and each record's own string follows its time.
    EXPECT_EQ(r.history,
              "Android:Test_EventID:7_StageID:1_Score:1000_StageBonus:1.01_Time:30.5_a_StageID:2_Score:2000_StageBonus:1.02"
              "_Time:41_b_CatBonus:2_FinalScore:6100");
    // Without a cat the total stands; a common mood counts the level only.
    EXPECT_EQ(PuzzleFailedWindow::ComputeEventResult({{1, 1000, 0, ""}}, false, 10, true, 100, "").finalScore, 1010);
    // The total of 1010 times 1.7 is 1717. The same level in a good mood gave a factor of 2.0
    // above, so the mood is worth 0.3 at this level.
    EXPECT_EQ(PuzzleFailedWindow::ComputeEventResult({{1, 1000, 0, ""}}, true, 10, false, 100, "").finalScore, 1717);
}

TEST_F(PuzzleWindowsTest, TheScoreTargetWindowOfHardModeMarksTheStarsReachedSoFar) {
    Play(TwoMissions());
    // The play itself was started as an ordinary one; the category, the star targets and the score
    // are changed afterwards. All three must be in place before the button is pressed, as the
    // window fills itself from them when it opens.
    MtP()->PuzzleStartData->stage->category = static_cast<int>(PuzzleCategory::HardModePuzzle);
    auto stage = std::make_shared<HardStageList::Stage>();
    for (int score : {1000, 2500, 12000}) {
        auto star = std::make_shared<HardStageList::Star>();
        star->target_score = score;
        stage->score.push_back(star);
    }
    MtP()->HardMode_StageData = std::make_shared<HMStageData>(stage);
    // A score of 2600 is past 1000 and 2500 but short of 12000, which gives the marks true, true,
    // false below.
    PuzzleDataManager::Instance->PuzzleScore_Int = 2600;
    PuzzleMainWindow::Current()->OnClick_ScoreTarget();
    auto* w = WaitShown<PuzzleScoreTargetWindow>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->objsHardPuzzle->activeSelf());
    EXPECT_FALSE(w->objsCatPuzzle->activeSelf());
    std::vector<std::string> scores;
    std::vector<bool> marks;
    for (auto& t : w->valuesScore) scores.push_back(t->text);
    for (auto& m : w->objsClearIcon) marks.push_back(m->activeSelf());
    // The targets are shown with a comma between thousands, so 12000 appears as "12,000".
    EXPECT_EQ(scores, (std::vector<std::string>{"1,000", "2,500", "12,000"}));
    EXPECT_EQ(marks, (std::vector<bool>{true, true, false}));
    // No hero icon on local data.
    for (auto& icon : w->objsCharaIcon) EXPECT_FALSE(icon->activeSelf());
    SaveShot("score_target");
    w->CloseWindow();
    ASSERT_TRUE(WaitGone<PuzzleScoreTargetWindow>());
    EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
}

TEST_F(PuzzleWindowsTest, TheTutorialOverlayPagesThroughItsTextsAndClosesOnlyWhenItMay) {
    struct Case {
        const char* what;
        std::vector<std::string> pages;
        bool closeByClick;
        int taps;
        std::string shown;  // the text after the taps
        bool open, clickable;
    };
    // The texts hold a backslash followed by an n, two characters, which the window must turn into
    // a real line break. An empty page ends the sequence. A tap is accepted while a further page
    // follows or when the row allows closing by click: the last row is clickable with closeByClick
    // false because "二" is still to come, while the third row is stuck on "三" after two taps.
    const Case cases[] = {
        {"one page that no tap closes", {"ひとつ", "", ""}, false, 2, "ひとつ", true, false},
        {"one page closed by a tap", {"ひとつ", "", ""}, true, 1, "ひとつ", false, false},
        {"three pages, then stuck", {"一\\nまい", "二", "三"}, false, 2, "三", true, false},
        {"the first of two pages", {"一\\nまい", "二", ""}, false, 0, "一\nまい", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(TwoMissions());
        auto row = std::make_shared<TutorialTextMaster>();
        row->id = 901;
        row->textPage1 = c.pages[0];
        row->textPage2 = c.pages[1];
        row->textPage3 = c.pages[2];
        row->close_by_click = c.closeByClick;
        row->mask_screen_pos = {100, 200};
        row->mask_size = {300, 120};
        row->arrow_screen_pos = {-600, 0};
        row->bg_screen_pos = {0, -300};
        // The list is replaced by this single row, and the window finds it by the id 901 that is
        // passed to it below.
        DataManager::Instance()->SetDataList<TutorialTextMaster>({row});
        bool opened = false;
        UI()->Open<PuzzleTutorialWindow>(std::make_shared<ToTutorialWindowArg>(901, nullptr, [&] { opened = true; }));
        auto* w = WaitShown<PuzzleTutorialWindow>();
        ASSERT_TRUE(w);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(w->Arrow->gameObject()->activeSelf());  // x of -500 or less hides it
        // The four covers leave a hole for the mask, whose position is its top left corner: it
        // spans x from 100 to 400 and y from 200 down to 80. Each cover is placed 1000 beyond its
        // edge, hence 200 + 1000 = 1200 above, 80 - 1000 = -920 below, 400 + 1000 = 1400 to the
        // right and 100 - 1000 = -900 to the left.
        EXPECT_FLOAT_EQ(w->up->anchoredPosition().y, 1200);
        EXPECT_FLOAT_EQ(w->down->anchoredPosition().y, 200 - 120 - 1000);
        EXPECT_FLOAT_EQ(w->right->anchoredPosition().x, 1400);
        EXPECT_FLOAT_EQ(w->left->anchoredPosition().x, -900);
        if (c.taps == 0) SaveShot("tutorial");
        for (int i = 0; i < c.taps; ++i) w->OnClick();
        // One second lets a closing window disappear before its presence is checked.
        Frames(30);
        EXPECT_EQ(Window<PuzzleTutorialWindow>() != nullptr, c.open);
        // Text and click state are read only while the window is expected open; in the row that
        // closes, w may already be destroyed.
        if (c.open) {
            EXPECT_EQ(w->Text->text, c.shown);
            EXPECT_EQ(w->clickImage->raycastTarget, c.clickable);
        }
        StopEngine();
        StartEngine(1.0f / 30);
    }
}

TEST_F(PuzzleWindowsTest, AHardModePlayTakesItsMovesOffAndCountsItsScoreOnTheStarBar) {
    auto start = std::make_shared<PuzzleStart>();
    start->stage = std::make_shared<PuzzleStart::Stage>();
    start->stage->category = static_cast<int>(PuzzleCategory::HardModePuzzle);
    start->stage->stage_id = kStage;
    auto hand = std::make_shared<MapToPuzzleData>();
    hand->SetPuzzleStartData(start, nullptr, false, 0, SmallEventType::None, 0, 1);
    auto stage = std::make_shared<HardStageList::Stage>();
    stage->stage_id = kStage;
    stage->turn_minus = 4;
    for (int score : {30, 60, 120}) {
        auto star = std::make_shared<HardStageList::Star>();
        star->target_score = score;
        stage->score.push_back(star);
    }
    hand->HardMode_StageData = std::make_shared<HMStageData>(stage);
    // The hard mode data is handed over before Play, since the move count and the choice of score
    // view are settled as the play starts.
    DataManager::Instance()->MapToPuzzleData = hand;
    Play(TwoMissions(12));
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    // The stage's 12 moves less the turn_minus of 4.
    EXPECT_EQ(Moves(), 8);
    auto* hard = dynamic_cast<HardModeScoreView*>(main->scoreView.get());
    ASSERT_TRUE(hard);
    EXPECT_TRUE(hard->gameObject()->activeSelf());
    // The ordinary score view and the hard mode one exclude each other, so the former must be
    // hidden while the latter is shown.
    EXPECT_FALSE(main->transform()->Find("content/Top/ScoreView")->gameObject()->activeSelf());
    EXPECT_TRUE(main->btnScoreTarget->gameObject()->activeSelf());
    hard->SetScore(70);
    // Two seconds let the bar reach its value. It is scaled to the last target, 70 of 120 or about
    // 0.583, and 70 has passed the targets 30 and 60, which makes two stars.
    Frames(60);
    EXPECT_EQ(main->GetStarCount(), 2);
    EXPECT_NEAR(hard->slider->value(), 70.0f / 120.0f, 1e-4);
    SaveShot("hard_hud");
}

TEST_F(PuzzleWindowsTest, APublisherEventPlayShowsItsResultPageAndSubmitsTheScore) {
    // The last stage of the event, with a good-mood cat of level 10.
    auto start = std::make_shared<PuzzleStart>();
    start->stage = std::make_shared<PuzzleStart::Stage>();
    start->stage->category = static_cast<int>(PuzzleCategory::MainPuzzle);
    start->stage->stage_id = kStage;
    start->myIsOrvaneEvent = true;
    auto chara = std::make_shared<PuzzleStart::Chara>();
    chara->id = 1;
    chara->level = 10;
    chara->bonus_level = static_cast<int>(CatMoodKind::Good);
    start->chara = chara;
    auto hand = std::make_shared<MapToPuzzleData>();
    hand->SetPuzzleStartData(start, nullptr, false, 0, SmallEventType::None, 0, 1);
    DataManager::Instance()->MapToPuzzleData = hand;
    DataManager::Instance()->myOrvaneEventCount = 1;
    Play(TwoMissions(3));
    const std::vector<PuzzleFailedWindow::EventStageRecord> records{{1, 1000, 20, ""}, {2, 2000, 30, ""}};
    // The records are captured by copy, so the source does not depend on the local vector. Both
    // hooks are static members and therefore have to be set before Lose(), which opens the page
    // that reads and submits them.
    PuzzleFailedWindow::EventRecordsSource = [records] { return records; };
    // The expected result is computed with an empty prefix, because the real one holds values this
    // test does not fix. The submitted history is therefore compared by its beginning and its end.
    const auto expected =
        PuzzleFailedWindow::ComputeEventResult(records, true, 10, true, DataManager::Instance()->getNumStages(), "");
    int sent = -1;
    std::string history;
    PuzzleFailedWindow::SendScoreSink = [&](int score, const std::string& h) {
        sent = score;
        history = h;
    };
    // Whatever its outcome, an event play ends in the failed window's event page.
    auto* w = Lose();
    // The hooks are reset before the first assertion that can leave the test. The sink holds
    // references to sent and history, which would dangle for any later play if an early return
    // skipped this.
    PuzzleFailedWindow::EventRecordsSource = nullptr;
    PuzzleFailedWindow::SendScoreSink = nullptr;
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->myEventObj->activeSelf());
    EXPECT_FALSE(w->myNormalinfo->activeSelf());
    std::vector<std::string> rows;
    for (auto* row : w->myObj_StageScoreView->GetComponentsInChildren<StageScoreMenuItem>())
        rows.push_back(row->myLbl_FieldName->text + " " + row->myLbl_Score->text);
    ASSERT_EQ(expected.rows.size(), 2u);
    EXPECT_EQ(rows, (std::vector<std::string>{expected.rows[0].label + " 1000", expected.rows[1].label + " 2000"}));
    EXPECT_EQ(w->myFinalStageScoreItem->myLbl_Score->text, std::to_string(expected.finalScore));
    EXPECT_EQ(sent, expected.finalScore);
    EXPECT_TRUE(history.starts_with("Android:"));
    EXPECT_TRUE(history.ends_with(expected.history));
    SaveShot("failed_event");
    // Closing the event page leads straight to the island, unlike an ordinary lost play, where the
    // stage window comes first.
    w->OnClick_Close();
    ASSERT_TRUE(FramesUntil([] { return engine::SceneManager::GetActiveScene().name == "Map"; }, 400));
}

TEST_F(PuzzleWindowsTest, APublisherEventStartShowsTheStageLabelBeforeTheMissions) {
    auto start = std::make_shared<PuzzleStart>();
    start->stage = std::make_shared<PuzzleStart::Stage>();
    start->stage->category = static_cast<int>(PuzzleCategory::MainPuzzle);
    start->stage->stage_id = kStage;
    start->myIsOrvaneEvent = true;
    auto hand = std::make_shared<MapToPuzzleData>();
    hand->SetPuzzleStartData(start, nullptr, false, 0, SmallEventType::None, 0, 1);
    DataManager::Instance()->MapToPuzzleData = hand;
    DataManager::Instance()->myOrvaneEventCount = 2;
    Load(TwoMissions());
    ASSERT_TRUE(FramesUntil([] { return Window<PuzzleStartWindow>() != nullptr; }));
    PuzzleStartWindow* w = Window<PuzzleStartWindow>();
    ASSERT_TRUE(w->myStageinfo);
    EXPECT_TRUE(w->myStageinfo->gameObject()->activeSelf());
    EXPECT_EQ(w->myStageinfo->myLbl_StageInfo->text, "Stage: 1/2");
    // The missions must not exist yet while the stage label is up; the loop below measures how
    // long that lasts.
    EXPECT_FALSE(w->clearMissionView);
    int frames = 0;
    while (!w->clearMissionView && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 30.0, 2.0, 0.1);  // a second in, a second out
    // The count goes on from the first loop, so the total is the 2.0 s of the label plus the usual
    // 1.2 s of the missions, about 96 frames.
    while (Window<PuzzleStartWindow>() && !Window<PuzzleStartWindow>()->IsInCloseAni() && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 30.0, 3.2, 0.1);
}

TEST_F(PuzzleWindowsTest, AnUnattendedPlayGivesUpALostPlayByItself) {
    Play(TwoMissions(3));
    PuzzleFailedWindow* w = Lose();
    ASSERT_TRUE(w);
    // Autoplay is switched on only after the play is lost, so it acts on the failed window and has
    // no part in how the play went.
    engine::Settings::Set("puzzle.autoplay", true);
    Frames(30);
    EXPECT_TRUE(Window<PuzzleFailedWindow>());  // a look at it first
    // Then the stage window a player would see after giving up.
    ASSERT_TRUE(WaitShown<MapStageWindiow>(400));
    EXPECT_FALSE(Window<PuzzleFailedWindow>());
    EXPECT_TRUE(Logged("stage_fail_giveup_" + std::to_string(kStage)));
}
