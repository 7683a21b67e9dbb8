#pragma once
// The device's stored account and identity.
#include <cstdint>
#include <string>

class CryptographicProtection {
public:
    // A user account exists on this device.
    static bool IsUserCreated();
    // Stores the account the server created for this device.
    static void CreateUser(int64_t userId, const std::string& cryptedUserId);
};
