#pragma once
// The loading scene's window manager.
#include "game/framework/ui/BaseUIManager.h"

class LoadingUIManager : public BaseUIManager {
public:
    static LoadingUIManager* Instance();
    // Also hands the asset loader's download routine the way to this scene's loading window.
    void Init() override;
    // LoadingMainWindow, without the open animation.
    void OpenMainWindow();
};
