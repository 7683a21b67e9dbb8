#pragma once
// Opens an island window of a later part of the game by name when its template exists;
// until then a plain notice stands in for it, titled in Japanese by what the window is
// ("ねこ", "ハート", ...) with the text "この画面は準備中です". The window's class name
// goes to the log only. With onGoOn the notice asks yes or no and yes runs it, standing
// in for the window's own way on (the star notice's continue).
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
    // The notice's title for a window: the parameter's own title where it carries one (the
    // star notice), else the window's plain name, else "準備中".
    static std::string Title(const std::string& windowName, const std::shared_ptr<WindowParameter>& para = nullptr);
    // The notice's text.
    static std::string Text();
};
