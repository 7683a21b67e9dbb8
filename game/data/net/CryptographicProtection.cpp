#include "game/data/net/CryptographicProtection.h"

#include "engine/storage/Prefs.h"
#include "game/data/net/LocalData.h"

bool CryptographicProtection::IsUserCreated() { return LocalData::IsUserCreated(); }

void CryptographicProtection::CreateUser(int64_t userId, const std::string& cryptedUserId) {
    engine::Prefs::SetString("userId", std::to_string(userId));
    engine::Prefs::SetString("crypt", cryptedUserId);
    engine::Prefs::Save();
}
