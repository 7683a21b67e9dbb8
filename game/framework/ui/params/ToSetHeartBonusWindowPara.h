#pragma once
// SetHeartBonusWindow: the hearts chosen so far, and where the choice goes.

#include "game/framework/ui/WindowParameter.h"

class ToSetHeartBonusWindowPara : public WindowParameter {
public:
    ToSetHeartBonusWindowPara(int valueCurrent, Int2ParameterDel callback) : CallbackOnClose(std::move(callback)), ValueCurrent(valueCurrent) {}
    Int2ParameterDel CallbackOnClose;
    int ValueCurrent = 1;
};
