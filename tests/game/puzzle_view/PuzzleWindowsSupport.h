/*
 * Drives the puzzle scene frame by frame, so that a test can start a play, act on it and look at
 * the window that results. Play goes through Load, waits until the board takes input, and only
 * then makes sure the master data is there and starts recording pauses. The wait helpers step
 * frames until a window is shown or gone, or until their limit runs out. Pauses land in a list
 * outside the class because their listener is a plain function, while analytics names are kept in
 * the fixture. Both hooks are undone in TearDown.
 */
#pragma once
// The puzzle scene on the Local server type with a test stage, and what the window tests
// ask of it: windows by class, the pause events, the analytics log, coins, a lost play.
#include "engine/core/Log.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/master/MasterCharacterExp.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/UserInfo.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/framework/ui/params/ToStageWindowPara.h"
#include "game/meta/HMStageData.h"
#include "game/meta/MapStageWindiow.h"
#include "game/puzzle/turn/LimitMoveCount.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/PuzzleEndState.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/LeftTargetItem.h"
#include "engine/ui/Button.h"
#include "game/puzzle_view/hud/HardModeScoreView.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/hud/StageScoreMenuItem.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/puzzle_view/windows/PuzzleFailedWindow.h"
#include "game/puzzle_view/windows/PuzzleItemEffectWindow.h"
#include "game/puzzle_view/windows/PuzzlePauseWindow.h"
#include "game/puzzle_view/windows/PuzzleScoreTargetWindow.h"
#include "game/puzzle_view/windows/PuzzleShuffleWindow.h"
#include "game/puzzle_view/windows/PuzzleTutorialWindow.h"
#include "game/data/master/TutorialTextMaster.h"
#include "game/framework/ui/params/ToTutorialWindowArg.h"
#include "game/puzzle_view/windows/PuzzleStartWindow.h"
#include "game/puzzle_view/windows/ResultBGWindow.h"
#include "game/puzzle_view/windows/ResultBondsWindow.h"
#include "game/puzzle_view/windows/ResultRewardWindow.h"
#include "game/puzzle_view/windows/ResultScoreWindow.h"
#include "support/HeadlessTest.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>


namespace puzzle_windows_test {

using namespace puzzle_test;

// The stage is cached under this number and the same number goes into the test-stage setting,
// which is how the scene comes to load it.
constexpr int kStage = 7101;

inline std::vector<bool> g_pauses;
// A named function can be handed to RemoveListener by the same address it was added with.
inline void OnPause(const OnGamePauseEventArgs& e) { g_pauses.push_back(e.IsPause); }

class PuzzleWindowsTest : public HeadlessTest {
protected:
    void SetUp() override {
        // At 30 frames a second, the default wait of 900 frames is 30 s of play.
        StartEngine(1.0f / 30);
        g_pauses.clear();
        analytics.clear();
        Connections::LogAnalyticsEvent = [this](const std::string& name) { analytics.push_back(name); };
    }
    void TearDown() override {
        // The hook captures this fixture, so it must not outlive it.
        Connections::LogAnalyticsEvent = nullptr;
        EventManager::Instance()->RemoveListener(&OnPause);
        HeadlessTest::TearDown();
    }

    // The cached stage and both settings have to be in place before the scene load is requested.
    // Load returns without waiting for the scene, so a test can use it alone to watch the opening.
    void Load(std::shared_ptr<PuzzleStageData> stage, std::uint32_t seed = 5) {
        ASSERT_TRUE(stage);
        CacheStage(kStage, stage);
        engine::Settings::Set("puzzle.testStage", kStage);
        // A fixed seed makes the random choices of a play repeat from run to run.
        engine::Settings::Set("randomSeed", static_cast<int>(seed));
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("Puzzle");
    }
    void Play(std::shared_ptr<PuzzleStageData> stage) {
        Load(std::move(stage));
        // A failed assertion leaves only Play, not the test that called it.
        ASSERT_TRUE(FramesUntil(Waiting, 900)) << "the board never took input";
        Frames(2);
        if (!DataManager::Instance()->isLoadedMasterData) {
            ASSERT_TRUE(DataManager::Instance()->LoadMasterData());
        }
        // The listener is added once the board takes input, so pauses during the opening are not
        // recorded.
        EventManager::Instance()->AddListener(&OnPause);
        g_pauses.clear();
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more at the end, so one met on the last frame still counts.
    static bool FramesUntil(const std::function<bool()>& pred, int max = 900) {
        for (int i = 0; i < max && !pred(); ++i) Frames(1);
        return pred();
    }
    static PuzzleUIManager* UI() { return PuzzleUIManager::Instance(); }
    template <class T>
    static T* Window() {
        return UI() ? UI()->GetWindow<T>() : nullptr;
    }
    // Open, its open animation over.
    static bool Shown(WindowBase* w) { return w && w->IsOpen() && !w->isInAni(); }
    template <class T>
    static T* WaitShown(int max = 300) {
        // The window is looked up anew on each frame, since it may not exist yet when the wait
        // begins.
        FramesUntil([] { return Shown(Window<T>()); }, max);
        return Shown(Window<T>()) ? Window<T>() : nullptr;
    }
    template <class T>
    static bool WaitGone(int max = 300) {
        // Gone means that the manager no longer returns the window; one that is merely closed but
        // still held does not count.
        return FramesUntil([] { return Window<T>() == nullptr; }, max);
    }
    static std::shared_ptr<MapToPuzzleData> MtP() { return DataManager::Instance()->MapToPuzzleData; }
    static std::shared_ptr<UserInfo> User() { return DataManager::Instance()->GetData<UserInfo>(); }
    // Needs a loaded user. The changed object is also passed to UpdateData, so the new amount goes
    // through the store's update and is not just a field write.
    static void SetCoins(int coins) {
        User()->coin = coins;
        DataManager::Instance()->UpdateData<UserInfo>(ApiDefine::user_info, User());
    }
    static int Moves() { return PuzzleMainWindow::Current()->GetRemainingMoveCount(); }
    bool Logged(const std::string& name) const { return std::find(analytics.begin(), analytics.end(), name) != analytics.end(); }
    // Ends the play as lost; the end state opens the failed window.
    PuzzleFailedWindow* Lose() {
        PuzzleMainWindow::Current()->OnClick_Lost();
        // Null comes back if either wait runs out, so callers check the result before using the
        // window.
        if (!FramesUntil([] { return Panel()->NowState() == PuzzlePanel::State::PuzzleEnd; })) return nullptr;
        return WaitShown<PuzzleFailedWindow>();
    }
    static void SaveShot(const std::string& name) {
        const char* dir = std::getenv("LUMORA_WINDOW_SHOTS");
        if (!dir) return;
        // The capture is requested first, the frame then draws it, and only after that is it
        // saved. Without the environment variable nothing happens.
        engine::VideoSystem::RequestCapture();
        Frames(1);
        engine::VideoSystem::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    std::vector<std::string> analytics;
};

// Two missions on a board with a move (so nothing is shuffled by itself): the three 6s
// match when (2, 2) goes down.
inline std::shared_ptr<PuzzleStageData> TwoMissions(int moves = 12) {
    // Moving (2, 2) down to (2, 1) lines it up with (0, 1) and (1, 1). Those three 6s are fewer
    // than the first target of 9, so this match alone does not finish it.
    return MakeStage(kStage, moves, {"R_Delete:6:9", "R_Delete:5:30"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}});
}


}  // namespace puzzle_windows_test
