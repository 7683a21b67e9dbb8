#pragma once
// TitleTransferMailWindow: the transfer account shown (the password is never shown in the clear).
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToTransferMailWindowPara : public WindowParameter {
public:
    ToTransferMailWindowPara(std::string mail, std::string passwd) : Mail(std::move(mail)), Passwd(std::move(passwd)) {}
    std::string Mail;
    std::string Passwd;
};
