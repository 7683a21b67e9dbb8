#pragma once
// The mail transfer account kept on this device: the address as a plain preference, the
// password only in the protected credential storage. The password never goes to the log
// and is never shown; callers get it only to send it or to compare it.
#include <string>

class TransferAccount {
public:
    static constexpr const char* SAVE_TOKEN_MAIL = "Transfar_Mail";
    static constexpr const char* SAVE_TOKEN_PASS = "Transfar_Pass";
    // The password length the windows accept, in characters.
    static constexpr int PASSWD_MIN = 6;
    static constexpr int PASSWD_MAX = 12;
    static bool IsPasswdLengthOk(const std::string& passwd);

    // "" when none.
    static std::string Mail();
    static void SetMail(const std::string& mail);
    // "" when none. A password an earlier version left in the plain preferences is moved
    // into the protected storage (and deleted from the preferences) on the first read.
    static std::string Password();
    // An empty password forgets the stored one. False when the protected storage could not
    // keep it; the password is then not remembered anywhere (the player types it again).
    static bool SetPassword(const std::string& passwd);
    // Deletes every preference of this device and the protected password.
    static void WipeAllPreferences();
};
