#include "game/framework/scenes/TransferAccount.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/credentials/CredentialStore.h"

bool TransferAccount::IsPasswdLengthOk(const std::string& passwd) {
    int chars = 0;
    for (unsigned char c : passwd) chars += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
    return chars >= PASSWD_MIN && chars <= PASSWD_MAX;
}

std::string TransferAccount::Mail() { return engine::Prefs::GetString(SAVE_TOKEN_MAIL, ""); }

void TransferAccount::SetMail(const std::string& mail) { engine::Prefs::SetString(SAVE_TOKEN_MAIL, mail); }

std::string TransferAccount::Password() {
    auto stored = platform::CredentialStore::Read(SAVE_TOKEN_PASS);
    if (engine::Prefs::HasKey(SAVE_TOKEN_PASS)) {
        // Written in the clear by an earlier version: it must not stay there, whether or
        // not the protected storage takes it (a newer protected value wins).
        std::string legacy = engine::Prefs::GetString(SAVE_TOKEN_PASS, "");
        engine::Prefs::DeleteKey(SAVE_TOKEN_PASS);
        engine::Prefs::Save();
        if (!stored && !legacy.empty()) {
            if (platform::CredentialStore::Store(SAVE_TOKEN_PASS, legacy))
                engine::Log::Info("TransferAccount: the transfer password was moved to the protected storage");
            else
                engine::Log::Warning("TransferAccount: the protected storage did not take the transfer password; "
                                     "it is kept for this run only");
            return legacy;
        }
    }
    return stored.value_or("");
}

bool TransferAccount::SetPassword(const std::string& passwd) {
    if (engine::Prefs::HasKey(SAVE_TOKEN_PASS)) engine::Prefs::DeleteKey(SAVE_TOKEN_PASS);
    if (passwd.empty()) return platform::CredentialStore::Delete(SAVE_TOKEN_PASS);
    if (platform::CredentialStore::Store(SAVE_TOKEN_PASS, passwd)) return true;
    // Never fall back to the plain store; make sure no older value is left either.
    platform::CredentialStore::Delete(SAVE_TOKEN_PASS);
    engine::Log::Warning("TransferAccount: the transfer password could not be kept on this device");
    return false;
}

void TransferAccount::WipeAllPreferences() {
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    if (!platform::CredentialStore::Delete(SAVE_TOKEN_PASS))
        engine::Log::Error("TransferAccount: the protected transfer password could not be deleted");
}
