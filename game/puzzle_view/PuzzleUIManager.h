#pragma once
// The puzzle scene's window manager, with the puzzle's main window.
#include "game/framework/ui/BaseUIManager.h"

class PuzzleUIManager : public BaseUIManager {
public:
    static PuzzleUIManager* Instance();
    // The puzzle's main window (set by the puzzle scene when it opens it).
    engine::Ref<WindowBase> Main;

    void Init() override;
    void Update() override;
    void ClearAll() override;
    engine::Routine PrepareWindowCache() override;
};
