/*
 * Carries the choice between changing the mail or the password, together with the account's
 * present mail and password, into the window that makes the change.
 */
#pragma once
// TitleTransferMailChangeWindow: what is changed, and the account as it is.
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToTransferMailChangeWindowPara : public WindowParameter {
public:
    enum class TypeChangeTransfer : int { Mail = 0, Passwd = 1 };
    ToTransferMailChangeWindowPara(TypeChangeTransfer type, std::string mail, std::string passwd)
        : Type(type), Mail(std::move(mail)), Passwd(std::move(passwd)) {}
    TypeChangeTransfer Type = TypeChangeTransfer::Mail;
    std::string Mail;
    std::string Passwd;
};
