// The window manager driven headless: opening and the copies rule, the back key, the
// window's call order, fades, the loading icon and the input blocker, scene layout.
#include "WindowFixture.h"

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/scenes/LoadingUIManager.h"
#include "game/framework/scenes/TitleUIManager.h"
#include "game/framework/ui/UIWindowList.h"
#include "game/meta/MapUIManager.h"
#include "game/puzzle_view/PuzzleUIManager.h"

using namespace engine;

namespace {

// Each test starts in the StageTest scene with one recorder template that the back key may close.
// Tests that need other template settings destroy sceneRoot and load again, which also gives them
// a new manager with no open windows.
class WindowManagerTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Set before any window opens: Awake copies this pointer, and a window that has not woken
        // yet writes through it directly.
        RecorderWindow::nextLog = &calls;
        LoadWithTemplates({RecorderTemplate("RecorderWindow", {{"IsCanCloseByBackButton", true}})});
        Frames(1);
    }
    // Null when the manager refuses to open, since the cast passes null through. The copies test
    // relies on this.
    RecorderWindow* Open(std::shared_ptr<WindowParameter> p = nullptr, bool multiple = false) {
        return dynamic_cast<RecorderWindow*>(OpenWith(std::move(p), multiple));
    }
    WindowBase* OpenWith(std::shared_ptr<WindowParameter> p, bool multiple) {
        // Open<T> by class, as callers do.
        return manager->Open<RecorderWindow>(std::move(p), multiple);
    }
    // Null counts as not opened, so waiting on a refused window runs out of frames instead of
    // crashing.
    static bool Opened(RecorderWindow* w) { return w && !w->isInAni(); }
    void TearDown() override {
        // Windows that already copied the pointer can still write during the base teardown,
        // because calls lives until the fixture itself is destroyed.
        RecorderWindow::nextLog = nullptr;
        WindowFixture::TearDown();
    }
    // Windows hold this vector's address. Tests may clear it between steps, but it must not be
    // replaced or die before the windows do.
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(WindowManagerTest, SceneTemplatesGiveEachSceneItsManagerAndLayout) {
    struct Case {
        const char* scene;
        // A function and not a pointer, because the table is built before the scenes load and
        // Instance() has to be read afterwards.
        std::function<BaseUIManager*()> own;
    };
    std::vector<Case> cases = {
        {"Title", [] { return static_cast<BaseUIManager*>(TitleUIManager::Instance()); }},
        {"Loading", [] { return static_cast<BaseUIManager*>(LoadingUIManager::Instance()); }},
        {"Map", [] { return static_cast<BaseUIManager*>(MapUIManager::Instance()); }},
        {"Puzzle", [] { return static_cast<BaseUIManager*>(PuzzleUIManager::Instance()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The first pass removes the scene from SetUp, later passes the one from the case before,
        // so the Instance() checks can't be met by an earlier manager.
        Object::DestroyImmediate(sceneRoot);
        BaseUIManager* m = LoadScene(c.scene);
        // ASSERT ends the whole test here, as the lines below dereference m. The plain EXPECT
        // checks let the remaining cases run.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(c.own(), m);
        EXPECT_EQ(BaseUIManager::Instance(), m);
        ASSERT_NE(m->BackCanvas(), nullptr);
        ASSERT_NE(m->MiddleCanvas(), nullptr);
        ASSERT_NE(m->FrontCanvas(), nullptr);
        EXPECT_LT(m->BackCanvas()->sortingOrder, m->MiddleCanvas()->sortingOrder);
        EXPECT_LT(m->MiddleCanvas()->sortingOrder, m->FrontCanvas()->sortingOrder);
        ASSERT_NE(m->fadeImage.get(), nullptr);
        ASSERT_NE(m->LoadingIcon(), nullptr);
        ASSERT_NE(m->ForbidAllUIInputImage(), nullptr);
        EXPECT_FALSE(m->IsBack());
        EXPECT_FALSE(m->isLoadingIconShown());
        EXPECT_FALSE(m->IsForbidAllPlayerUIInput());
        EXPECT_EQ(m->TITLE_COIN_SHORT, "コインが足りない");
        // A second Init from the scene's driver changes nothing.
        m->Init();
        EXPECT_EQ(c.own(), m);
    }
}

// Permission comes from the window already open, not from the newcomer. A first window opened with
// multiple = true lets in a second opened with false, giving two open windows. The other way round
// the second Open returns null and one window stays listed.
TEST_F(WindowManagerTest, OpenRefusesASecondCopyUnlessTheOpenOnesAllowIt) {
    struct Case {
        const char* name;
        bool templateAllows;
        bool firstFlag;
        bool secondFlag;
        bool secondOpens;
    };
    const Case cases[] = {
        {"no copies", false, false, false, false},
        {"first opened allowing copies", false, true, false, true},
        {"second asks, first refuses", false, false, true, false},
        {"template allows copies", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new scene, the windows left by the previous case would decide whether this one
        // may open.
        Object::DestroyImmediate(sceneRoot);
        LoadWithTemplates({RecorderTemplate("RecorderWindow", {{"IsCanOpenMultiple", c.templateAllows}})});
        RecorderWindow* first = Open(nullptr, c.firstFlag);
        ASSERT_NE(first, nullptr);
        RecorderWindow* second = Open(nullptr, c.secondFlag);
        EXPECT_EQ(second != nullptr, c.secondOpens);
        EXPECT_EQ(manager->NowOpenWindows().size(), c.secondOpens ? 2u : 1u);
    }
    // With two copies the oldest is found and closed first.
    Object::DestroyImmediate(sceneRoot);
    LoadWithTemplates({RecorderTemplate("RecorderWindow", {})});
    // Only the older window needs the flag; the newer one gets in on its permission.
    RecorderWindow* older = Open(nullptr, true);
    RecorderWindow* newer = Open(nullptr, false);
    ASSERT_TRUE(older && newer);
    EXPECT_EQ(manager->GetWindow<RecorderWindow>(), older);
    // A close is ignored while the opening animation runs, so both windows must have finished
    // before Close can act.
    ASSERT_TRUE(FramesUntil([&] { return Opened(older) && Opened(newer); }));
    manager->Close<RecorderWindow>();
    EXPECT_TRUE(older->IsInCloseAni());
    EXPECT_FALSE(newer->IsInCloseAni());
    // A missing template opens nothing and says why.
    LogCapture log;
    EXPECT_EQ(manager->Open("NoSuchWindow"), nullptr);
    EXPECT_TRUE(log.Contains("UIManager -> Open(...) error : not exist window prefab name is 'NoSuchWindow' ..."));
}

TEST_F(WindowManagerTest, BackKeyActsOnTheNewestWindowByItsSetting) {
    auto escape = [&] {
        Play("key Escape");
        Frames(2);
    };
    // Nothing open: nothing happens.
    escape();

    RecorderWindow* older = Open(nullptr, true);
    RecorderWindow* newer = Open();
    // The same wait as for any close: a back key pressed during the opening animation would leave
    // the window open.
    ASSERT_TRUE(FramesUntil([&] { return Opened(older) && Opened(newer); }));
    calls.clear();
    escape();
    EXPECT_TRUE(newer->IsInCloseAni());
    EXPECT_FALSE(older->IsInCloseAni());
    // A closing window stays listed until its animation ends. The second key press has to wait for
    // that, so that the older window is the newest one left.
    ASSERT_TRUE(FramesUntil([&] { return manager->NowOpenWindows().size() == 1; }));
    EXPECT_EQ(manager->NowOpenWindows().back(), older);
    escape();
    EXPECT_TRUE(older->IsInCloseAni());
    ASSERT_TRUE(FramesUntil([&] { return manager->NowOpenWindows().empty(); }));

    // None: only the hook; not closable: the other hook; during the open animation the
    // close is ignored but the hook still runs.
    RecorderWindow* none = Open();
    ASSERT_TRUE(FramesUntil([&] { return Opened(none); }));
    // Changed on the live window, so the setting is read when the key is pressed and not fixed at
    // opening.
    none->actionByBackButton = ActionByBackButton::None;
    calls.clear();
    escape();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnClickBackButton"}));
    EXPECT_TRUE(none->IsOpen());
    // This flag is checked ahead of actionByBackButton: once it is false, only the "can't use"
    // hook runs and OnClickBackButton does not.
    none->IsCanCloseByBackButton = false;
    calls.clear();
    escape();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnClickBackButtonCantUse"}));
    // IsCanCloseByBackButton limits the back key alone; closing from code still works.
    none->CloseWindow();
    ASSERT_TRUE(FramesUntil([&] { return manager->NowOpenWindows().empty(); }));

    RecorderWindow* opening = Open();
    // Drops the OnOpenBeforeAni noted inside Open, so the list below holds only what the key
    // caused. The exact match also proves that OnCloseBeforeAni did not run.
    calls.clear();
    Play("key Escape");
    Frames(1);
    EXPECT_TRUE(opening->isInAni());
    EXPECT_FALSE(opening->IsInCloseAni());
    EXPECT_EQ(calls, (std::vector<std::string>{"OnClickBackButton"}));
}

TEST_F(WindowManagerTest, CallOrderWithAndWithoutAnimation) {
    std::vector<std::string>* log = &calls;
    // The constructor's callback fills the OnCloseAniEnd slot; OnClose is set separately on the
    // next line.
    auto para = std::make_shared<WindowParameter>([log] { log->push_back("param.OnCloseAniEnd"); });
    para->OnClose = [log] { log->push_back("param.OnClose"); };
    RecorderWindow* w = Open(para);
    ASSERT_NE(w, nullptr);
    // Open returns with only the first hook run. OnOpen waits for the animation, which grows the
    // content from scale 0 to 1 while player input is blocked.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnOpenBeforeAni"}));
    EXPECT_TRUE(w->isInAni());
    EXPECT_TRUE(manager->IsForbidAllPlayerUIInput());
    EXPECT_EQ(w->Content()->localScale().x, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return Opened(w); }));
    EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());
    EXPECT_FLOAT_EQ(w->Content()->localScale().x, 1.0f);
    EXPECT_EQ(calls.back(), "OnOpen");

    calls.clear();
    w->CloseWindow();
    w->CloseWindow();  // a second close during the animation does nothing
    // The two OnClose calls run at different times: the parameter's at the start of the close, the
    // window's own only after the animation. Code that needs the window gone belongs in the
    // parameter's OnCloseAniEnd.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnCloseBeforeAni", "param.OnClose"}));
    EXPECT_TRUE(manager->IsForbidAllPlayerUIInput());
    // A Ref turns false once its object is destroyed, which makes the check after the close
    // possible; w would dangle by then.
    Ref<GameObject> go(w->gameObject());
    // Starts true so that the check fails if the callback never runs.
    bool listedInCallback = true;
    // Swapped in after the close has begun. It still takes effect because the window reads the
    // shared parameter when the animation ends and keeps no earlier copy of the callback.
    para->OnCloseAniEnd = [&] {
        calls.push_back("param.OnCloseAniEnd");
        listedInCallback = manager->GetWindow<RecorderWindow>() != nullptr;
    };
    ASSERT_TRUE(FramesUntil([&] { return !manager->GetWindow<RecorderWindow>(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"OnCloseBeforeAni", "param.OnClose", "OnCloseAniEnd", "OnClose",
                                               "param.OnCloseAniEnd"}));
    EXPECT_FALSE(listedInCallback);
    EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());
    // The object is hidden first and destroyed later, so it can still be read here. A frame lasts
    // 0.1 s, longer than the 0.01 s delay, so one step is enough to destroy it.
    EXPECT_FALSE(go->activeSelf());
    Frames(1);  // destroyed 0.01 s after it went away
    EXPECT_FALSE(go);

    // Without animation: OnOpen at once, before the object is made active; no input block.
    Object::DestroyImmediate(sceneRoot);
    // The last argument makes the template's root inactive. Its window has not woken when the
    // first hooks run, and activeAtOnOpen can show that OnOpen comes before activation.
    LoadWithTemplates({RecorderTemplate("RecorderWindow", {}, false)});
    calls.clear();
    auto still = std::make_shared<WindowParameter>(false);
    still->OnClose = [log] { log->push_back("param.OnClose"); };
    still->OnCloseAniEnd = [log] { log->push_back("param.OnCloseAniEnd"); };
    RecorderWindow* s = Open(still);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnOpenBeforeAni", "OnOpen"}));
    EXPECT_FALSE(s->activeAtOnOpen);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_FALSE(s->isInAni());
    EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());
    // No frame is stepped from here on: the whole close runs inside this call, in the same order
    // as the animated one. That is also why s can still be read at the end, before the delayed
    // destruction.
    s->CloseWindow();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnOpenBeforeAni", "OnOpen", "OnCloseBeforeAni", "param.OnClose",
                                               "OnCloseAniEnd", "OnClose", "param.OnCloseAniEnd"}));
    EXPECT_TRUE(manager->NowOpenWindows().empty());
    EXPECT_FALSE(s->IsOpen());
}

TEST_F(WindowManagerTest, AWindowWaitingForDataIsListedButHiddenAndClosesWithoutBlockingInput) {
    Object::DestroyImmediate(sceneRoot);
    LoadWithTemplates({RecorderTemplate("RecorderWindow", {{"waitForData", true}, {"IsCanOpenMultiple", true}})});
    RecorderWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsWaitingData());
    EXPECT_EQ(manager->GetWindow<RecorderWindow>(), w);
    EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());
    // Time passes to show that nothing starts by itself: the content stays at scale 0, the
    // animator stays off and OnOpen is not called.
    Frames(5);
    EXPECT_EQ(w->Content()->localScale().x, 0.0f);
    EXPECT_FALSE(w->WindowAnimator()->enabled());
    EXPECT_EQ(calls, (std::vector<std::string>{"OnOpenBeforeAni"}));

    // Closed before its data came: it goes at once and leaves input free.
    w->CloseWindow();
    EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());
    EXPECT_TRUE(manager->NowOpenWindows().empty());
    EXPECT_EQ(calls.back(), "OnClose");
    // Steps on to catch a block that would be switched on late by the window that has just gone.
    Frames(2);
    EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());

    // Data arriving shows it with its animation; a second arrival does nothing.
    RecorderWindow* v = Open();
    calls.clear();
    // Starts the animation that Open held back. OnOpenBeforeAni already ran in Open and was
    // cleared from the list, so OnOpen is the only call left to come.
    v->OnReceiveDataFromServer();
    EXPECT_TRUE(v->isInAni());
    EXPECT_TRUE(manager->IsForbidAllPlayerUIInput());
    ASSERT_TRUE(FramesUntil([&] { return Opened(v); }));
    EXPECT_FLOAT_EQ(v->Content()->localScale().x, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnOpen"}));
    v->OnReceiveDataFromServer();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnOpen"}));
}

TEST_F(WindowManagerTest, FadesRunOnTheTimerAndANewFadeCancelsTheOldCallback) {
    manager->fadeTime = 1.0f;  // 10 frames of 0.1 s
    Image* fade = manager->fadeImage.get();
    int firstOver = 0, secondOver = 0;
    // FadeIn brings the black image in, from alpha 0 to 1, and FadeOut takes it away. IsBack is
    // already true at alpha 0, so it tells that the image is showing, not that the screen is fully
    // black.
    manager->FadeIn([&] { ++firstOver; });
    EXPECT_TRUE(manager->IsInFade());
    EXPECT_TRUE(manager->IsBack());
    EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
    EXPECT_TRUE(fade->raycastTarget) << "a fade to black holds the taps";
    Frames(5);
    const float halfway = fade->color.a;
    // Five of ten frames put the alpha near 0.5; the wide range leaves room for the step on which
    // the fade starts.
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);

    // Restarts from transparent; the first fade's onOver never runs.
    manager->FadeIn([&] { ++secondOver; });
    EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
    // 20 frames are twice the length of the fade, so running out means the callback was lost and
    // not just late.
    ASSERT_TRUE(FramesUntil([&] { return secondOver == 1; }, 20));
    EXPECT_EQ(firstOver, 0);
    EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
    EXPECT_FALSE(manager->IsInFade());
    // Another full fade length, enough for the cancelled fade's callback to show up if it were
    // still pending.
    Frames(10);
    EXPECT_TRUE(manager->IsBack());  // black until told otherwise
    EXPECT_EQ(firstOver, 0);

    int outOver = 0;
    bool shownInCallback = false;
    manager->FadeOut([&] {
        ++outOver;
        shownInCallback = manager->IsBack();
    });
    EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
    // The scene coming back is ready: its taps are not held by the image.
    EXPECT_FALSE(fade->raycastTarget);
    ASSERT_TRUE(FramesUntil([&] { return outOver == 1; }, 20));
    EXPECT_TRUE(shownInCallback);  // onOver runs before the image is hidden
    EXPECT_FALSE(manager->IsBack());
    EXPECT_FALSE(manager->IsInFade());

    // A fade started from onOver owns the image and the flag from then on.
    bool chained = false;
    manager->FadeIn([&] {
        chained = true;
        manager->FadeOut(nullptr);
    });
    ASSERT_TRUE(FramesUntil([&] { return chained; }, 20));
    // The wait stops on the frame where the callback ran. The finishing FadeIn must therefore not
    // clear the flag or hide the image after calling onOver, or it would undo the FadeOut just
    // started. That FadeOut also shows that a null callback is accepted.
    EXPECT_TRUE(manager->IsInFade());
    EXPECT_TRUE(manager->IsBack());
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsInFade(); }, 20));
    EXPECT_FALSE(manager->IsBack());
    manager->Black();
    EXPECT_TRUE(fade->raycastTarget) << "a black screen hides what a tap would hit";

    // Without a fade image the callback runs at once.
    manager->fadeImage.Reset();
    int now = 0;
    manager->FadeIn([&] { ++now; });
    manager->FadeOut([&] { ++now; });
    EXPECT_EQ(now, 2);
}

TEST_F(WindowManagerTest, LoadingIconAndInputBlockerDrawAboveFrontWindowsAndBlockTaps) {
    Object::DestroyImmediate(sceneRoot);
    LoadWithTemplates({RecorderTemplate("RecorderWindow", {{"ParentCanvas", 2}, {"IsCanOpenMultiple", true}})});
    // Shown before the windows open, so the order below must hold against windows that are added
    // later.
    manager->ShowLoadingIcon(true, "通信中");
    RecorderWindow* a = Open();
    RecorderWindow* b = Open();
    ASSERT_TRUE(FramesUntil([&] { return Opened(a) && Opened(b); }));
    EXPECT_TRUE(manager->isLoadingIconShown());
    auto* label = manager->LoadingIcon()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "通信中");

    // Builds a matcher for the draw index helpers: an item counts when its object is root or lies
    // anywhere below it.
    auto under = [](GameObject* root) {
        return [root](GameObject* go) { return go->transform()->IsChildOf(root->transform()) || go == root; };
    };
    Transform* front = manager->FrontCanvas()->transform();
    // Last item of the lower object against first item of the upper one: if b's last comes before
    // the icon's first, all of b is drawn beneath the icon.
    int lastWindowA = LastDrawIndex(under(a->gameObject()));
    int lastWindowB = LastDrawIndex(under(b->gameObject()));
    int fadeAt = DrawIndex(under(manager->fadeImage->gameObject()));
    int loadingAt = DrawIndex(under(manager->LoadingIcon()));
    int blockerAt = DrawIndex(under(manager->ForbidAllUIInputImage()->gameObject()));
    // With this at 0 or more and each later index greater than the one before, none of them can be
    // -1, so the windows, icon and blocker are all drawn.
    ASSERT_GE(lastWindowA, 0);
    EXPECT_LT(lastWindowA, lastWindowB);  // the newer window over the older
    EXPECT_LT(lastWindowB, loadingAt);
    EXPECT_LT(loadingAt, blockerAt);
    EXPECT_EQ(front->GetChild(front->childCount() - 1), manager->ForbidAllUIInputImage()->transform());
    EXPECT_EQ(front->GetChild(front->childCount() - 2), manager->LoadingIcon()->transform());
    // The fade image is hidden and has no draw index, so its place is checked by sibling order:
    // fade, icon, blocker as the last three children.
    EXPECT_EQ(front->GetChild(front->childCount() - 3), manager->fadeImage->transform());
    (void)fadeAt;  // hidden: not drawn

    // The blocker swallows a tap meant for a button in the middle of the window.
    auto* go = NewUI("Tap", b->Content());
    // Centred in the content, so the tap at 375, 667 hits it: that is the middle of a 750 x 1334
    // screen.
    Rect(go)->SetSizeDelta({200, 100});
    go->AddComponent<engine::Image>();
    int taps = 0;
    go->AddComponent<engine::Button>()->onClick.AddListener([&] { ++taps; });
    manager->ForbidAllPlayerUIInput(true);
    Play("tap 375 667");
    Frames(3);
    EXPECT_EQ(taps, 0);
    // The same tap now counts, so the blocker and not the position stopped the first one. The
    // loading icon is still shown here and lets the tap through.
    manager->ForbidAllPlayerUIInput(false);
    Play("tap 375 667");
    Frames(3);
    EXPECT_EQ(taps, 1);

    manager->ShowLoadingIcon(false, "");
    EXPECT_FALSE(manager->isLoadingIconShown());
}

TEST_F(WindowManagerTest, TallScreensFollowTheWidthAndKeepWindowsOutOfTheSafeAreaBands) {
    struct Case {
        int w, h;
        bool matchWidth;
    };
    // Width is followed only on the narrow screen: 1125 / 2436 is about 0.46, against 0.56 for 750
    // / 1334 and 0.84 for 1125 / 1334.
    for (Case c : {Case{750, 1334, false}, Case{1125, 1334, false}, Case{1125, 2436, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Must come before LoadScene, because the manager sets itself up while the scene loads.
        Screen::SetSize(c.w, c.h);
        Object::DestroyImmediate(sceneRoot);
        BaseUIManager* m = LoadScene("StageTest");
        EXPECT_EQ(m->IsMacthWidth(), c.matchWidth);
        float match = m->MiddleCanvas()->gameObject()->GetComponent<CanvasScaler>()->matchWidthOrHeight;
        // CanvasScaler's match value is 0 to follow the width and 1 to follow the height.
        EXPECT_FLOAT_EQ(match, c.matchWidth ? 0.0f : 1.0f);
        auto* rtGo = NewUI("Window", m->MiddleCanvas()->transform());
        auto* rt = Rect(rtGo);
        rt->SetAnchors({0, 0}, {1, 1});
        m->SetupByDevice(rt);
        if (c.matchWidth) {
            // On a height of 2436 these anchors leave 102 pixels free at the bottom (102 / 2436 =
            // 0.04187) and 132 at the top (1 - 132 / 2436 = 0.94581).
            EXPECT_NEAR(rt->anchorMin().y, 0.04187192f, 1e-6);
            EXPECT_NEAR(rt->anchorMax().y, 0.9458128f, 1e-6);
        } else {
            EXPECT_FLOAT_EQ(rt->anchorMin().y, 0.0f);
        }
    }
    // The screen size is static and would otherwise carry over into later tests.
    Screen::SetSize(750, 1334);
}

TEST_F(WindowManagerTest, ClearAllAndWindowCacheResets) {
    RecorderWindow* w = Open();
    ASSERT_NE(w, nullptr);
    Ref<GameObject> go(w->gameObject());
    EXPECT_EQ(manager->WindowCache().count("RecorderWindow"), 1u);
    // Empties the open list, the cache and the templates, so this manager can't open the recorder
    // window again until templates are added.
    manager->ClearAll();
    Frames(1);
    EXPECT_FALSE(go);
    EXPECT_TRUE(manager->NowOpenWindows().empty());
    EXPECT_TRUE(manager->WindowCache().empty());
    EXPECT_TRUE(manager->windowTemplates.empty());

    // The island and puzzle managers start from the built-in resources; their static
    // instances go with their scenes.
    Object::DestroyImmediate(sceneRoot);
    auto* map = dynamic_cast<MapUIManager*>(LoadScene("Map"));
    ASSERT_NE(map, nullptr);
    // Puts an entry in the cache, so that the check after PrepareWindowCache has something to see
    // removed.
    map->Open<TextWindow>();
    EXPECT_EQ(map->WindowCache().count("TextWindow"), 1u);
    // The results are checked without stepping a frame, so the coroutine has to finish its work
    // inside StartCoroutine.
    map->StartCoroutine(map->PrepareWindowCache());
    EXPECT_TRUE(map->WindowCache().empty());
    EXPECT_EQ(map->windowTemplates.size(), UIWindowList::MapUIWindowNames().size());
    Object::DestroyImmediate(sceneRoot);
    EXPECT_EQ(MapUIManager::Instance(), nullptr);

    auto* puzzle = dynamic_cast<PuzzleUIManager*>(LoadScene("Puzzle"));
    ASSERT_NE(puzzle, nullptr);
    puzzle->StartCoroutine(puzzle->PrepareWindowCache());
    EXPECT_EQ(puzzle->windowTemplates.size(), UIWindowList::PuzzleUIWindowNames().size());
    // Here ClearAll alone gives up the static instance; the map manager's was checked after its
    // scene was destroyed.
    puzzle->ClearAll();
    EXPECT_EQ(PuzzleUIManager::Instance(), nullptr);
    // Fixed totals catch a name dropped from or added to a list, which the size comparisons above
    // would miss because both sides change together. Update them along with the lists.
    EXPECT_EQ(UIWindowList::LocalUIWindowNames().size(), 16u);
    EXPECT_EQ(UIWindowList::MapUIWindowNames().size(), 66u);
    EXPECT_EQ(UIWindowList::PuzzleUIWindowNames().size(), 27u);
}

TEST_F(WindowManagerTest, EveryOpenAndCloseIsLogged) {
    LogCapture log;
    RecorderWindow* w = Open();
    ASSERT_TRUE(FramesUntil([&] { return Opened(w); }));
    w->CloseWindow();
    // Stops at the first frame where the window is no longer open, while its delayed destruction
    // is still to come, so w stays readable in the condition.
    ASSERT_TRUE(FramesUntil([&] { return !w->IsOpen(); }));
    EXPECT_TRUE(log.Contains("window opened: RecorderWindow"));
    EXPECT_TRUE(log.Contains("window closed: RecorderWindow"));
}
