// The map actions stories ask for: what each does to the island and when the story goes on.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/TextWindow.h"
#include "game/island/ADVTestFixture.h"

namespace {

// Sends single story actions to MapActionExecutor and checks what they do to a recording island
// and when they let the story go on. Para builds a command that is already held, Run executes it,
// and Held tells whether the executor has released it. The island notes its calls as text in
// island->calls and keeps its object ids in island->objects; both carry over between runs, so
// tests that run several cases clear the calls in between.
class MapActionTest : public ADVTestFixture {
protected:
    // A held custom-message row for the action and its arguments.
    ADVParam Para(std::vector<std::string> args, bool firstPlay = true) {
        // The three routing cells take the first three of these seven columns, which leaves room
        // for an action name and three arguments.
        auto header = std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"Command", "Arg1", "Arg2", "Arg3", "Arg4", "Arg5", "Arg6"});
        std::vector<std::string> cells{"SendMessage", "ADVManager", "ReceiveCustomMessage"};
        cells.insert(cells.end(), args.begin(), args.end());
        auto cmd = std::make_shared<engine::vn::AdvCustomMessageCommand>(engine::vn::ScenarioRow(header, cells, 1));
        // Held from the start, so a later false from Held proves that the executor let go.
        cmd->SetWait(true);
        return ADVParam::ToADVParam(cmd, nullptr, firstPlay);
    }
    // One island object fills all three manager roles. The executor is a temporary that is gone
    // when this line ends, so whatever happens in later frames cannot depend on it.
    void Run(const ADVParam& p) { MapActionExecutor(island, island, island).OnADVCall(p); }
    static bool Held(const ADVParam& p) { return p.command->IsWait(); }
    // A window that exists but is not open counts as none, which keeps a closing popup apart from
    // an open one.
    TextWindow* OpenText() const {
        auto* w = ui->GetWindow<TextWindow>();
        return w && w->IsOpen() ? w : nullptr;
    }
    std::string Calls() const {
        std::string s;
        // Joins the calls in the order they were made, so one comparison checks both their content
        // and their order; no calls give an empty string.
        for (auto& c : island->calls) s += (s.empty() ? "" : "; ") + c;
        return s;
    }
};

}  // namespace

TEST_F(MapActionTest, ActionsThatGoOnAtOnce) {
    // Rows with firstPlay false are replays, which must leave the map alone. A missing character
    // number is passed on as 0, and the position 0, 0 for DeleteMapObj causes no camera move.
    // CameraTeleport takes a mode first and then x and z; mode 1 jumps at once.
    struct Case {
        std::vector<std::string> args;
        bool firstPlay;
        std::string calls;
    } cases[] = {
        {{"Hide3DChara", "1"}, true, "HideChara 1"},
        {{"Hide3DChara", "2"}, true, "HideChara 2"},
        {{"Hide3DChara"}, true, "HideChara 0"},
        {{"Show3DChara"}, true, "ShowChara"},
        {{"UnlockNextArea"}, true, "UnlockNextArea"},
        {{"UnlockNextArea"}, false, ""},
        {{"CreateMapObj", "12"}, true, "CreateMapObj 12"},
        {{"CreateMapObj", "12"}, false, ""},
        {{"DeleteMapObj", "49", "0", "0"}, true, "DeleteMapObj 49"},
        {{"CameraTeleport", "1", "2", "-3"}, true, "SetCameraPos(2,-3)"},
        {{"StopSkip"}, true, ""},
        {{"StopMapBGM"}, true, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        island->calls.clear();
        // Reset for each row, so that 49 is there to delete and 12 is free to create.
        island->objects = {49};
        ADVParam p = Para(c.args, c.firstPlay);
        Run(p);
        EXPECT_FALSE(Held(p)) << "goes on at once";
        EXPECT_EQ(Calls(), c.calls);
    }
}

TEST_F(MapActionTest, MapObjectsWithAPositionWaitForTheCameraAndAMoment) {
    for (bool firstPlay : {true, false}) {
        SCOPED_TRACE(firstPlay ? "first play" : "replay");
        island->calls.clear();
        island->objects = {49};
        ADVParam p = Para({"CreateMapObj", "12", "1.5", "-2"}, firstPlay);
        Run(p);
        // Only the glide has been asked for; the object itself has to wait for the arrival.
        EXPECT_EQ(Calls(), "ForceMoveTo(1.5,-2)");
        Frames(5);
        EXPECT_TRUE(Held(p)) << "the camera has not arrived";
        island->Arrive();
        // A replay makes the same camera move and the same pause, but creates nothing.
        EXPECT_EQ(island->IsExist(12), firstPlay) << "a replay keeps the map as it is";
        Frames(5);  // 0.5 s
        EXPECT_TRUE(Held(p));
        // Frames last 0.1 s here: five make 0.5 s, still short of the 0.7 s pause, and three more
        // make 0.8 s.
        Frames(3);
        EXPECT_FALSE(Held(p)) << "0.7 s after the arrival";
    }
    // Deleting works the same way.
    ADVParam d = Para({"DeleteMapObj", "49", "1", "1"});
    // Object 49 is still there from the last pass of the loop, which only dealt with 12.
    Run(d);
    island->Arrive();
    EXPECT_FALSE(island->IsExist(49));
}

TEST_F(MapActionTest, AMissingOrDoubledMapObjectIsReportedAndTheStoryGoesOn) {
    engine::LogCapture log;
    // Nothing in this test fills island->objects, so it relies on the fixture's island having 49
    // and lacking 7.
    ADVParam twice = Para({"CreateMapObj", "49", "1", "1"});
    Run(twice);
    EXPECT_FALSE(Held(twice));
    EXPECT_TRUE(log.Contains("Map obj '49' already exist !!"));
    ADVParam missing = Para({"DeleteMapObj", "7"});
    Run(missing);
    EXPECT_FALSE(Held(missing));
    EXPECT_TRUE(log.Contains("Map obj '7' not exist !!"));
    EXPECT_TRUE(island->calls.empty()) << "no camera move, the map unchanged";
    // The error window takes some frames to open. Unlike a requested popup it does not hold the
    // story, which was released above.
    ASSERT_TRUE(FramesUntil([&] { return OpenText() != nullptr; }));
    EXPECT_EQ(OpenText()->title->text, "Error");
    // On a replay the check is skipped: nothing changes anyway.
    ADVParam replay = Para({"CreateMapObj", "49"}, false);
    Run(replay);
    EXPECT_FALSE(Held(replay));
}

TEST_F(MapActionTest, PopupsHoldTheStoryUntilTheyStartToClose) {
    struct Case {
        std::vector<std::string> args;
        std::string title, text;
    } cases[] = {
        {{"ShowPopup", "お知らせ", "橋ができました"}, "お知らせ", "橋ができました"},
        {{""}, "パラメータ エラー", "パラメータ エラー.................."},
        {{"Bogus", "1"}, "パラメータ エラー", "パラメータ エラー.................."},
    };
    for (auto& c : cases) {
        ADVParam p = Para(c.args);
        Run(p);
        // Waits until the opening animation is over, so that the click meets a settled window.
        ASSERT_TRUE(FramesUntil([&] { return OpenText() && !OpenText()->isInAni(); }));
        EXPECT_EQ(OpenText()->title->text, c.title);
        EXPECT_EQ(OpenText()->text->text, c.text);
        Frames(3);
        EXPECT_TRUE(Held(p));
        OpenText()->OnClick_OK();
        Frames(2);
        EXPECT_FALSE(Held(p)) << "goes on while the window closes";
        // The window must be gone before the next row, or OpenText could return the old one.
        ASSERT_TRUE(FramesUntil([&] { return ui->GetWindow<TextWindow>() == nullptr; }));
    }
}

TEST_F(MapActionTest, MovingThePlayerAndTheFadedCameraJumpHappenBehindBlack) {
    ADVParam move = Para({"MoveMapChara", "0.7", "-0.7"});
    Run(move);
    EXPECT_TRUE(island->calls.empty()) << "first the fade to black";
    ASSERT_TRUE(FramesUntil([&] { return !island->calls.empty(); }, 100));
    EXPECT_TRUE(ui->IsBack());
    // Both calls are recorded while the screen is black, the characters first and then the camera
    // to the same point.
    EXPECT_EQ(Calls(), "SetPlayerCharasPos(0.7,-0.7); SetCameraPos(0.7,-0.7)");
    EXPECT_TRUE(Held(move));
    ASSERT_TRUE(FramesUntil([&] { return !Held(move); }, 100));
    // Checked without another frame in between: the story is released only once the black is gone.
    EXPECT_FALSE(ui->IsBack());

    island->calls.clear();
    // Mode 2 makes the same jump as mode 1, but behind a fade, so the command stays held for a
    // while.
    ADVParam jump = Para({"CameraTeleport", "2", "3", "4"});
    Run(jump);
    ASSERT_TRUE(FramesUntil([&] { return !Held(jump); }, 200));
    EXPECT_EQ(Calls(), "SetCameraPos(3,4)");
}

TEST_F(MapActionTest, TheStoryEndCameraIsForgottenByTheNextAction) {
    // Mode 3 moves nothing now. It stores the point in a static member, which outlives the
    // temporary executor and can be read when the story ends.
    Run(Para({"CameraTeleport", "3", "5", "6"}));
    ASSERT_TRUE(MapActionExecutor::TeleportCameraWhenADVOver);
    EXPECT_FLOAT_EQ(MapActionExecutor::TeleportCameraWhenADVOver->z, 6);
    EXPECT_TRUE(island->calls.empty());
    Run(Para({"StopSkip"}));
    EXPECT_FALSE(MapActionExecutor::TeleportCameraWhenADVOver) << "a later action in the same story clears it";
}

TEST_F(MapActionTest, TextAlignmentAndSkipReachIntoTheStoryEngine) {
    adv->PlayDirectly("選択肢テスト", nullptr, nullptr);
    auto* eng = Engine();
    ASSERT_NE(eng, nullptr);
    // Switched on by hand, so that StopSkip has something to switch off.
    eng->Config.isSkip = true;
    auto* box = dynamic_cast<engine::RectTransform*>(eng->FindUiObject("MessageTexts")->transform());
    auto* text = eng->FindUiObject("MessageText")->GetComponent<engine::Text>();
    ADVParam up = Para({"TextAlignment", "250"});
    // Para passes no engine, so actions that reach into the story engine need it set here.
    up.AdvEngine = eng;
    Run(up);
    EXPECT_FALSE(Held(up));
    EXPECT_EQ(box->anchoredPosition(), engine::Vector2(0, 250));
    EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleCenter);
    ADVParam back = Para({"TextAlignment", "0"});
    back.AdvEngine = eng;
    // 0 is the way back: it returns the box to its place and the text to the upper left, where 250
    // had raised the box and centred the text.
    Run(back);
    EXPECT_EQ(box->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(text->alignment, engine::TextAnchor::UpperLeft);
    ADVParam skip = Para({"StopSkip"});
    skip.AdvEngine = eng;
    Run(skip);
    EXPECT_FALSE(eng->Config.isSkip);
    // Outside the island (no managers) the island actions go on without doing anything.
    ADVParam focus = Para({"MapFoucs", "1", "1"});
    // Even with no managers the command must be released, or the story would wait forever.
    MapActionExecutor(nullptr, nullptr, nullptr).OnADVCall(focus);
    EXPECT_FALSE(Held(focus));
}
