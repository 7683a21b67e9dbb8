/*
 * Keeps one text per file, enciphered, and reads it back. Saving runs the text through AES with a
 * fresh IV text, Base64, Pack and an atomic write; reading runs the same steps backwards and
 * treats a failure in them as a damaged file. The key and the IV alphabet are fetched from the
 * settings on each call and not kept in the object. Failures come up as nullopt to savaData and
 * getData, which log them with the path. getData answers "" both for an empty text and for a file
 * it could not read.
 */
#include "game/data/net/EncryptionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Random.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

LUMORA_REGISTER(EncryptionManager);

namespace {

constexpr size_t kKeyLength = 32;
constexpr size_t kIvLength = 16;

// Lowest byte first whatever the machine's own byte order; 16 is written as 10 00 00 00 in hex.
// The unsigned copy keeps the shifts clear of the sign bit.
void PutInt32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

bool GetInt32(std::string_view bytes, size_t& pos, std::int32_t& v) {
    // The size is tested first because bytes.size() - 4 would wrap to a huge number on a shorter
    // text.
    if (bytes.size() < 4 || pos > bytes.size() - 4) return false;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    pos += 4;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool GetField(std::string_view bytes, size_t& pos, std::string& out) {
    std::int32_t n = 0;
    // GetInt32 leaves pos no greater than the size, so the subtraction cannot wrap. A negative
    // length is refused before the cast, which would turn it into a huge one.
    if (!GetInt32(bytes, pos, n) || n < 0 || static_cast<size_t>(n) > bytes.size() - pos) return false;
    out.assign(bytes.substr(pos, static_cast<size_t>(n)));
    pos += static_cast<size_t>(n);
    return true;
}

std::optional<std::string> UsableKey() {
    std::string k = EncryptionManager::EncryptKey();
    // 32 bytes make an AES-256 key; other lengths are refused here before a cipher call.
    if (k.size() != kKeyLength) {
        engine::Log::Error("EncryptionManager: the settings hold no encryptKey of 32 characters");
        return std::nullopt;
    }
    return k;
}

}  // namespace

EncryptionManager* EncryptionManager::GetInstance() {
    if (!_instance) {
        engine::GameObject* go = engine::GameObject::Create("EncryptionManager");
        _instance = go->AddComponent<EncryptionManager>();
    }
    return _instance.get();
}

std::string EncryptionManager::EncryptKey() { return engine::Settings::GetString("encryptKey"); }

std::string EncryptionManager::PasswordChars() { return engine::Settings::GetString("passwordChars"); }

std::string EncryptionManager::CreatePassword(int count) {
    const std::string chars = PasswordChars();
    // One ASCII character is one byte, so 16 characters give the 16 bytes of an AES IV; picking
    // single bytes out of multi-byte characters would break the text.
    const bool ascii = std::all_of(chars.begin(), chars.end(), [](char c) { return c > 0x20 && c < 0x7f; });
    if (chars.empty() || !ascii) {
        engine::Log::Error("EncryptionManager: the settings hold no passwordChars of ASCII characters");
        return {};
    }
    std::string out;
    // A negative count reserves nothing and yields an empty text; cast directly it would ask for a
    // huge size.
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out.push_back(chars[static_cast<size_t>(engine::crypto::RandomInt(0, static_cast<int>(chars.size())))]);
    return out;
}

std::optional<EncryptionManager::Enciphered> EncryptionManager::EncryptAes(std::string_view src) {
    auto key = UsableKey();
    if (!key) return std::nullopt;
    std::string iv = CreatePassword(EncryptPasswordCount);
    // Catches the empty text that CreatePassword returns when there is no usable alphabet.
    if (iv.size() != kIvLength) return std::nullopt;
    auto cipher = engine::crypto::AesCbcEncrypt(engine::crypto::AsBytes(*key), engine::crypto::AsBytes(iv),
                                                engine::crypto::AsBytes(src));
    if (!cipher) return std::nullopt;
    return Enciphered{std::move(iv), engine::crypto::ToText(*cipher)};
}

std::optional<std::string> EncryptionManager::DecryptAes(std::string_view src, std::string_view iv) {
    auto key = UsableKey();
    if (!key || iv.size() != kIvLength) return std::nullopt;
    auto plain = engine::crypto::AesCbcDecrypt(engine::crypto::AsBytes(*key), engine::crypto::AsBytes(iv),
                                               engine::crypto::AsBytes(src));
    if (!plain) return std::nullopt;
    return engine::crypto::ToText(*plain);
}

std::optional<EncryptionManager::Enciphered> EncryptionManager::EncryptAesBase64(std::string_view json) {
    auto raw = EncryptAes(json);
    if (!raw) return std::nullopt;
    return Enciphered{std::move(raw->iv), engine::crypto::Base64Encode(std::string_view(raw->cipher))};
}

std::optional<std::string> EncryptionManager::DecryptAesBase64(std::string_view base64, std::string_view iv) {
    auto cipher = engine::crypto::Base64Decode(base64);
    if (!cipher) return std::nullopt;
    // PKCS7 says exactly where the text ends, so NUL bytes at either end are the text's
    // own and stay (files written before read the same: their padding never held NULs).
    return DecryptAes(engine::crypto::ToText(*cipher), iv);
}

std::string EncryptionManager::Pack(const Enciphered& data) {
    std::string out;
    // The 8 is the two length fields. For an empty text the cipher is one 16-byte padding block,
    // 24 characters in Base64, so the file is 8 + 16 + 24 = 48 bytes.
    out.reserve(8 + data.iv.size() + data.cipher.size());
    PutInt32(out, static_cast<std::int32_t>(data.iv.size()));
    out += data.iv;
    PutInt32(out, static_cast<std::int32_t>(data.cipher.size()));
    out += data.cipher;
    return out;
}

std::optional<EncryptionManager::Enciphered> EncryptionManager::Unpack(std::string_view bytes) {
    size_t pos = 0;
    Enciphered e;
    if (!GetField(bytes, pos, e.iv) || !GetField(bytes, pos, e.cipher)) return std::nullopt;
    return e;
}

bool EncryptionManager::savaData(const std::string& json, const std::string& savePath) {
    auto data = EncryptAesBase64(json);
    if (!data) {
        engine::Log::Error("EncryptionManager.savaData: cannot encipher for " + savePath);
        return false;
    }
    return engine::WriteFileAtomic(savePath, Pack(*data));
}

std::string EncryptionManager::getData(const std::string& getPath) {
    // Without a key nothing can be told about the file, so it is left as it is.
    if (!UsableKey()) return {};
    std::error_code ec;
    // An error from exists does not count as missing; otherwise a file that is there but could not
    // be looked up would be overwritten with the empty text.
    const bool exists = std::filesystem::exists(getPath, ec);
    if (!exists && !ec) {
        savaData("", getPath);
        return {};
    }
    auto bytes = engine::ReadFile(getPath);
    std::string why;
    if (!bytes) {
        why = "cannot be read";
    } else if (auto data = Unpack(*bytes)) {
        if (auto text = DecryptAesBase64(data->cipher, data->iv)) return *text;
        why = "does not decipher under the key";
    } else {
        why = "is cut short";
    }
    // Keep what is there (it may hold receipts not yet confirmed) and start afresh.
    std::string aside;
    if (engine::MoveAside(getPath, &aside))
        engine::Log::Error("EncryptionManager: " + getPath + " " + why + "; moved aside to " + aside);
    else
        engine::Log::Error("EncryptionManager: " + getPath + " " + why + " and could not be moved aside");
    // A new file is written only once the old one has a new name. If the move failed, the damaged
    // file stays in place and the next read meets it again.
    if (!aside.empty()) savaData("", getPath);
    return {};
}
