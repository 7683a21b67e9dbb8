#pragma once
// MapWriteMailWindow: whom the mail goes to, and what runs after it closed (set by the caller).
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToWriteMailWindowPara : public WindowParameter {
public:
    ToWriteMailWindowPara() = default;
    ToWriteMailWindowPara(std::string name, int toUserId) : ToUserName(std::move(name)), ToUserID(toUserId) {}
    std::string ToUserName;
    int ToUserID = 0;
    NoParameterDel NewOnCloseAniEnd;
};
