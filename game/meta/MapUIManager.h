#pragma once
// The island scene's window manager. Every island window comes from the built-in
// resources once PrepareWindowCache has run.
#include "game/framework/ui/BaseUIManager.h"

class MapUIManager : public BaseUIManager {
public:
    static MapUIManager* Instance();
    void Init() override;
    void ClearAll() override;
    engine::Routine PrepareWindowCache() override;
};
