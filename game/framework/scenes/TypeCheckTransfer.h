#pragma once
// Which input of the transfer windows a check is about.
enum class TypeCheckTransfer : int {
    MailNew = 0,
    MailOld = 1,
    Mail = 2,
    PasswdNew = 3,
    PasswdOld = 4,
    Passwd = 5,
    PasswdConfirm = 6,
};
