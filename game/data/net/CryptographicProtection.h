#pragma once
// The device's identity towards the server and the local account marker.
//
// Every request carries the "App-Id" header: the device identifier (a GUID made once and
// kept in the key-value store) enciphered under one of the key pairs shared with the
// server, a salted digest of it and a few device facts. The key pairs and the salt are
// settings ("appIdKeys", "hashKeyAppId"), never part of the code; the header value is
// never written to the log.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CryptographicProtection {
public:
    struct KeyParam {
        std::string indexKey;  // names the pair to the server
        std::string hashKey;   // the AES-128 key, used as its UTF-8 bytes
        KeyParam() = default;
        KeyParam(std::string i, std::string h) : indexKey(std::move(i)), hashKey(std::move(h)) {}
    };

    static constexpr int KeyPairCount = 16;
    static constexpr std::string_view _uuidKey = "uuid";

    // The key pairs and salt from the settings; empty (with one error line per call)
    // when the settings lack them or they do not have the shape the server shares.
    static std::vector<KeyParam> AppIdKeys();
    static std::string HashKeyAppId();

    // The "App-Id" header value; empty when the settings hold no usable key pairs.
    static std::string EncryptAppId();
    // The eight fields from the enciphered identity (four fields) and the device texts.
    static std::string ComposeAppId(std::string_view encryptedId, std::string_view osVersion,
                                    std::string_view applicationVersion, std::string_view operatingSystem,
                                    std::string_view deviceModel);
    // Cipher text, IV, salted digest and index key of the stored identifier, Base64 each,
    // joined by ","; the id argument is not used (the stored identifier is).
    static std::string EncryptId(std::string_view id, const std::vector<KeyParam>& keys, std::string_view hashKey);

    static std::string GetUUId();
    static void SetUUId(std::string_view uuid);
    static bool IsUUId();
    static void DeleteUUIdKey();

    // "2." followed by the operating-system text; made once per run.
    static std::string GetOSVersion();
    static std::string GetApplicationVersion();

    // A user account exists on this device ("userId" is not empty).
    static bool IsUserCreated();
    // Marks the account as created: "userId" gets a fresh enciphered identity (or ""
    // when userId is empty), "crypt" the server's public user id.
    static void CreateUser(std::string_view userId, std::string_view cryptId);
    static void CreateUser(int64_t userId, std::string_view cryptId);
    static void DeleteUser();

    static bool IsFinishConfirmAge();
    static void CreateFinishConfirmAge();
    static void SaveAgreement();
    static bool IsAgreementOk();
    static std::string GetCryptId();

    // Forgets the cached operating-system field (tests, start of a new run).
    static void ResetCache();

private:
    static inline std::optional<std::string> _osVersion;
};
