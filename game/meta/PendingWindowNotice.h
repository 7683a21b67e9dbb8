#pragma once
// Opens an island window of a later part of the game by name when its template exists;
// until then a plain notice names the window in its text. With onGoOn the notice asks yes or no and
// yes runs it, standing in for the window's own way on (the star notice's continue).
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/WindowParameter.h"

#include <memory>
#include <string>

class BaseUIManager;
class WindowBase;

class PendingWindowNotice {
public:
    // The window, or null when the notice was shown in its place (or nothing opened).
    static WindowBase* Open(BaseUIManager* ui, const std::string& windowName, std::shared_ptr<WindowParameter> para,
                            NoParameterDel onGoOn = nullptr);
    static bool Exists(BaseUIManager* ui, const std::string& windowName);
};
