#pragma once
// The puzzle scene's window manager, with the puzzle's main window.
#include "game/framework/ui/BaseUIManager.h"

#include <memory>
#include <string>
#include <vector>

class MissionTargetItem;
class PuzzleMainWindow;
class PuzzleStageData;

class PuzzleUIManager : public BaseUIManager {
public:
    static PuzzleUIManager* Instance();
    // The puzzle's main window (set by the puzzle scene when it opens it).
    engine::Ref<WindowBase> Main;
    int NowStageID = 0;

    // Opens the heads-up display without animation, filling the canvas.
    PuzzleMainWindow* OpenMainWindow(const std::shared_ptr<PuzzleStageData>& data);
    // Opens a window of the play only when its template exists; null (quietly) otherwise.
    // The puzzle's windows are built step by step, and a missing one is skipped.
    WindowBase* OpenIfPresent(const std::string& name, std::shared_ptr<WindowParameter> p);
    // The end of a won play: the board's pictures (the children of board) are hidden, the display closed and the result pages
    // open, leading back to the island. False (nothing done) without their template.
    bool OpenResultWindows(engine::GameObject* board);
    // A lost play (or any end of a publisher-event stage): the failed window with the
    // display's missions; onPlayerContinue runs once a continue was bought.
    bool OpenFailedWindow(bool isOrvaneEvent, NoParameterDel onPlayerContinue);
    // The display's mission rows as the pause and failed windows take them.
    std::vector<engine::Ref<MissionTargetItem>> CurrentMissionRows() const;

    void Init() override;
    void Update() override;
    void ClearAll() override;
    engine::Routine PrepareWindowCache() override;
};
