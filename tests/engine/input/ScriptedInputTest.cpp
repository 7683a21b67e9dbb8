/*
 * Checks the player that turns a text script into injected input on given frames. A script is
 * loaded from text or a file, Apply is then called once a frame after Input::BeginFrame, and the
 * resulting state is read back through Input. Play does this over a range of frames and writes the
 * events down as one string, which the tests compare. The remaining tests cover rejected scripts,
 * pause and resume, and when a script counts as finished.
 */
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Files.h"
#include "tests/engine/storage/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Input;
using engine::KeyCode;
using engine::Screen;
using engine::ScriptedInput;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Script coordinates are scaled to the screen, so the expected positions depend on this
        // size.
        Screen::SetSize(750, 1334);
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(750, 1334);
    }

    // Drives frames first..last as the main loop does and writes down what the game sees:
    // "12 press@375,434 | 13 release@375,434 | 20 +Escape | 21 -Escape".
    std::string Play(int first, int last, float dt = kDt) {
        std::vector<std::string> frames;
        // Starts from the pointer's present place, so a position left by earlier input is not
        // taken for a move.
        engine::Vector3 before = Input::mousePosition();
        for (int f = first; f <= last; ++f) {
            // BeginFrame must come first: it clears the last frame's edges, and after Apply it
            // would wipe out what was just injected.
            Input::BeginFrame();
            player.Apply(f, dt);
            std::string seen;
            auto p = Input::mousePosition();
            auto at = fmt::format("@{:g},{:g}", p.x, p.y);
            if (Input::GetMouseButtonUp(0)) seen += " release" + at;
            if (Input::GetMouseButtonDown(0)) seen += " press" + at;
            // A move is noted only between the press and release frames, since those two already
            // print the position.
            if (!Input::GetMouseButtonDown(0) && !Input::GetMouseButtonUp(0) && Input::GetMouseButton(0) && p != before)
                seen += " move" + at;
            before = p;
            // Stops before Mouse0, as the mouse button is reported above. Keys pressed in the same
            // frame come out in KeyCode order, whatever their order in the script.
            for (int k = 1; k < static_cast<int>(KeyCode::Mouse0); ++k) {
                auto key = static_cast<KeyCode>(k);
                if (Input::GetKeyDown(key)) seen += " +" + std::string(Input::KeyName(key));
                if (Input::GetKeyUp(key)) seen += " -" + std::string(Input::KeyName(key));
            }
            if (!seen.empty()) frames.push_back(std::to_string(f) + seen);
        }
        return fmt::format("{}", fmt::join(frames, " | "));
    }

    ScriptedInput player;
};

TEST_F(ScriptedInputTest, LinesBecomeInputOnTheirFrames) {
    struct Case {
        const char* name;
        const char* script;
        std::string expected;
        int screenW = 750, screenH = 1334;
        int firstFrame = 0;
    };
    // Scripts place y from the top for a 750x1334 screen, while Input counts from the bottom: 1334
    // - 900 = 434. At 1500x2668 both axes double, giving x 750 and y 2668 - 1800 = 868. The 0.05 s
    // drag takes 3 frames at 60 fps, each moving 80 / 3 = 26.667.
    const Case cases[] = {
        {"tap: press, release next frame, y flipped", "frame 3 tap 375 900", "3 press@375,434 | 4 release@375,434"},
        {"tap on a larger screen is scaled", "frame 3 tap 375 900", "3 press@750,868 | 4 release@750,868", 1500, 2668},
        {"drag moves a step a frame and releases on arrival", "frame 10 drag 300 700 300 780 0.05",
         "10 press@300,634 | 11 move@300,607.333 | 12 move@300,580.667 | 13 release@300,554"},
        {"drag of no time", "frame 1 drag 0 0 750 1334 0", "1 press@0,1334 | 2 release@750,0"},
        {"key: pressed, released next frame", "frame 5 key Escape", "5 +Escape | 6 -Escape"},
        {"down and up apart", "frame 2 down 100 200\nframe 4 up 120 220", "2 press@100,1134 | 4 release@120,1114"},
        {"comments, blanks, any order, several per frame",
         "# start\n\n  frame 7 key A   # trailing\r\nframe 2 key B\n\tframe 2 key Space\n",
         "2 +Space +B | 3 -Space -B | 7 +A | 8 -A"},
        {"frames already past play at the first Apply", "frame 3 tap 10 10\nframe 40 key F1",
         "10 press@10,1324 | 11 release@10,1324 | 40 +F1 | 41 -F1", 750, 1334, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Screen::SetSize(c.screenW, c.screenH);
        std::string error;
        ASSERT_TRUE(player.LoadText(c.script, &error)) << error;
        EXPECT_FALSE(player.finished());
        // The range runs to frame 50, past the latest event at 41, so a stray extra event would
        // show up in the string.
        EXPECT_EQ(Play(c.firstFrame, 50), c.expected);
        EXPECT_TRUE(player.finished());
    }
}

TEST_F(ScriptedInputTest, DragFollowsTheFrameTimeGiven) {
    // 0.2 s at 60 fps is 12 steps; float sums of 1/60 must not add a 13th.
    ASSERT_TRUE(player.LoadText("frame 0 drag 0 0 0 120 0.2", nullptr));
    // Each of the 12 steps moves 10: after 11 the pointer is at 1334 - 110 = 1224, and the twelfth
    // both arrives at 1214 and releases.
    std::string trace = Play(0, 20);
    EXPECT_NE(trace.find("11 move@0,1224 | 12 release@0,1214"), std::string::npos) << trace;

    // One second at 50 fps is 50 steps, although fifty float 0.02s sum to a little under 1.
    ASSERT_TRUE(player.LoadText("frame 0 drag 0 0 0 600 1", nullptr));
    Input::Reset();
    // Each of the 50 steps moves 12, so frame 49 stands at 1334 - 588 = 746 and frame 50 releases
    // at 734.
    trace = Play(0, 60, 0.02f);
    EXPECT_NE(trace.find("49 move@0,746 | 50 release@0,734"), std::string::npos) << trace;
}

TEST_F(ScriptedInputTest, BadLineIsReportedAndLoadsNothing) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frame 1 tap 10 20\nframe x tap 1 2", "line 2: bad frame number \"x\""},
        {"frame -1 tap 1 2", "line 1: bad frame number \"-1\""},
        {"tap 1 2", "line 1: expected \"frame <number> <command> ...\""},
        {"frame 1", "line 1: expected"},
        {"frame 1 tapp 1 2", "line 1: unknown command \"tapp\""},
        {"frame 1 tap 1", "line 1: tap takes x y, got 1 values"},
        {"\n\n# note\nframe 1 tap 1 2 3", "line 4: tap takes x y, got 3 values"},
        {"frame 1 tap 1 nan", "line 1: bad number \"nan\""},
        {"frame 1 tap 1 2px", "line 1: bad number \"2px\""},
        {"frame 1 drag 1 2 3 4", "line 1: drag takes x1 y1 x2 y2 seconds, got 4 values"},
        {"frame 1 drag 1 2 3 4 -0.5", "line 1: drag time must not be negative"},
        {"frame 1 key Nope", "line 1: unknown key \"Nope\""},
        {"frame 1 key", "line 1: key takes a key name, got 0 values"},
        {"frame 1 pause now", "line 1: pause takes nothing, got 1 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Input::Reset();
        // Loads a good script first, so that the failed load has something it could damage.
        ASSERT_TRUE(player.LoadText("frame 1 key Q", nullptr));
        std::string error;
        EXPECT_FALSE(player.LoadText(c.script, &error));
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
        EXPECT_EQ(Play(0, 5), "1 +Q | 2 -Q") << "the earlier script is kept whole";
    }

    engine::LogCapture log;
    // Without a place to put the error, the message goes to the log instead.
    EXPECT_FALSE(player.LoadText("frame 1 jump", nullptr));
    EXPECT_TRUE(log.Contains("ScriptedInput: line 1: unknown command \"jump\"")) << log.Text();
}

TEST_F(ScriptedInputTest, PauseAndResumeReachTheHandler) {
    std::vector<std::string> calls;
    player.SetPauseHandler([&](bool paused) { calls.push_back(fmt::format("{}", paused ? "pause" : "resume")); });
    ASSERT_TRUE(player.LoadText("frame 160 pause\nframe 170 resume", nullptr));
    // Split at frame 165 to show that the resume, due at 170, is held back and keeps the script
    // unfinished.
    for (int f = 0; f <= 165; ++f) player.Apply(f, kDt);
    EXPECT_EQ(calls, std::vector<std::string>{"pause"});
    EXPECT_FALSE(player.finished());
    for (int f = 166; f <= 170; ++f) player.Apply(f, kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(player.finished());

    // With nobody listening it is only logged.
    engine::LogCapture log;
    // An empty handler removes the earlier one; the command is still consumed, and the log names
    // its line.
    player.SetPauseHandler(nullptr);
    ASSERT_TRUE(player.LoadText("frame 1 pause", nullptr));
    player.Apply(1, kDt);
    EXPECT_TRUE(log.Contains("line 1: pause but nothing listens")) << log.Text();
}

TEST_F(ScriptedInputTest, FinishedWaitsForTheLastRelease) {
    EXPECT_TRUE(player.finished()) << "nothing loaded";
    ASSERT_TRUE(player.LoadText("frame 2 tap 1 1", nullptr));
    Input::BeginFrame();
    // The tap's release falls on the frame after the press, so a caller that stopped when the last
    // line had started would leave the button down.
    player.Apply(2, kDt);
    EXPECT_FALSE(player.finished()) << "the button is still down";
    Input::BeginFrame();
    player.Apply(3, kDt);
    EXPECT_TRUE(player.finished());

    ASSERT_TRUE(player.LoadText("frame 9 key A", nullptr));
    player.Clear();
    EXPECT_TRUE(player.finished());
    // Frame 9 lies inside the range, so the empty string shows that Clear dropped the waiting key.
    EXPECT_EQ(Play(0, 12), "");
}

TEST_F(ScriptedInputTest, LoadsFromAFile) {
    lumora_test::TempFolder tmp;
    const std::string path = tmp / "input.txt";
    ASSERT_TRUE(engine::WriteFileAtomic(path, "# title screen\nframe 4 key Return\n"));
    std::string error;
    ASSERT_TRUE(player.Load(path, &error)) << error;
    EXPECT_EQ(Play(0, 6), "4 +Return | 5 -Return");

    ASSERT_TRUE(engine::WriteFileAtomic(path, "frame 1 key Return\nframe 2 tap\n"));
    EXPECT_FALSE(player.Load(path, &error));
    // Errors from a file carry its path in front of the line number; a file that cannot be read is
    // named as well.
    EXPECT_EQ(error, path + ": line 2: tap takes x y, got 0 values");
    EXPECT_FALSE(player.Load(tmp / "missing.txt", &error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
}

}  // namespace
