#pragma once
// The size prompt of the download: a text dialog with only OK, under its own window name
// and template (UI/AssetDLSizeWindow), so that it can be told apart from other dialogs.
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"

#include <string>

class AssetDLSizeWindowPara : public ToTextWindowPara {
public:
    AssetDLSizeWindowPara(std::string title, std::string body)
        : ToTextWindowPara(std::move(title), std::move(body), TextWindowType::ButtonOK, NoParameterDel{}) {}
};

class AssetDLSizeWindow : public TextWindow {
public:
    // Opens the prompt on the current scene's window manager; onClosed runs once it has
    // closed. False when there is no manager or the window could not be opened.
    static bool OpenPrompt(const std::string& title, const std::string& text, NoParameterDel onClosed);
};
