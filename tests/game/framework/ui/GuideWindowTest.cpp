/*
 * Drives two kinds of guide windows through a real window manager in a headless engine and checks
 * what the player would see and be able to tap. The fixture builds the scene, and taps and keys
 * are written as script text stamped with the current frame, which an input-phase system feeds to
 * the engine while Frames() steps it. Opening a guide wraps a master row and two counting
 * callbacks in a parameter, so the tests can tell when opening and closing are reported. Because
 * windows animate, checks depend on how many frames have run, and a guide's raw pointer must not
 * be used once its close animation has ended. The last test compares pixels captured before and
 * after a guide opens.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Sprite.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/UI.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/ImgGuideWindow.h"
#include "game/framework/ui/MaskGuideWindow.h"
#include "game/framework/ui/ToGuideWindowPara.h"
#include "support/HeadlessTest.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A scene with a window manager (three canvases, the input blocker and the loading icon)
// and, under the guides, a "window" with two buttons: Start in the middle of the screen
// and Shop near the top.
class GuideWindowTest : public HeadlessTest {
protected:
    // The base set-up comes first because the rest works on engine objects. The manager is added
    // after its canvases, the blocker and the loading object are in place, and one frame runs
    // before a test opens anything.
    void SetUp() override {
        HeadlessTest::SetUp();
        input_ = Engine::AddSystem(FramePhase::Input,
                                   [this] { script_.Apply(Time::frameCount(), Time::unscaledDeltaTime()); }, -100);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* root = GameObject::Create("UIManager");
        // The sorting orders stack the canvases: background at 0, the buttons at 10, the blocker
        // and loading icon at 20.
        Transform* back = MakeCanvas("BackCanvas", root->transform(), 0);
        Transform* middle = MakeCanvas("MiddleCanvas", root->transform(), 10);
        Transform* front = MakeCanvas("FrontCanvas", root->transform(), 20);
        auto* blocker = MakeImage("ForbidAllUIInput", front, {0, 0}, {0, 0}, Color(0, 0, 0, 0));
        Stretch(blocker->gameObject());
        // The blocker covers the whole front canvas. As a raycast target it would take taps meant
        // for the buttons below even though it is fully transparent, so it starts switched off.
        blocker->raycastTarget = false;
        NewUI("Loading", front)->SetActive(false);

        auto* bg = MakeImage("Background", back, {0, 0}, {0, 0}, Color::white());
        bg->sprite = Sprite::Load("Images/BG/Puzzle_BG_1");
        Stretch(bg->gameObject());
        start = MakeButton("Start", "スタート", middle, {0, 0}, {260, 110}, "UI/Common/ButtonLarge_Orange", &startClicks);
        MakeButton("Shop", "ショップ", middle, {0, 450}, {200, 90}, "UI/Common/ButtonSmall_Pink", &shopClicks);
        manager = root->AddComponent<BaseUIManager>();
        Frames(1);
    }
    // The input callback captures this fixture and reads script_, so it is unregistered before the
    // engine stops and the fixture goes away.
    void TearDown() override {
        Engine::RemoveSystem(input_);
        StopEngine();
    }

    // The plain transform is swapped for a RectTransform before parenting, so that the parent
    // receives the final transform. Passing false keeps the local values instead of preserving the
    // world position. A null parent leaves the object at the root.
    static GameObject* NewUI(const std::string& name, Transform* parent) {
        auto* go = GameObject::Create(name);
        go->ReplaceTransform<RectTransform>();
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    static RectTransform* Rect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }
    // With anchors at opposite corners of the parent, the size delta is added to the parent's
    // size, so zero makes the object fill it exactly.
    static void Stretch(GameObject* go) {
        Rect(go)->SetAnchors({0, 0}, {1, 1});
        Rect(go)->SetSizeDelta({0, 0});
    }
    static Transform* MakeCanvas(const std::string& name, Transform* parent, int order) {
        auto* go = NewUI(name, parent);
        go->AddComponent<Canvas>()->sortingOrder = order;
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        return go->transform();
    }
    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color color) {
        auto* go = NewUI(name, parent);
        Rect(go)->SetSizeDelta(size);
        Rect(go)->SetAnchoredPosition(at);
        auto* img = go->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // Returns a button whose clicks are counted through a raw pointer, so the counter must outlive
    // the button; the callers pass fixture members. The label is no raycast target, which leaves
    // the button's own image to receive the tap.
    static Button* MakeButton(const std::string& name, const std::string& label, Transform* parent, Vector2 at,
                              Vector2 size, const std::string& sprite, int* clicks) {
        Image* img = MakeImage(name, parent, at, size, Color::white());
        img->sprite = Sprite::Load(sprite);
        img->type = Image::Type::Sliced;
        auto* text = NewUI("Text", img->transform());
        Stretch(text);
        auto* t = text->AddComponent<Text>();
        t->text = label;
        t->fontSize = 34;
        t->fontStyle = FontStyle::Bold;
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // The command is stamped with the current frame number, so it is due at once rather than at a
    // fixed point of the test. A script that fails to parse is a fatal failure, but it returns
    // from this helper alone and the calling test goes on.
    void Play(const std::string& command) {
        std::string error;
        ASSERT_TRUE(script_.LoadText("frame " + std::to_string(Time::frameCount()) + " " + command, &error)) << error;
    }
    // A tap at a point in canvas units from the screen centre, y up.
    void TapAt(Vector2 p) {
        // Script coordinates start at the top left with y down, and (375, 667) is the centre, so y
        // is subtracted: the point (0, 450) becomes "tap 375 217". Three frames then run for the
        // tap to be played and handled, and callers count them towards animations.
        Play("tap " + std::to_string(375 + p.x) + " " + std::to_string(667 - p.y));
        Frames(3);
    }

    // A spotlight row: every page highlights Start (hole and border area around it).
    static std::shared_ptr<TutorialWindowMaster> MaskRow(int pages, bool closeByClick) {
        // The eleven numbers of a page are the panel's y, the arrow's x and y, the hole as left,
        // top, width and height, and the border area in the same form. The width grows by 20 a
        // page, so that holes differ: page 0 has left -150 and width 300, page 2 has left -170 and
        // width 340. The doubled backslash puts a literal backslash and n in the text, as the
        // guide expects.
        auto row = std::make_shared<TutorialWindowMaster>();
        row->id = 900 + pages;
        row->title = "テスト";
        row->isUseMask = true;
        row->mask_close_by_click = closeByClick;
        for (int i = 0; i < pages; ++i) {
            row->page_content.push_back("ページ" + std::to_string(i + 1) + "\\nスタートをタップ");
            float w = 300.0f + 20 * i;
            row->page_mask_pos.push_back({-300, 0, 80, -w / 2, 75, w, 150, -w / 2, 75, w, 150});
        }
        return row;
    }

    template <class W>
    W* OpenGuide(std::shared_ptr<TutorialWindowMaster> row) {
        // The close callback comes before the open callback in the parameter. Both capture the
        // fixture and count, so a test that opens several guides has to reset the counters itself.
        auto para = std::make_shared<ToGuideWindowPara>(row, [this] { ++closes; }, [this] { ++opens; });
        return manager->Open<W>(para);
    }

    static Vector4 PageHole(const TutorialWindowMaster& row, int page) {
        // Entries 3 to 6 are the hole; 0 to 2 place the panel and the arrow, and 7 to 10 are the
        // border area.
        const auto& v = row.page_mask_pos[page];
        return Vector4(v[3], v[4], v[5], v[6]);
    }

    // Neither pointer owns its component; both belong to game objects of the scene and are invalid
    // after TearDown.
    BaseUIManager* manager = nullptr;
    Button* start = nullptr;
    int startClicks = 0, shopClicks = 0;
    int opens = 0, closes = 0;
    ScriptedInput script_;
    int input_ = 0;
};

// Runs one and three pages, with and without close by click, since the last page behaves
// differently in the two modes. Each round must leave no window open, as the next one starts on
// the same manager.
TEST_F(GuideWindowTest, SpotlightGuidesPageThroughTheirRowsWithAndWithoutCloseByClick) {
    struct Case {
        int pages;
        bool closeByClick;
    };
    for (Case c : {Case{1, false}, Case{1, true}, Case{3, false}, Case{3, true}}) {
        SCOPED_TRACE(std::to_string(c.pages) + (c.closeByClick ? " pages, close by click" : " pages"));
        opens = closes = startClicks = shopClicks = 0;
        auto row = MaskRow(c.pages, c.closeByClick);
        auto* guide = OpenGuide<MaskGuideWindow>(row);
        ASSERT_NE(guide, nullptr);
        // The reference turns false when the window is destroyed, which the raw pointer cannot
        // show.
        Ref<MaskGuideWindow> alive(guide);
        EXPECT_TRUE(guide->IsCanOpenMultiple);
        EXPECT_EQ(guide->mat->material->shader(), "Custom/UISpotMask");
        EXPECT_EQ(guide->nowPage, 0);
        EXPECT_EQ(guide->MaskArea(), Vector4(0)) << "the first hole waits for the open animation";
        // The tap catcher is off just on a last page that does not close by click. With a single
        // page that is already the first one, so of the four cases only {1, false} starts without
        // it.
        bool catcherOnFirst = !(c.pages == 1 && !c.closeByClick);
        EXPECT_EQ(guide->clickImage->raycastTarget, catcherOnFirst);
        Frames(1);
        EXPECT_EQ(guide->MaskArea(), Vector4(0));
        EXPECT_EQ(opens, 0);
        Frames(3);
        ASSERT_FALSE(guide->isInAni());
        EXPECT_EQ(guide->MaskArea(), PageHole(*row, 0));
        EXPECT_EQ(opens, 1) << "the parameter's OnOpen runs after the open animation";

        for (int page = 1; page < c.pages; ++page) {
            TapAt({300, -500});  // anywhere: the tap catcher takes it
            EXPECT_EQ(guide->nowPage, page);
            EXPECT_EQ(guide->MaskArea(), PageHole(*row, page)) << "later holes come with the tap";
            // With three pages, page 1 still has a successor and keeps the catcher; on page 2 the
            // answer depends on closeByClick.
            EXPECT_EQ(guide->clickImage->raycastTarget, page < c.pages - 1 || c.closeByClick);
        }
        EXPECT_EQ(startClicks, 0) << "taps that turned pages reached nothing below";

        if (c.closeByClick) {
            // The three frames inside TapAt are too few to finish the close animation, so the
            // guide can still be asked about it here. Four more frames end it and destroy the
            // window.
            TapAt({300, -500});
            EXPECT_TRUE(guide->IsInCloseAni());
            EXPECT_EQ(closes, 1) << "the manager's tutorial callback runs when closing starts";
            Frames(4);
            EXPECT_FALSE(alive) << "closed and destroyed";
        } else {
            // The last page passes touches: Start in the hole is reached, Shop outside the
            // border area is not, and the guide stays until the game closes it.
            TapAt({0, 0});
            EXPECT_EQ(startClicks, 1);
            // Shop's centre is at y 450, far above the border area's top edge at 75, so this tap
            // falls on the upper border panel.
            TapAt({0, 450});
            EXPECT_EQ(shopClicks, 0);
            EXPECT_TRUE(alive && guide->IsOpen());
            EXPECT_EQ(guide->nowPage, c.pages - 1);
            EXPECT_EQ(closes, 0);
            // The material is kept in its own variable because it is read again after the guide
            // has been destroyed.
            auto spot = guide->mat->material;
            manager->CloseTutorialWindow();
            EXPECT_EQ(closes, 1);
            EXPECT_EQ(spot->GetVector("_MaskArea"), PageHole(*row, c.pages - 1)) << "kept while the close animation runs";
            Frames(4);
            EXPECT_FALSE(alive);
            EXPECT_EQ(spot->GetVector("_MaskArea"), Vector4(0)) << "reset at the end of the close animation";
        }
        // Checked after the window is gone, so a callback that ran a second time during closing
        // would show up here.
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(manager->NowOpenWindows().empty());
        EXPECT_FALSE(manager->IsForbidAllPlayerUIInput());
    }
}

TEST_F(GuideWindowTest, PageTextsPicturesArrowAndBorderPanels) {
    auto row = std::make_shared<TutorialWindowMaster>();
    row->isUseMask = true;
    row->mask_close_by_click = true;
    row->page_content = {"1行目\\n2行目", "guide_task_01(png)", "../../etc/passwd(png)", "guides/guide_task_01(png)",
                         "最後"};
    // The lists have 11, 2, 3 and 0 values for five pages, which covers a full list, short ones,
    // an empty one and a missing one. Entry 1 of the second and third lists is the arrow's x, set
    // right at and just above the value that hides it.
    row->page_mask_pos = {{-250, 10, 200, -100, 50, 200, 100, -150, 80, 300, 200},
                          {100, -500},
                          {0, -499.5f, 0},
                          {}};  // the last page has no list at all
    auto* guide = OpenGuide<MaskGuideWindow>(row);
    ASSERT_NE(guide, nullptr);
    Frames(4);

    EXPECT_EQ(guide->Text->text, "1行目\n2行目") << "a backslash and n is a line break";
    EXPECT_TRUE(guide->Text->gameObject()->activeSelf());
    EXPECT_FALSE(guide->imgContent->gameObject()->activeSelf());
    EXPECT_EQ(guide->Arrow->anchoredPosition(), Vector2(10, 200));
    EXPECT_TRUE(guide->Arrow->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(guide->BG->anchoredPosition().y, -250);
    // The border panels sit 1000 units beyond the edges of the area (x -150, top 80, 300 x 200).
    EXPECT_EQ(guide->up->anchoredPosition(), Vector2(0, 1080));
    EXPECT_EQ(guide->down->anchoredPosition(), Vector2(0, 80 - 200 - 1000));
    EXPECT_EQ(guide->right->anchoredPosition(), Vector2(-150 + 300 + 1000, 0));
    EXPECT_EQ(guide->left->anchoredPosition(), Vector2(-1150, 0));
    for (auto* p : {guide->up.get(), guide->down.get(), guide->right.get(), guide->left.get()})
        EXPECT_EQ(p->gameObject()->GetComponent<Image>()->color, Color(0, 0, 0, 0)) << "they frame without darkening";

    // A picture page: the sprite from the guide folder, the text label emptied and hidden.
    guide->OnClick();
    EXPECT_EQ(TutorialWindowMaster::img_root_path(), "images/banners_ja/guides");
    ASSERT_TRUE(guide->imgContent->sprite);
    EXPECT_EQ(guide->imgContent->sprite->name, "guide_task_01");
    EXPECT_TRUE(guide->imgContent->gameObject()->activeSelf());
    EXPECT_EQ(guide->Text->text, "");
    EXPECT_FALSE(guide->Text->gameObject()->activeSelf());
    // The padding is written into the shared master row, not just into the guide's own list, so
    // whoever reads the row afterwards sees eleven values.
    EXPECT_EQ(row->page_mask_pos[1].size(), 11u) << "a short list is padded in place";
    EXPECT_EQ(guide->page_mask_pos, (std::vector<float>{100, -500, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(guide->Arrow->gameObject()->activeSelf()) << "an arrow x of -500 hides it";
    EXPECT_EQ(guide->MaskArea(), Vector4(0)) << "no hole values: the empty hole";

    // Names from master data are asset keys: a path is refused before any lookup.
    for (int page : {2, 3}) {
        // A new capture for each page keeps the message logged for page 2 from satisfying the
        // check for page 3. Page 2 climbs out of the folder and page 3 names a subfolder; both are
        // refused, and the earlier picture is cleared instead of staying on screen.
        LogCapture log;
        guide->OnClick();
        EXPECT_EQ(guide->nowPage, page);
        EXPECT_FALSE(guide->imgContent->sprite);
        EXPECT_FALSE(guide->imgContent->gameObject()->activeSelf());
        EXPECT_TRUE(log.Contains("guide picture")) << log.Text();
        if (page == 2) {
            EXPECT_TRUE(guide->Arrow->gameObject()->activeSelf()) << "an arrow x of -499.5 shows it";
        }
    }

    guide->OnClick();
    EXPECT_EQ(guide->nowPage, 4);
    EXPECT_EQ(guide->Text->text, "最後");
    EXPECT_EQ(guide->page_mask_pos, std::vector<float>(11, 0.0f)) << "a page without a list is all zeros";
    EXPECT_EQ(guide->Arrow->anchoredPosition(), Vector2(0, 0));
    // The zero fill gives the arrow x 0, which is not the hiding value, so a page without a list
    // shows its arrow in the centre.
    EXPECT_TRUE(guide->Arrow->gameObject()->activeSelf());
}

TEST_F(GuideWindowTest, TheBackKeyLeavesTheSpotlightGuideOpenAndShowsTheNotice) {
    auto* guide = OpenGuide<MaskGuideWindow>(MaskRow(2, true));
    ASSERT_NE(guide, nullptr);
    Frames(4);
    Play("key Escape");
    Frames(2);
    EXPECT_TRUE(guide->IsOpen());
    EXPECT_FALSE(guide->IsInCloseAni());
    auto open = manager->NowOpenWindows();
    // The notice opens as a second window on top of the guide, so it is the last in the list.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open.back()->WindowName(), "TextWindow");
    EXPECT_EQ(closes, 0);
}

TEST_F(GuideWindowTest, TuningTextRewritesTheCurrentPage) {
    auto* guide = OpenGuide<MaskGuideWindow>(MaskRow(1, true));
    ASSERT_NE(guide, nullptr);
    Frames(4);
    // Nine values with uneven spaces and one that is no number: the "x" reads as 0 and the two
    // missing values become 0. The text is then written back in normal form, with wider gaps
    // between the panel, arrow, hole and border groups. The border's left edge of -50 puts the
    // left panel at -50 - 1000 = -1050.
    guide->test_page_mask_pos = "-200, 30,150.5, x,60,120,90, -50,60";
    guide->Apply_Test_page_mask_pos();
    EXPECT_EQ(guide->page_mask_pos, (std::vector<float>{-200, 30, 150.5f, 0, 60, 120, 90, -50, 60, 0, 0}));
    EXPECT_EQ(guide->test_page_mask_pos, "-200,   30,150.5,   0,60,120,90,   -50,60,0,0");
    EXPECT_EQ(guide->MaskArea(), Vector4(0, 60, 120, 90));
    EXPECT_EQ(guide->Arrow->anchoredPosition(), Vector2(30, 150.5f));
    EXPECT_FLOAT_EQ(guide->BG->anchoredPosition().y, -200);
    EXPECT_EQ(guide->left->anchoredPosition(), Vector2(-1050, 0));
}

TEST_F(GuideWindowTest, PictureGuidesPageWithNextAndPrevious) {
    // Reference points of the buttons: the frame is 640 x 900 at (0, -20) from the centre.
    const Vector2 next(310, -50), previous(-310, -50), close(302, 412);

    auto one = std::make_shared<TutorialWindowMaster>();
    one->title = "ねこのお話";
    one->page_content = {"guide_catstory_01(png)"};
    auto* single = OpenGuide<ImgGuideWindow>(one);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(opens, 1) << "the picture guide reports before its open animation";
    Frames(4);
    EXPECT_EQ(single->txtTitle->text, "ねこのお話");
    EXPECT_FALSE(single->btnNext->activeSelf());
    EXPECT_FALSE(single->btnPrevious->activeSelf());
    ASSERT_TRUE(single->image->sprite);
    EXPECT_EQ(single->image->sprite->name, "guide_catstory_01");
    TapAt(close);
    // Together with the three frames in TapAt this gives the close animation time to end, so the
    // window has left the manager's list.
    Frames(3);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(manager->NowOpenWindows().empty());

    opens = closes = 0;
    auto three = std::make_shared<TutorialWindowMaster>();
    three->title = "イベントの遊び方";
    three->page_content = {"guide_event_01(png)", "guide_event_02(png)", "guide_event_03(png)"};
    auto* guide = OpenGuide<ImgGuideWindow>(three);
    ASSERT_NE(guide, nullptr);
    Frames(4);
    // The "(png)" marker is stripped from the names, and what remains is also the name of the
    // loaded sprite.
    EXPECT_EQ(guide->imagePaths, (std::vector<std::string>{"guide_event_01", "guide_event_02", "guide_event_03"}));
    struct Step {
        Vector2 tap;
        int page;
        bool next, previous;
    };
    EXPECT_TRUE(guide->btnNext->activeSelf());
    EXPECT_FALSE(guide->btnPrevious->activeSelf());
    // The steps go 0, 1, 2, 1, 0, so both ends are reached: next is hidden on the last page and
    // previous on the first, while the middle page shows both from either direction.
    for (Step s : {Step{next, 1, true, true}, Step{next, 2, false, true}, Step{previous, 1, true, true},
                   Step{previous, 0, true, false}}) {
        TapAt(s.tap);
        EXPECT_EQ(guide->page, s.page);
        EXPECT_EQ(guide->btnNext->activeSelf(), s.next) << "page " << s.page;
        EXPECT_EQ(guide->btnPrevious->activeSelf(), s.previous) << "page " << s.page;
        ASSERT_TRUE(guide->image->sprite);
        EXPECT_EQ(guide->image->sprite->name, guide->imagePaths[s.page]);
    }
    EXPECT_EQ(opens, 1);
    Play("key Escape");
    Frames(5);
    EXPECT_EQ(closes, 1) << "the back key closes a picture guide";
    EXPECT_TRUE(manager->NowOpenWindows().empty());
}

// The manager looks rows up by id and picks the window by isUseMask: row 41 sets it and gets the
// spotlight guide, row 42 leaves it unset and gets the picture guide.
TEST_F(GuideWindowTest, TheManagerOpensTheGuideOfAMasterRow) {
    auto data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    auto mask = MaskRow(2, true);
    mask->id = 41;
    auto pictures = std::make_shared<TutorialWindowMaster>();
    pictures->id = 42;
    pictures->page_content = {"guide_task_01(png)", "guide_task_02(png)"};
    data->SetDataList<TutorialWindowMaster>({mask, pictures});

    int closed = 0;
    manager->ShowTutorialWindow(41, [&] { ++closed; }, nullptr);
    manager->ShowTutorialWindow(42, [&] { ++closed; }, nullptr);
    Frames(4);
    auto open = manager->NowOpenWindows();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->WindowName(), "MaskGuideWindow");
    EXPECT_EQ(open[1]->WindowName(), "ImgGuideWindow");
    // Compares pointers, so the window must hold the very row that was stored and not a copy.
    EXPECT_EQ(manager->GetWindow<MaskGuideWindow>()->masterData, mask);
    // One call closes both open guides, which is why the callback count reaches 2. The callbacks
    // refer to a local variable, so both have to run before the test returns.
    manager->CloseTutorialWindow();
    Frames(4);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(manager->NowOpenWindows().empty());
}

// A spotlight guide over a simple scene, drawn in software: the hole shows the Start button
// as it was before the guide opened, the rest of the screen is darkened, and the panel and
// the arrow are drawn.
TEST_F(GuideWindowTest, ScreenshotOfASpotlightGuide) {
    auto row = std::make_shared<TutorialWindowMaster>();
    row->isUseMask = true;
    row->mask_close_by_click = false;
    row->page_content = {"光っているところをタップすると\\nパズルに挑戦できるよ！"};
    row->page_mask_pos = {{-330, 0, 80, -150, 75, 300, 150, -150, 75, 300, 150}};
    // Pixels with y from the top; the screen centre is (375, 667).
    struct Point {
        int x, y;
    };
    // The hole point is 110 left of and 30 below the centre, inside both Start (130 by 55 to each
    // side) and the hole (150 by 75), and off the middle of the label. The other three lie outside
    // the hole and away from the text panel.
    const Point inHole{375 - 110, 667 + 30}, sky{60, 120}, shop{375 - 60, 667 - 450}, hills{600, 1250};
    // A capture is requested first and filled by the next frame, so pixels can be read only after
    // Frames(1). These colours are the undimmed reference and must be taken before the guide
    // opens.
    VideoSystem::RequestCapture();
    Frames(1);
    Color before[4];
    int i = 0;
    for (Point p : {inHole, sky, shop, hills}) before[i++] = VideoSystem::ReadPixel(p.x, p.y);

    ASSERT_NE(OpenGuide<MaskGuideWindow>(row), nullptr);
    // Four frames let the open animation finish, since the hole is still empty until then.
    Frames(4);
    VideoSystem::RequestCapture();
    Frames(1);
    // The environment variable lets a developer choose where the picture is saved; without it the
    // picture goes to the test's temporary folder.
    const char* out = std::getenv("LUMORA_GUIDE_SHOT");
    std::string path = out ? out : tempDir() + "/guide.png";
    ASSERT_TRUE(VideoSystem::SaveScreenshot(path));

    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    // The mask leaves 28% of each colour channel, so white at 1.0 is expected as 0.28.
    auto dark = [](Color c) { return Color(c.r * 0.28f, c.g * 0.28f, c.b * 0.28f, 1); };
    EXPECT_TRUE(near(VideoSystem::ReadPixel(inHole.x, inHole.y), before[0])) << "Start shows undimmed through the hole";
    // Index 0 of the reference colours belongs to the hole point, so the darkened points start at
    // 1, in the order they were read.
    i = 1;
    for (Point p : {sky, shop, hills}) {
        Color now = VideoSystem::ReadPixel(p.x, p.y);
        EXPECT_TRUE(near(now, dark(before[i]))) << "darkened at " << p.x << "," << p.y;
        ++i;
    }
    // Pixel y runs downwards, so adding 330 reaches y -330, the panel height given as the page's
    // first value.
    Color panel = VideoSystem::ReadPixel(375 - 280, 667 + 330);
    EXPECT_GT(panel.r, 0.9f) << "the text panel is drawn over the dark";
    // The arrow is placed at y 80, just above the hole's top edge at 75, and the sample is taken
    // 60 units higher, at pixel y 527.
    Color arrow = VideoSystem::ReadPixel(375, 667 - 80 - 60);
    EXPECT_GT(arrow.r, 0.8f);
    EXPECT_GT(arrow.g, 0.4f);
    EXPECT_LT(arrow.b, 0.4f) << "the arrow points at the hole from above";
}

}  // namespace
