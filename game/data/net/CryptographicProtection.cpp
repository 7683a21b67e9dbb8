/*
 * Builds the App-Id header value and keeps the account, age and agreement marks in the preferences
 * store. EncryptAppId reads the key pairs and salt from the settings, EncryptId turns the stored
 * device identifier into four Base64 fields, and ComposeAppId appends four plain device fields.
 * CreateUser reuses EncryptId, so the account mark also depends on the settings being complete.
 * Missing or misshapen settings travel through as empty results, which end in an empty header
 * value. The operating-system text is cached in memory until ResetCache.
 */
#include "game/data/net/CryptographicProtection.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Guid.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/Random.h"
#include "engine/storage/Prefs.h"

#include <algorithm>

namespace {

constexpr const char* kUserIdKey = "userId";
constexpr const char* kCryptKey = "crypt";
constexpr const char* kConfirmAgeKey = "confirmAge";
constexpr const char* kAgreementKey = "agreement";
constexpr size_t kKeyTextLength = 16;

// Sixteen printable ASCII characters without spaces are exactly 16 bytes, the length of an AES-128
// key. The type is tested first because get_ref throws on a value that is not a string.
bool IsKeyText(const nlohmann::json& j) {
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    return s.size() == kKeyTextLength &&
           std::all_of(s.begin(), s.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

std::string WithoutParentheses(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '(' && c != ')') out.push_back(c);
    return out;
}

// A header value cannot carry line breaks or other control characters; a device text
// holding one would break the request, so they are left out.
std::string HeaderSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
    return out;
}

// Registers ResetCache with the engine once, however often the cache is refilled; without the flag
// each refill would add another hook.
void ResetHook() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::Engine::AddResetHook([] { CryptographicProtection::ResetCache(); });
}

}  // namespace

std::vector<CryptographicProtection::KeyParam> CryptographicProtection::AppIdKeys() {
    const nlohmann::json* j = engine::Settings::Find("appIdKeys");
    std::vector<KeyParam> keys;
    if (!j || !j->is_array() || j->size() != KeyPairCount) {
        engine::Log::Error("CryptographicProtection: the settings hold no appIdKeys (16 key pairs)");
        return keys;
    }
    for (const auto& pair : *j) {
        // value() throws on anything but an object, hence the order of the tests; a missing key
        // yields null, which IsKeyText rejects. One bad pair discards the whole list, so the
        // caller gets 16 pairs or none.
        if (!pair.is_object() || !IsKeyText(pair.value("indexKey", nlohmann::json())) ||
            !IsKeyText(pair.value("hashKey", nlohmann::json()))) {
            engine::Log::Error("CryptographicProtection: appIdKeys needs indexKey and hashKey of 16 ASCII characters");
            return {};
        }
        keys.emplace_back(pair["indexKey"].get<std::string>(), pair["hashKey"].get<std::string>());
    }
    return keys;
}

std::string CryptographicProtection::HashKeyAppId() {
    const nlohmann::json* j = engine::Settings::Find("hashKeyAppId");
    if (!j || !IsKeyText(*j)) {
        engine::Log::Error("CryptographicProtection: the settings hold no hashKeyAppId (16 ASCII characters)");
        return {};
    }
    return j->get<std::string>();
}

std::string CryptographicProtection::EncryptId(std::string_view, const std::vector<KeyParam>& keys,
                                               std::string_view hashKey) {
    // The keys are checked before GetUUId runs, so a call without usable settings does not create
    // and store an identifier.
    if (keys.empty() || hashKey.empty()) return {};
    const std::string uuid = GetUUId();
    const KeyParam& pair = keys[static_cast<size_t>(engine::crypto::RandomInt(0, static_cast<int>(keys.size())))];
    // A fresh IV per call makes the cipher text differ each time although the identifier stays the
    // same; the IV is sent along as the second field, since deciphering needs it.
    const engine::crypto::Bytes iv = engine::crypto::RandomBytes(16);
    auto cipher = engine::crypto::AesCbcEncrypt(engine::crypto::AsBytes(pair.hashKey), iv, engine::crypto::AsBytes(uuid));
    if (!cipher) {
        engine::Log::Error("CryptographicProtection: a key pair's hashKey is not an AES-128 key");
        return {};
    }
    // The salt goes after the identifier; swapping the two would change the digest.
    const std::string salted = uuid + std::string(hashKey);
    // Base64 holds no comma, so these four fields can be split apart again. The 16-byte IV becomes
    // 24 characters, the 64-byte digest 88 and the 16-character index key 24.
    return engine::crypto::Base64Encode(*cipher) + "," + engine::crypto::Base64Encode(iv) + "," +
           engine::crypto::Base64Encode(engine::crypto::Sha512(engine::crypto::AsBytes(salted))) + "," +
           engine::crypto::Base64Encode(std::string_view(pair.indexKey));
}

std::string CryptographicProtection::ComposeAppId(std::string_view encryptedId, std::string_view osVersion,
                                                  std::string_view applicationVersion,
                                                  std::string_view operatingSystem, std::string_view deviceModel) {
    // Fields 5 to 8 go out unescaped (a comma in them is the server's to sort out).
    std::string out(encryptedId);
    out += ',';
    out += HeaderSafe(osVersion);
    out += ',';
    out += HeaderSafe(applicationVersion);
    out += ',';
    // Parentheses go from this field and the next, but the osVersion field above keeps them: "X
    // 1.2 (34)" is sent here as "X 1.2 34".
    out += HeaderSafe(WithoutParentheses(operatingSystem));
    out += ',';
    out += HeaderSafe(WithoutParentheses(deviceModel));
    return out;
}

std::string CryptographicProtection::EncryptAppId() {
    const std::string id = EncryptId("", AppIdKeys(), HashKeyAppId());
    if (id.empty()) return {};
    return ComposeAppId(id, GetOSVersion(), GetApplicationVersion(), engine::Application::operatingSystem(),
                        engine::Application::deviceModel());
}

std::string CryptographicProtection::GetUUId() {
    std::string uuid = engine::Prefs::GetString(_uuidKey, "");
    // An empty stored text counts as no identifier, so after DeleteUUIdKey or SetUUId with "" the
    // next call makes and stores a new one.
    if (uuid.empty()) {
        uuid = engine::crypto::NewGuid();
        engine::Prefs::SetString(_uuidKey, uuid);
    }
    return uuid;
}

void CryptographicProtection::SetUUId(std::string_view uuid) { engine::Prefs::SetString(_uuidKey, uuid); }

bool CryptographicProtection::IsUUId() { return !engine::Prefs::GetString(_uuidKey, "").empty(); }

void CryptographicProtection::DeleteUUIdKey() { engine::Prefs::DeleteKey(_uuidKey); }

std::string CryptographicProtection::GetOSVersion() {
    if (!_osVersion) {
        ResetHook();
        _osVersion = "2." + engine::Application::operatingSystem();
        engine::Log::Info("osVersion:" + *_osVersion);
    }
    return *_osVersion;
}

std::string CryptographicProtection::GetApplicationVersion() { return engine::Application::version(); }

bool CryptographicProtection::IsUserCreated() { return !engine::Prefs::GetString(kUserIdKey, "").empty(); }

void CryptographicProtection::CreateUser(std::string_view userId, std::string_view cryptId) {
    // The marker is an enciphered identity, not the id itself: nothing reads it back.
    const std::string marker = userId.empty() ? std::string() : EncryptId(userId, AppIdKeys(), HashKeyAppId());
    if (!userId.empty() && marker.empty())
        engine::Log::Error("CryptographicProtection.CreateUser: no key pairs in the settings; the account is not marked");
    // An empty marker is written too, and IsUserCreated then answers false; this happens for an
    // empty userId and when enciphering failed. The crypt value is stored in either case.
    engine::Prefs::SetString(kUserIdKey, marker);
    engine::Prefs::SetString(kCryptKey, cryptId);
    engine::Prefs::Save();
}

void CryptographicProtection::CreateUser(int64_t userId, std::string_view cryptId) {
    CreateUser(std::to_string(userId), cryptId);
}

// Removes the marker alone; the device identifier and the crypt value stay.
void CryptographicProtection::DeleteUser() { engine::Prefs::DeleteKey(kUserIdKey); }

bool CryptographicProtection::IsFinishConfirmAge() { return !engine::Prefs::GetString(kConfirmAgeKey, "").empty(); }

void CryptographicProtection::CreateFinishConfirmAge() {
    engine::Prefs::SetString(kConfirmAgeKey, "1");
    engine::Prefs::Save();
}

void CryptographicProtection::SaveAgreement() {
    engine::Prefs::SetInt(kAgreementKey, 1);
    engine::Prefs::Save();
}

bool CryptographicProtection::IsAgreementOk() { return engine::Prefs::GetInt(kAgreementKey, 0) > 0; }

std::string CryptographicProtection::GetCryptId() { return engine::Prefs::GetString(kCryptKey, ""); }

void CryptographicProtection::ResetCache() { _osVersion.reset(); }
