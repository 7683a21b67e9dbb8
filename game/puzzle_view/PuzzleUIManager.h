#pragma once
// The puzzle scene's window manager, with the puzzle's main window.
#include "game/framework/ui/BaseUIManager.h"

#include <memory>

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

    void Init() override;
    void Update() override;
    void ClearAll() override;
    engine::Routine PrepareWindowCache() override;
};
