// The common dialogs on their real templates: opened from a button with the popup
// animation and sound, the choice and callback rules, the reward icon row, the bare
// common window, and a picture of a dialog over the title scene.
#include "WindowFixture.h"

#include "engine/core/Time.h"
#include "engine/render/VideoSystem.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/CommonWindow.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextAndSomePictsWindow.h"

#include <cstdio>
#include <fstream>

using namespace engine;

namespace {

// Adds the loaded Title scene and one run frame to the base fixture, so each test starts with a
// live scene behind its dialogs.
class DialogTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        LoadScene("Title");
        Frames(1);
    }
    template <class T>
    static bool Shown(T* w) {
        // A null pointer counts as not shown, so a failed Open makes the wait run out instead of
        // crashing. An open window still in its animation is not shown either.
        return w && w->IsOpen() && !w->isInAni();
    }
    static bool Active(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    // Closes the dialog by one of its own ways and waits until it has gone.
    void CloseBy(TextWindow* w, const std::string& how) {
        // The opening animation has to be over before the dialog is closed. ASSERT_TRUE returns
        // from the enclosing function, which is why this helper must stay void; a failure here
        // ends the helper and not the test that called it.
        ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
        if (how == "ok") w->OnClick_OK();
        else if (how == "no") w->OnClick_Close();
        else {
            // Any word other than "ok" and "no" ends up here, so the table's "back" means the
            // Escape key. The frame after it lets the key be handled.
            Play("key Escape");
            Frames(1);
        }
        // The lookup is by type, so this wait ends when no TextWindow is left at all, not just
        // when w has gone.
        ASSERT_TRUE(FramesUntil([&] { return !manager->GetWindow<TextWindow>(); }));
    }
};

}  // namespace

TEST_F(DialogTest, ATapOnTheDialogsButtonClicksOnceAndTheDialogClosesWithItsOwnSound) {
    // The sound checks below read the "PlaySE()" log lines, so sound logging is switched on first.
    SoundManager::Instance()->IsLog = true;
    TextWindow* w = manager->Open<TextWindow>(
        std::make_shared<ToTextWindowPara>("お知らせ", "とじてね", TextWindowType::ButtonOK, NoParameterDel()));
    ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
    // Capture starts after the dialog is fully shown, which keeps the sounds of its opening out of
    // the counts below.
    LogCapture log;
    Play("tap 375 817");  // OK: the window's centre 667 + 150
    ASSERT_TRUE(FramesUntil([&] { return !manager->GetWindow<TextWindow>(); }));
    // An exact count, not Contains, so a tap that played the click twice would fail.
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 1) << log.Text();
    EXPECT_EQ(log.Count("PlaySE() : HidePopup"), 1);
}

TEST_F(DialogTest, AButtonOpensAYesNoDialogWithItsAnimationAndSound) {
    SoundManager::Instance()->IsLog = true;
    LogCapture log;
    auto* buttonGo = NewUI("Ask", manager->MiddleCanvas()->transform());
    Rect(buttonGo)->SetSizeDelta({300, 100});
    // Anchored y grows upwards while tap y grows downwards: -500 here puts the button's centre at
    // 667 + 500 = 1167 for the tap.
    Rect(buttonGo)->SetAnchoredPosition({0, -500});
    buttonGo->AddComponent<Image>();
    std::vector<bool> answers;
    TextWindow* opened = nullptr;
    buttonGo->AddComponent<Button>()->onClick.AddListener([&] {
        opened = manager->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
            "確認", "よろしいですか", TextWindowType::ButtonYesAndNo,
            BoolParameterDel([&](bool yes) { answers.push_back(yes); })));
    });
    Play("tap 375 1167");  // the button: canvas centre 667 + 500
    // The limit is kept small because the next checks need the dialog while it is still opening; a
    // long wait could run past the animation.
    ASSERT_TRUE(FramesUntil([&] { return opened != nullptr; }, 5));
    EXPECT_TRUE(opened->isInAni());
    // Player input is blocked for as long as the dialog animates, and the same flag is checked to
    // be off again once it is shown.
    EXPECT_TRUE(manager->IsForbidAllPlayerUIInput());
    EXPECT_TRUE(log.Contains("PlaySE() : ShowPopup"));
    EXPECT_TRUE(log.Contains("window opened: TextWindow"));
    EXPECT_EQ(opened->title->text, "確認");
    EXPECT_EQ(opened->text->text, "よろしいですか");
    EXPECT_FALSE(Active(opened->btnOK));
    EXPECT_TRUE(Active(opened->Buttons[0]) && Active(opened->Buttons[1]));
    // Part way through "PopupOpen": scaled up from 0.8 and not yet at full size.
    const float midScale = opened->Content()->localScale().x;
    // The start scale itself is allowed, as the animation may not have moved yet. Full size is
    // not, since that would mean it was already over.
    EXPECT_GE(midScale, 0.8f);
    EXPECT_LT(midScale, 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return Shown(opened); }));
    EXPECT_FLOAT_EQ(opened->Content()->localScale().x, 1.0f);
    EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());

    // A second copy is refused while this one allows none; allowed once it does.
    EXPECT_EQ(manager->Open<TextWindow>(), nullptr);
    // The flag is set on the window already open, and that is what lets the next Open through.
    opened->IsCanOpenMultiple = true;
    TextWindow* second = manager->Open<TextWindow>();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Shown(second); }));
    second->CloseWindow();
    // The list is counted here because GetWindow<TextWindow>() would go on finding the first
    // dialog. The second must be gone before the tap below, which is meant for the first.
    ASSERT_TRUE(FramesUntil([&] { return manager->NowOpenWindows().size() == 1; }));

    Play("tap 250 817");  // yes: the content centre + (-125, -150)
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    // Comparing the whole vector also proves that the answer came once.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_TRUE(log.Contains("PlaySE() : HidePopup"));
    EXPECT_TRUE(log.Contains("window closed: TextWindow"));
    // No frame runs between seeing the answer and this check, so the dialog must have left the
    // list by the frame in which its callback is seen.
    EXPECT_TRUE(manager->NowOpenWindows().empty());
}

// Each row opens a dialog, closes it in one way and compares the callbacks that ran, in order.
// Where both callbacks are set, OK runs just its own; a "no" with only an OK callback runs
// nothing.
TEST_F(DialogTest, ChoiceAndCallbackTable) {
    struct Case {
        // The rows fill these fields by position, so a field added or moved here means changing
        // every row. withBool has no effect when withCloseEnd is set.
        const char* name;
        TextWindowType type;
        bool withOK, withBool, withCloseEnd;
        const char* how;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"OK with both callbacks", TextWindowType::ButtonOK, true, true, false, "ok", {"ok"}},
        {"yes with the bool callback", TextWindowType::ButtonYesAndNo, false, true, false, "ok", {"bool true"}},
        {"no with the bool callback", TextWindowType::ButtonYesAndNo, false, true, false, "no", {"bool false"}},
        {"back key with the bool callback", TextWindowType::ButtonYesAndNo, false, true, false, "back", {"bool false"}},
        {"yes with only OK", TextWindowType::ButtonYesAndNo, true, false, false, "ok", {"ok"}},
        {"no with only OK", TextWindowType::ButtonYesAndNo, true, false, false, "no", {}},
        {"five arguments, yes", TextWindowType::ButtonYesAndNo, true, false, true, "ok", {"closed", "ok"}},
        {"five arguments, no", TextWindowType::ButtonYesAndNo, true, false, true, "no", {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        std::shared_ptr<ToTextWindowPara> para;
        NoParameterDel ok = c.withOK ? NoParameterDel([&] { got.push_back("ok"); }) : NoParameterDel();
        if (c.withCloseEnd) {
            // This form takes a close callback after the OK one. With "yes" both run, the close
            // callback first, giving "closed" then "ok"; with "no" only "closed" is recorded.
            para = std::make_shared<ToTextWindowPara>("t", "x", c.type, ok, NoParameterDel([&] { got.push_back("closed"); }));
        } else {
            para = std::make_shared<ToTextWindowPara>("t", "x", c.type, ok);
            if (c.withBool) para->OnBoolCloseAniEnd = [&](bool v) { got.push_back(v ? "bool true" : "bool false"); };
        }
        TextWindow* w = manager->Open<TextWindow>(para);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Active(w->btnOK), c.type == TextWindowType::ButtonOK);
        // Waiting for the dialog to go also clears the way for the next row, because a second
        // TextWindow is refused while one is open.
        CloseBy(w, c.how);
        // CloseBy has returned without further frames, so the callbacks must have run by the time
        // the dialog is no longer listed.
        EXPECT_EQ(got, c.expected);
    }
}

// For one to three rewards the shift is (3 - count) * 75: one gives 150, two give 75, three give
// 0. Four stay at 0 and turn on horizontal scrolling; an empty row does neither.
TEST_F(DialogTest, RewardRowShiftsAndScrollsByItsCount) {
    struct Case {
        int count;
        float shift;
        bool horizontal;
    };
    for (Case c : {Case{0, 0, false}, Case{1, 150, false}, Case{2, 75, false}, Case{3, 0, false}, Case{4, 0, true}}) {
        SCOPED_TRACE(c.count);
        std::vector<ObjData> objs;
        // The first reward has a count of 1 and the others 5, so one row covers both the hidden
        // label and the "×5" text.
        for (int i = 0; i < c.count; ++i) objs.emplace_back(ObjKind::KIND_CREDIT, 1, i == 0 ? 1 : 5);
        int oks = 0;
        auto* w = manager->Open<TextAndSomePictsWindow>(std::make_shared<ToTextAndSomePictsWindowPara>(
            "報酬", "受け取りました", objs, TextWindowType::ButtonOK, [&] {
                ++oks;
                // Reported while still listed.
                EXPECT_NE(manager->GetWindow<TextAndSomePictsWindow>(), nullptr);
            }));
        ASSERT_NE(w, nullptr);
        const float startX = 0;  // the template's anchored position
        // Read straight after Open with no frame in between, so the row has to be laid out during
        // Open itself.
        EXPECT_FLOAT_EQ(w->content->anchoredPosition().x, startX + c.shift);
        EXPECT_EQ(w->scroll->horizontal, c.horizontal);
        // Movement is clamped while the dialog opens and becomes elastic once it is shown, as
        // checked further down.
        EXPECT_EQ(w->scroll->movementType, ScrollRect::MovementType::Clamped);
        std::vector<Text*> values;
        for (Transform* icon : w->content->children()) {
            Transform* v = icon->Find("Value");
            ASSERT_NE(v, nullptr);
            values.push_back(v->gameObject()->GetComponent<Text>());
        }
        // Every child of content is taken as an icon, so a template left among them would break
        // this count.
        ASSERT_EQ(values.size(), static_cast<size_t>(c.count));
        if (c.count >= 1) {
            EXPECT_FALSE(values[0]->gameObject()->activeSelf());
        }
        if (c.count >= 2) {
            EXPECT_EQ(values[1]->text, "×5");
        }
        ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
        EXPECT_EQ(w->scroll->movementType, ScrollRect::MovementType::Elastic);
        w->OnClick_OK();
        ASSERT_TRUE(FramesUntil([&] { return !manager->GetWindow<TextAndSomePictsWindow>(); }));
        EXPECT_EQ(oks, 1);
    }
}

TEST_F(DialogTest, ARewardIconWithoutItsCountLabelStopsTheRow) {
    auto file = Resources::FindFile("UI/TextAndSomePictsWindow", {".prefab"});
    ASSERT_TRUE(file);
    std::ifstream in(*file);
    // The edit is made to the parsed copy, so the prefab file on disk stays as it was.
    Json j = Json::parse(in);
    // Drop the count label of the icon template.
    for (auto& c : j["children"])
        if (c["name"] == "content")
            for (auto& k : c["children"])
                if (k["name"] == "IconTemplate") k.erase("children");
    // The scene made in SetUp is removed before loading again with the edited template.
    Object::DestroyImmediate(sceneRoot);
    LoadWithTemplates({Prefab::FromJson(j, "UI/TextAndSomePictsWindow")});
    LogCapture log;
    auto* w = manager->Open<TextAndSomePictsWindow>(std::make_shared<ToTextAndSomePictsWindowPara>(
        "t", "c", std::vector<ObjData>{{ObjKind::KIND_CREDIT, 1, 5}, {ObjKind::KIND_HEART, 1, 2}}, TextWindowType::ButtonOK,
        nullptr));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(log.Contains("Miss Getting Value Gameobjct!"));
    // Two rewards were given, but the row stops at the first icon. The shift is not applied
    // either: a full row of two would sit at 75, not 0.
    EXPECT_EQ(w->content->childCount(), 1);
    EXPECT_FLOAT_EQ(w->content->anchoredPosition().x, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));  // the dialog itself still works
}

TEST_F(DialogTest, PictureDialogShowsTheRewardIconOrTheGivenPicture) {
    int oks = 0;
    auto coin = std::make_shared<ObjData>(ObjKind::KIND_CREDIT, 1, 100);
    auto* w = manager->Open<TextAndPictWindow>(std::make_shared<ToTextAndPictWindowPara>(
        "獲得", "コインを獲得しました", coin, TextWindowType::ButtonOK, [&] { ++oks; }));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Icon->sprite, nullptr);
    EXPECT_EQ(w->Icon->sprite->name, "UI_Icon01_coin");
    EXPECT_EQ(w->Contents->text, "コインを獲得しました");
    ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
    w->OnClick_OK();
    // The Open below must succeed right after this callback is seen, so by then the first dialog
    // may no longer block another.
    ASSERT_TRUE(FramesUntil([&] { return oks == 1; }));

    LogCapture log;
    // Parameters without a reward or picture are logged, yet the dialog still opens and closes.
    auto* bare = manager->Open<TextAndPictWindow>(std::make_shared<ToTextAndPictWindowPara>());
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.Contains("No Sprite Data!"));
    ASSERT_TRUE(FramesUntil([&] { return Shown(bare); }));
    bare->OnClick_Close();
    ASSERT_TRUE(FramesUntil([&] { return manager->NowOpenWindows().empty(); }));
}

TEST_F(DialogTest, CommonWindowShowsTheGroupOfItsType) {
    auto para = std::make_shared<CommonWPara>();
    para->CType = CommonWPara::Type::CONFIRM;
    para->Title = "確認";
    para->Message = "本文";
    auto* w = manager->Open<CommonWindow>(para);
    ASSERT_NE(w, nullptr);
    // The group is picked during Open, as no frame has run yet.
    EXPECT_FALSE(Active(w->m_Alert));
    EXPECT_TRUE(Active(w->m_Confirm));
    EXPECT_EQ(w->m_MessageLabel->text, "本文");
    ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
    w->OnNO();
    ASSERT_TRUE(FramesUntil([&] { return manager->NowOpenWindows().empty(); }));
}

TEST_F(DialogTest, PictureOfADialogOverTheTitleScene) {
    auto* w = manager->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
        "ゲームを終了する", "ゲームを終了しますか", TextWindowType::ButtonYesAndNo, NoParameterDel()));
    ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
    std::string png = std::string(LUMORA_GENERATED_DIR) + "/../text_window.png";
    // The capture is requested before the frame that it is to record; saving and pixel reads come
    // after that frame.
    VideoSystem::RequestCapture();
    Frames(1);
    ASSERT_TRUE(VideoSystem::SaveScreenshot(png));
    // An optional extra copy, written when the variable is set; its result does not affect the
    // test.
    if (const char* copy = std::getenv("LUMORA_TEXT_WINDOW_PNG")) VideoSystem::SaveScreenshot(copy);

    auto near = [](Color a, Color b) {
        // All three channels must be within 0.08, so a clear difference in one is enough to tell
        // two colours apart.
        return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
    };
    // The frame's cream centre in the middle of the dialog, the dimmed sky above it.
    Color centre = VideoSystem::ReadPixel(375, 600);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_GT(centre.g, 0.85f);
    Color sky = VideoSystem::ReadPixel(375, 60);
    EXPECT_LT(sky.r, 0.5f);  // dimmed
    // Blue stays above red, so the sky is darkened but still recognisable as sky.
    EXPECT_GT(sky.b, sky.r);
    // The loading icon draws over the dialog.
    manager->ShowLoadingIcon(true, "");
    // A new request is needed for the icon to be in the picture. The centre colour was copied out
    // before this, so it still holds the dialog without the icon.
    VideoSystem::RequestCapture();
    Frames(1);
    Color overIcon = VideoSystem::ReadPixel(375, 667 + 100);  // the dark back below the dots
    EXPECT_FALSE(near(overIcon, centre));
    EXPECT_LT(overIcon.r, 0.6f);
}
