#pragma once
// The current scene's window manager.
#include "engine/core/Component.h"

#include <string>

class BaseUIManager : public engine::Behaviour {
public:
    // The current scene's manager, or null.
    static BaseUIManager* Instance();
    void ShowLoadingIcon(bool isShow, const std::string& text);
    bool isLoadingIconShown() const { return loadingShown_; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool loadingShown_ = false;
};
