#pragma once
// The arguments of AgeConfirmWindow: the answer, run after the window has closed.
#include "game/framework/ui/WindowParameter.h"

class ToAgeConfirmWindowPara : public WindowParameter {
public:
    explicit ToAgeConfirmWindowPara(BoolParameterDel onBoolCloseAniEnd) : OnBoolCloseAniEnd(std::move(onBoolCloseAniEnd)) {}
    BoolParameterDel OnBoolCloseAniEnd;
};
