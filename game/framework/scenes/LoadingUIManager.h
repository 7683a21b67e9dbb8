#pragma once
// The loading scene's window manager.
#include "game/framework/ui/BaseUIManager.h"

class LoadingUIManager : public BaseUIManager {
public:
    static LoadingUIManager* Instance();
    void Init() override;
};
