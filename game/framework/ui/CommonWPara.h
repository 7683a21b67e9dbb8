/*
 * Carries the title, message and kind of window to open; the default is an alert.
 */
#pragma once
// The arguments of CommonWindow.
#include "game/framework/ui/WindowParameter.h"

#include <string>

class CommonWPara : public WindowParameter {
public:
    enum class Type : int { ALERT = 0, CONFIRM = 1 };
    Type CType = Type::ALERT;
    std::string Title;
    std::string Message;
};
