/*
 * Drives the UI event system with scripted pointers, touches, keys and typed text, and checks
 * which object is hit and what its controls do. A test builds a small hierarchy and runs one frame
 * before the first query or input. Play and the Inject calls queue input that takes effect in the
 * frames that follow, so a Frames call stands between an input and its check. Raycasts are asked
 * directly and see a changed property without a new frame. Positions in scripts count from the
 * top-left, while anchored positions have y upwards from the parent's anchor, so an image at {0,
 * -200} on the canvas is tapped at y 867.
 */
#include "engine/assets/Prefab.h"
#include "engine/render/Camera.h"
#include "UIFixture.h"

#include <vector>

using namespace engine;

// A window component that prefab buttons call by name.
class UITestWindow : public Behaviour {
public:
    int ok = 0;
    // One entry for each call, so a missing, doubled or swapped notification shows up in the
    // comparison.
    std::vector<std::string> toggles;
    void OnClick_OK() { ++ok; }
    void OnToggle(bool on) { toggles.push_back(on ? "on" : "off"); }
    // Ties the names to the methods. The strings must match the onClick and onValueChanged values
    // in the prefab JSON below, or the buttons there find nothing to call.
    static void Methods(auto& m) {
        m("OnClick_OK", &UITestWindow::OnClick_OK);
        m("OnToggle", &UITestWindow::OnToggle);
    }
};
LUMORA_REGISTER(UITestWindow);

namespace {

// Records the pointer events it gets.
class Recorder : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // Runs of drag events are folded into one entry, so the expected list does not depend on
        // how many frames a drag takes.
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class EventSystemTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        events = MakeEventSystem();
    }
    // The name of the front-most hit at a reference point (origin top-left), or "".
    static std::string TopAt(float x, float y) {
        // RaycastAll returns the hits front to back, so the first one is what a pointer would
        // meet.
        auto hits = UISystem::RaycastAll(Screen(x, y));
        return hits.empty() ? "" : hits.front().gameObject->name;
    }
    EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, TheFrontMostRaycastTargetIsHit) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 10);
    auto* bg = MakeImage("Background", back->transform(), {0, 0}, {750, 1334});
    auto* panel = MakeImage("Panel", front->transform(), {0, 0}, {200, 200});
    // Label covers x 325..425 and Panel x 275..475, both centred on the screen. The probe at 455
    // is therefore past Label but still on Panel, and (50, 50) is on Background alone.
    auto* label = MakeImage("Label", panel->transform(), {0, 0}, {100, 100});
    Frames(1);

    EXPECT_EQ(TopAt(375, 667), "Label") << "later in the hierarchy is on top";
    EXPECT_EQ(TopAt(375 + 80, 667), "Panel");
    EXPECT_EQ(TopAt(50, 50), "Background");
    EXPECT_EQ(UISystem::RaycastAll(Screen(375, 667)).size(), 3u);

    // From here on no frame is run between a change and its check: the raycast reads the current
    // state. Each change is undone before the next one, so that a result has a single cause.
    label->raycastTarget = false;
    EXPECT_EQ(TopAt(375, 667), "Panel") << "not a raycast target: passes through";
    label->raycastTarget = true;
    label->SetEnabled(false);
    EXPECT_EQ(TopAt(375, 667), "Panel") << "a disabled graphic is not hit";
    label->SetEnabled(true);
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(TopAt(375, 667), "Background") << "inactive subtrees are not hit";
    panel->gameObject()->SetActive(true);

    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(TopAt(375, 667), "Background") << "the group lets touches through its whole subtree";
    group->blocksRaycasts = true;

    // Back is at 0, so -1 moves the whole Front canvas beneath it, and Background covers the
    // screen.
    front->sortingOrder = -1;
    EXPECT_EQ(TopAt(375, 667), "Background") << "a lower sorting order draws below";
    front->sortingOrder = 10;
    front->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopAt(375, 667), "Background") << "a canvas without a raycaster is not touched";
    (void)bg;
}

TEST_F(EventSystemTest, OverlayCanvasesAreAboveCameraCanvasesAndSiblingOrderCounts) {
    auto* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view's height in world units: 13.34 units for 1334 pixels, or 100 pixels to a unit.
    cam->orthographicSize = 6.67f;
    // The order of 100 is far above the overlay's 0, which shows that the render mode is weighed
    // before the sorting order.
    Canvas* camCanvas = MakeCanvas("CameraCanvas", 100);
    camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    camCanvas->worldCamera = Ref<Camera>(cam);
    camCanvas->planeDistance = 5;
    Canvas* overlay = MakeCanvas("Overlay", 0);
    MakeImage("OnCamera", camCanvas->transform(), {0, 0}, {300, 300});
    auto* a = MakeImage("A", overlay->transform(), {0, 0}, {100, 100});
    // A and B cover the same square, so their order among the siblings alone decides which is hit.
    MakeImage("B", overlay->transform(), {0, 0}, {100, 100});
    Frames(1);

    EXPECT_EQ(TopAt(375, 667), "B");
    // x 495 is beyond the overlay images, which end at 425, and inside OnCamera, which reaches
    // 525.
    EXPECT_EQ(TopAt(375 + 120, 667), "OnCamera") << "the camera canvas is hit through its camera";
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(TopAt(375, 667), "A");
    // The camera canvas covers the view: its corners are the screen's.
    auto w = camCanvas->rectTransform()->worldCorners();
    // Corner 2 is the top right one. Screen points have y upwards, so it lands at (750, 1334).
    Vector3 tr = cam->WorldToScreenPoint(w[2]);
    EXPECT_NEAR(tr.x, 750, 0.5f);
    EXPECT_NEAR(tr.y, 1334, 0.5f);
}

TEST_F(EventSystemTest, PointerOverUiForTheMouseAndForTouches) {
    Canvas* c = MakeCanvas("Canvas");
    MakeImage("Button", c->transform(), {0, 0}, {200, 100});
    Frames(1);

    Input::InjectMousePosition(Screen(375, 667));  // taken in at the next frame
    Frames(1);
    // The id -1 stands for the mouse, and the call without an id gives the same answer for it.
    EXPECT_TRUE(events->IsPointerOverGameObject(-1));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverGameObject(0)) << "the mouse is touch 0 only while pressed";
    Input::InjectMousePosition(Screen(20, 20));
    Frames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(-1));

    Play("down 375 667");
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    // No touch has the id 3 here, and an unknown id is reported as not over the UI.
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    Play("up 375 667");
    Frames(2);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));

    // A touch screen's fingers.
    Input::InjectTouch(3, Screen(375, 667), TouchPhase::Began);
    // This finger is down but beside the button, which spans x 275..475 and y 617..717. It tells a
    // touch that misses from id 4, which does not exist.
    Input::InjectTouch(5, Screen(10, 10), TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(5));
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
}

TEST_F(EventSystemTest, AScriptedTapClicksTheButtonAndTintsIt) {
    Canvas* c = MakeCanvas("Canvas");
    // 200 below the centre puts the button at y 867, spanning x 225..525 and y 817..917.
    auto* img = MakeImage("OK", c->transform(), {0, -200}, {300, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // The id is kept because it is what removes this listener at the end of the test.
    ListenerId id = button->onClick.AddListener([&] { ++clicks; });
    Frames(1);

    Play("down 375 867");
    // The press is held over these frames, so the pressed state and tint can be seen before the
    // release.
    Frames(2);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_TRUE(Near(img->tintColor(), button->colors.pressedColor)) << ColorText(img->tintColor());
    EXPECT_EQ(clicks, 0) << "a click needs the release";
    Play("up 375 867");
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Near(img->tintColor(), button->colors.normalColor));

    Play("tap 100 100");
    Frames(3);
    EXPECT_EQ(clicks, 1) << "a tap elsewhere";

    button->interactable = false;
    Play("tap 375 867");
    Frames(3);
    EXPECT_EQ(clicks, 1) << "not interactable";
    EXPECT_TRUE(Near(img->tintColor(), button->colors.disabledColor));
    // Switched back on so that the next tap can be refused by the canvas group alone.
    button->interactable = true;

    auto* group = c->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Play("tap 375 867");
    Frames(3);
    EXPECT_EQ(clicks, 1) << "a canvas group makes its controls not interactable";
    group->interactable = true;

    EXPECT_TRUE(button->onClick.RemoveListener(id));
    // The listener is gone after the first call, and removing it again reports false.
    EXPECT_FALSE(button->onClick.RemoveListener(id));
    Play("tap 375 867");
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AFullScreenBlockerSwallowsTaps) {
    Canvas* c = MakeCanvas("Canvas");
    auto* button = MakeImage("Button", c->transform(), {0, 0}, {300, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Canvas* front = MakeCanvas("Front", 5);
    // Fully transparent, yet still a raycast target: what blocks a tap is the hit, not the visible
    // colour.
    auto* blocker = MakeImage("ForbidAllUIInput", front->transform(), {0, 0}, {0, 0}, Color::clear());
    Stretch(blocker->gameObject());
    Frames(1);
    // The blocker's canvas has the order 5 and is hit first. The button is not among the blocker's
    // parents, so the tap does not reach it.
    Play("tap 375 667");
    Frames(3);
    EXPECT_EQ(clicks, 0);
    blocker->raycastTarget = false;
    Play("tap 375 667");
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PrefabButtonsCallTheMethodOnTheirWindow) {
    Canvas* c = MakeCanvas("Canvas");
    // The window component sits on the root and the controls two levels below it, so the method
    // names have to be looked up among their parents. OK is centred at x 375 - 150 = 225 and Check
    // at x 375 + 150 = 525.
    Json j = Json::parse(R"({"name": "TextWindow", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]},
            {"type": "UITestWindow"}],
        "children": [{"name": "content", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}],
          "children": [
            {"name": "OK", "components": [{"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [-150, 0]},
                                          {"type": "Image", "color": "#3366FF"}, {"type": "Button", "onClick": "OnClick_OK"}]},
            {"name": "Check", "components": [{"type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [150, 0]},
                                          {"type": "Image"}, {"type": "Toggle", "isOn": false, "onValueChanged": "OnToggle"}]}]}]})");
    auto prefab = Prefab::FromJson(j, "UI/TextWindow");
    GameObject* window = Instantiate(*prefab, c->transform());
    auto* w = window->GetComponent<UITestWindow>();
    // Stops the test here if the component was not created, since w is dereferenced below.
    ASSERT_NE(w, nullptr);
    Frames(1);
    Play("tap 225 667");
    Frames(3);
    EXPECT_EQ(w->ok, 1);
    // Two separate taps, with frames in between, turn the toggle on and then off again. The listed
    // strings also prove that the new value is passed as the argument.
    Play("tap 525 667");
    Frames(3);
    Play("tap 525 667");
    Frames(3);
    EXPECT_EQ(w->toggles, (std::vector<std::string>{"on", "off"}));

    // Invoke from code reaches the named method too.
    window->transform()->Find("content/OK")->gameObject()->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(w->ok, 2);
}

TEST_F(EventSystemTest, DragsPastTheThresholdTakeThePointerFromThePressedChild) {
    Canvas* c = MakeCanvas("Canvas");
    auto* list = MakeImage("List", c->transform(), {0, 0}, {400, 400});
    auto* dragger = list->gameObject()->AddComponent<Recorder>();
    auto* row = MakeImage("Row", list->transform(), {0, 0}, {300, 100});
    // Handles press, release and click but no drag, so a drag that starts on the row has to look
    // for its handler further up, in the list's Recorder.
    class Press : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    public:
        std::vector<std::string>* log;
        void OnPointerDown(PointerEventData&) override { log->push_back("row down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("row up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("row click"); }
    };
    std::vector<std::string> log;
    // The pointer has no initial value and must be set before the first event arrives. It points
    // at the test's own vector, so that the order of the row's events is kept in one place.
    row->gameObject()->AddComponent<Press>()->log = &log;
    Frames(1);

    Play("drag 375 667 380 667 0.3");  // 5 pixels: under the threshold
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"row down", "row up", "row click"}));
    // Not even a down: the row took the press, and an event goes to the first handler found on the
    // way up.
    EXPECT_TRUE(dragger->events.empty());

    // Cleared so that the second drag is compared alone.
    log.clear();
    Play("drag 375 667 375 467 0.3");
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"row down", "row up"})) << "no click after a drag";
    // The list takes over the drag but gets no down or up, since those stay with the row that was
    // pressed.
    EXPECT_EQ(dragger->events, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstParentThatHandlesThem) {
    Canvas* c = MakeCanvas("Canvas");
    auto* outer = MakeImage("Outer", c->transform(), {0, 0}, {400, 400});
    auto* rec = outer->gameObject()->AddComponent<Recorder>();
    // Inner has no handler of its own but is hit first, so the events must climb to Outer.
    MakeImage("Inner", outer->transform(), {0, 0}, {100, 100});
    Frames(1);
    Play("tap 375 667");
    Frames(3);
    // The tap does not move, so no drag events are mixed in.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, AScrollViewFollowsADragAndGlides) {
    Canvas* c = MakeCanvas("Canvas");
    auto* view = MakeImage("ScrollView", c->transform(), {0, 0}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* content = Rect(NewUI("Content", view->transform()));
    // Stretched along the top edge with the pivot at the top: an anchored y of 0 shows the start
    // of the content, and y grows as it scrolls. With 1200 of content in a 400 high view, the end
    // is at 1200 - 400 = 800.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    scroll->content = Ref<RectTransform>(content);
    // Leaves the vertical axis as the one that scrolls.
    scroll->horizontal = false;
    auto* row = MakeImage("Row", content, {0, -100}, {300, 80});
    auto* rowButton = row->gameObject()->AddComponent<Button>();
    int clicks = 0;
    rowButton->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";

    // Up 200 pixels over the row: the content follows the finger, the row gets no click.
    Play("drag 375 567 375 367 0.4");
    Frames(5);
    // The wide tolerance allows for the content not being exactly 200 along at this frame.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 25);
    Frames(3);
    EXPECT_EQ(clicks, 0);
    float afterRelease = content->anchoredPosition().y;
    EXPECT_GT(afterRelease, 200) << "it glides on after the release";
    EXPECT_GT(scroll->velocity().y, 0);
    // Long enough for the glide to die out. The velocity must then be exactly zero, not just
    // small.
    Frames(40);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    float rest = content->anchoredPosition().y;
    EXPECT_LE(rest, 800.5f) << "no further than the content's end";
    EXPECT_GE(scroll->verticalNormalizedPosition(), -0.001f);

    // The normalized position runs the other way from the anchored y: 0 is the bottom, at y 800,
    // and 1 is the top, at y 0.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 0.1f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.1f);

    // Pulled past the top, the elastic edge brings it back.
    Play("drag 375 467 375 667 0.2");
    Frames(3);
    // Dragging down from the top pushes y below 0, outside the normal range of 0 to 800.
    EXPECT_LT(content->anchoredPosition().y, 0);
    Frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1.0f);
}

TEST_F(EventSystemTest, TogglesInAGroupAndSliders) {
    Canvas* c = MakeCanvas("Canvas");
    auto* groupGo = NewUI("Group", c->transform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The three centres come out at x 175, 375 and 575, at y 667 - 300 = 367.
        auto* img = MakeImage("T" + std::to_string(i), groupGo->transform(), {-200.0f + 200 * i, 300}, {100, 100});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        // The start state is set silently and the listener is added last, so that the setup leaves
        // nothing in the log.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // i is captured by value because the listener is called long after this pass of the loop.
        // log is captured by reference and outlives the taps.
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frames(1);
    Play("tap 575 367");
    Frames(3);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle that was on reports its change before the newly tapped one does.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    Play("tap 575 367");
    Frames(3);
    EXPECT_TRUE(toggles[2]->isOn()) << "the group keeps one on";
    // With this set, tapping the toggle that is on may leave the group with none on.
    group->allowSwitchOff = true;
    Play("tap 575 367");
    Frames(3);
    EXPECT_FALSE(group->AnyTogglesOn());
    log.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());

    auto* bar = MakeImage("Slider", c->transform(), {0, -300}, {400, 40});
    auto* area = NewUI("Fill Area", bar->transform());
    Stretch(area);
    // Starts with no size and is stretched over its parent. The slider then sets how far it
    // reaches by moving its right anchor.
    auto* fill = MakeImage("Fill", area->transform(), {0, 0}, {0, 0});
    Stretch(fill->gameObject());
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(Rect(fill->gameObject()));
    slider->maxValue = 10;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Frames(1);
    Play("tap 475 967");  // three quarters along
    Frames(3);
    // The bar spans x 175..575, so the tap at 475 is (475 - 175) / 400 = 0.75 of the way, which is
    // 7.5 out of 10.
    EXPECT_NEAR(slider->value(), 7.5f, 0.05f);
    EXPECT_NEAR(Rect(fill->gameObject())->anchorMax().x, 0.75f, 0.01f);
    slider->wholeNumbers = true;
    // Rounded to the nearest whole number, 7.4 becomes 7.
    slider->SetValue(7.4f);
    EXPECT_EQ(slider->value(), 7);
    // Limited to maxValue, 20 becomes 10, and the listener is not told.
    slider->SetValueWithoutNotify(20);
    EXPECT_EQ(slider->value(), 10);
    // One value from the tap and one from SetValue; the silent call adds none.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(EventSystemTest, InputFieldTakesTypedTextWithinItsLimit) {
    Canvas* c = MakeCanvas("Canvas");
    auto* box = MakeImage("Name", c->transform(), {0, 0}, {400, 80});
    auto* label = NewUI("Text", box->transform())->AddComponent<Text>();
    auto* hint = NewUI("Placeholder", box->transform())->AddComponent<Text>();
    hint->text = "名前を入力";
    auto* field = box->gameObject()->AddComponent<InputField>();
    // The field shows its text through this label and the hint through the placeholder, both
    // children of the box that is tapped.
    field->textComponent = Ref<Text>(label);
    field->placeholder = Ref<Graphic>(hint);
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    Frames(1);
    EXPECT_TRUE(hint->enabled());

    ui::TextInput::Inject("ignored");  // typed before the focus
    Play("tap 375 667");
    Frames(3);
    // The rest of the test types into the field, so it stops here without the focus.
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(ui::TextInput::wanted());
    // The limit of 5 counts characters, not bytes: three kana and two letters fit, and the rest is
    // dropped. The earlier text does not show up either.
    ui::TextInput::Inject("ルモラcats");
    Frames(1);
    EXPECT_EQ(field->text(), "ルモラca");
    EXPECT_FALSE(hint->enabled());
    // The key is held for one frame and removes one character. The release is taken in with the
    // frames that follow.
    Input::InjectKey(KeyCode::Backspace, true);
    Frames(1);
    Input::InjectKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->text(), "ルモラc");

    // The mask affects the label alone, one star for each character. The field keeps the real
    // text, which is what onEndEdit delivers below.
    field->contentType = InputField::ContentType::Password;
    field->SetText("abc");
    EXPECT_EQ(label->text, "***");
    Play("tap 50 50");  // elsewhere: the edit ends
    Frames(3);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(EventSystemTest, ALongPressIsNoClick) {
    Canvas* c = MakeCanvas("Canvas");
    auto* img = MakeImage("Item", c->transform(), {0, 0}, {200, 200});
    auto* b = img->gameObject()->AddComponent<LongPressButton>();
    int clicks = 0, longs = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->onLongPress.AddListener([&] { ++longs; });
    Frames(1);
    Play("down 375 667");
    // Held long enough to count as a long press. It is reported while the finger is still down,
    // and once.
    Frames(8);
    EXPECT_EQ(longs, 1);
    // The release of a long press must not count as a click as well.
    Play("up 375 667");
    Frames(2);
    EXPECT_EQ(clicks, 0);
    // A short tap afterwards clicks again, so the long press leaves no state behind that would
    // block it.
    Play("tap 375 667");
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longs, 1);
}

}  // namespace
