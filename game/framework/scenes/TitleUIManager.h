#pragma once
// The title scene's window manager.
#include "game/framework/ui/BaseUIManager.h"

class TitleUIManager : public BaseUIManager {
public:
    static TitleUIManager* Instance();
    void Init() override;
};
