/*
 * Checks the input state that game code reads, by injecting raw events and comparing what each
 * frame reports. A frame starts with BeginFrame, which ages the previous frame's edges; the events
 * come after it and the queries last. The state is static, so the fixture resets it around each
 * test. Most tests turn the state into short strings, so that a whole sequence of frames reads as
 * a table.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Input;
using engine::KeyCode;
using engine::Screen;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// The words after "held" bring their own leading space, so a release alone reads " up" and an
// untouched key reads as an empty string.
std::string KeyState(KeyCode k) {
    std::string s;
    if (Input::GetKey(k)) s += "held";
    if (Input::GetKeyDown(k)) s += " down";
    if (Input::GetKeyUp(k)) s += " up";
    return s;
}

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// "id:Phase@x,y/dx,dy" for every touch of this frame.
std::string Touches() {
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (!s.empty()) s += " ";
        s += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "@" + std::to_string(int(t.position.x)) + "," +
             std::to_string(int(t.position.y)) + "/" + std::to_string(int(t.deltaPosition.x)) + "," +
             std::to_string(int(t.deltaPosition.y));
    }
    return s;
}

TEST_F(InputTest, KeyEdgesAcrossFrames) {
    // Each frame: presses (+) and releases (-) fed in that order, then the state the game reads.
    struct Case {
        const char* name;
        std::vector<std::string> feed;
        std::vector<std::string> seen;
    };
    // A press and release in one frame cannot both show at once from rest: the press shows now and
    // the release is put off to the next frame. A key that was already held behaves differently,
    // since "-+" reports both edges in the same frame and stays held. In "+-+" from rest the
    // release in the middle is lost and the key simply stays down.
    const Case cases[] = {
        {"press, hold, release", {"+", "", "-", ""}, {"held down", "held", " up", ""}},
        {"press and release in one frame lasts a frame", {"+-", "", ""}, {"held down", " up", ""}},
        {"key repeat is not a new press", {"+", "+", "+-"}, {"held down", "held", " up"}},
        {"release and press again within a frame", {"+", "-+", "-"}, {"held down", "held down up", " up"}},
        {"quick double press collapses", {"+-+", "", "-"}, {"held down", "held", " up"}},
        {"release of a key never pressed", {"-", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from rest; a key left held by the case before would turn its first
        // press into a repeat.
        Input::Reset();
        for (size_t f = 0; f < c.feed.size(); ++f) {
            Input::BeginFrame();
            for (char ch : c.feed[f]) Input::InjectKey(KeyCode::Space, ch == '+');
            EXPECT_EQ(KeyState(KeyCode::Space), c.seen[f]) << "frame " << f;
            EXPECT_EQ(KeyState(KeyCode::Return), "") << "other keys untouched";
        }
    }
}

TEST_F(InputTest, MouseButtonsAreKeysMouse0To2) {
    Input::BeginFrame();
    Input::InjectMouseButton(1, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Mouse buttons count as keys here, and only on the frame of the press: after the next
    // BeginFrame the button is still held but anyKeyDown is false.
    EXPECT_TRUE(Input::anyKeyDown());
    Input::InjectMouseButton(3, true);  // no such button: ignored
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::anyKeyDown());
    // Releasing through the key works on a button pressed through the mouse call, because both
    // share one state.
    Input::InjectKey(KeyCode::Mouse1, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, ScrollAndPositionLastTheirFrame) {
    Input::BeginFrame();
    Input::InjectScroll(1);
    // Scroll steps within a frame add up, 1 + 2 = 3, on the y axis; BeginFrame sets the sum back
    // to zero.
    Input::InjectScroll(2);
    Input::InjectMousePosition({12, 34});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(12, 34, 0));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(12, 34, 0)) << "the pointer stays where it was";
}

TEST_F(InputTest, MouseButtonZeroIsTouchZero) {
    struct Frame {
        std::vector<std::string> feed;  // "p x y" position, "+" press, "-" release
        std::string touches;
    };
    // Delta is measured from the touch's position in the frame before: 10 to 15 gives 5,0, then 20
    // to 25 on y gives 0,5 even though the finger lifts in that frame. Moving the pointer without
    // a button makes no touch.
    const std::vector<Frame> frames = {
        {{"p 10 20"}, ""},
        {{"+"}, "0:Began@10,20/0,0"},
        {{"p 15 20"}, "0:Moved@15,20/5,0"},
        {{}, "0:Stationary@15,20/0,0"},
        {{"p 15 25", "-"}, "0:Ended@15,25/0,5"},
        {{}, ""},
        // A click inside one frame still shows both ends.
        {{"+", "-"}, "0:Began@15,25/0,0"},
        {{}, "0:Ended@15,25/0,0"},
        {{}, ""},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        Input::BeginFrame();
        for (const std::string& op : frames[f].feed) {
            if (op[0] == 'p') {
                float x = 0, y = 0;
                std::sscanf(op.c_str(), "p %f %f", &x, &y);
                Input::InjectMousePosition({x, y});
            } else {
                Input::InjectMouseButton(0, op == "+");
            }
        }
        EXPECT_EQ(Touches(), frames[f].touches) << "frame " << f;
    }
}

TEST_F(InputTest, InjectedTouchesReplaceTheMouse) {
    Input::BeginFrame();
    // The button stays down to the end of this test, hidden as long as injected touches exist.
    Input::InjectMouseButton(0, true);
    Input::InjectTouch(3, {100, 200}, TouchPhase::Began);
    EXPECT_EQ(Touches(), "3:Began@100,200/0,0");

    Input::BeginFrame();
    Input::InjectTouch(7, {50, 60}, TouchPhase::Moved);  // never seen beginning: begins now
    EXPECT_EQ(Touches(), "3:Stationary@100,200/0,0 7:Began@50,60/0,0");

    Input::BeginFrame();
    Input::InjectTouch(3, {110, 200}, TouchPhase::Moved);
    // Two moves in one frame merge: the last position wins and the delta spans both, from 100,200
    // to 120,190, which is 20,-10.
    Input::InjectTouch(3, {120, 190}, TouchPhase::Moved);
    Input::InjectTouch(7, {50, 60}, TouchPhase::Ended);
    Input::InjectTouch(7, {55, 60}, TouchPhase::Moved);  // after lifting: ignored
    EXPECT_EQ(Touches(), "3:Moved@120,190/20,-10 7:Ended@50,60/0,0");

    Input::BeginFrame();
    Input::InjectTouch(3, {120, 190}, TouchPhase::Canceled);
    Input::InjectTouch(9, {1, 2}, TouchPhase::Began);
    // The end waits a frame, as with a mouse click, so the game sees Began first. The move from
    // 1,2 to 4,2 then shows as the delta 3,0 of the Ended frame.
    Input::InjectTouch(9, {4, 2}, TouchPhase::Ended);  // a tap within one frame
    EXPECT_EQ(Touches(), "3:Canceled@120,190/0,0 9:Began@1,2/0,0");

    Input::BeginFrame();
    EXPECT_EQ(Touches(), "9:Ended@4,2/3,0");

    Input::BeginFrame();
    EXPECT_EQ(Touches(), "0:Stationary@0,0/0,0") << "fingers gone: the held mouse is touch 0 again";
    // An index outside the current touches returns a touch with finger id -1, so callers need no
    // range check before asking.
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST_F(InputTest, KeyNames) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Names match without regard to case, and "Back" and "Enter" are second names for Escape and
    // Return. The whole name must match: "AA" and "Alpha10" are not cut down to a key they start
    // with.
    const Case cases[] = {
        {"Escape", KeyCode::Escape},   {"escape", KeyCode::Escape},       {"Back", KeyCode::Escape},
        {"Return", KeyCode::Return},   {"Enter", KeyCode::Return},        {"Space", KeyCode::Space},
        {"A", KeyCode::A},             {"z", KeyCode::Z},                 {"Alpha0", KeyCode::Alpha0},
        {"Alpha9", KeyCode::Alpha9},   {"F1", KeyCode::F1},               {"F12", KeyCode::F12},
        {"UpArrow", KeyCode::UpArrow}, {"LeftControl", KeyCode::LeftControl}, {"Mouse2", KeyCode::Mouse2},
        {"", std::nullopt},            {"None", std::nullopt},            {"F13", std::nullopt},
        {"AA", std::nullopt},          {"Alpha10", std::nullopt},         {"Esc ape", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Input::KeyFromName(c.name), c.key) << c.name;

    // Walks the numeric values from 1 to Mouse2, so a key added in that range must have a name
    // that maps back to the same key.
    for (int i = 1; i <= static_cast<int>(KeyCode::Mouse2); ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key) << Input::KeyName(key);
    }
}

TEST(Screen, SizeAndSafeArea) {
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));
    EXPECT_EQ(Screen::dpi(), 326.0f);
    // Sizes below 1 become 1, which keeps divisions by the screen size defined.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    // The size is static and outlives this test, so it is put back for whatever runs next.
    Screen::SetSize(750, 1334);
}

}  // namespace
