#pragma once
// TitleAgreeTermsWindow: what runs once the terms were accepted.

#include "game/framework/ui/WindowParameter.h"

class ToAgreeTermsPara : public WindowParameter {
public:
    explicit ToAgreeTermsPara(NoParameterDel onClickAgree) : OnClickAgree(std::move(onClickAgree)) {}
    NoParameterDel OnClickAgree;
};
