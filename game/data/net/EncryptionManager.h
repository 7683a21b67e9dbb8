#pragma once
// One text per file, enciphered, in the application's data folder (the purchase flow's
// receipt backup). The store knows nothing of what the text means.
//
// File layout, little-endian, exactly these four fields:
//   int32 N1 | N1 bytes: IV text (16 ASCII characters, their bytes are the AES IV)
//   int32 N2 | N2 bytes: Base64 (standard, padded) of the AES-256-CBC/PKCS7 cipher text
// The key ("encryptKey", 32 characters) and the IV alphabet ("passwordChars") are
// settings, never part of the code.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <string_view>

class EncryptionManager : public engine::Behaviour {
public:
    struct Enciphered {
        std::string iv;      // the IV text
        std::string cipher;  // Base64 or raw cipher bytes, by the call
    };

    static constexpr int EncryptPasswordCount = 16;

    static EncryptionManager* GetInstance();

    // Enciphers json and replaces the file at savePath atomically (a crash leaves the
    // old file or the new one). False, with the reason logged, when nothing was written.
    bool savaData(const std::string& json, const std::string& savePath);
    // The text in the file. A missing file is created holding the empty text; a damaged
    // one (cut short, garbled, not readable under the key) is moved aside with a log
    // line and replaced the same way; both read as "".
    std::string getData(const std::string& getPath);

    static std::optional<Enciphered> EncryptAesBase64(std::string_view json);
    static std::optional<std::string> DecryptAesBase64(std::string_view base64, std::string_view iv);
    static std::optional<Enciphered> EncryptAes(std::string_view src);
    static std::optional<std::string> DecryptAes(std::string_view src, std::string_view iv);
    // count characters of PasswordChars picked by the strong random source; empty when
    // the settings hold no alphabet.
    static std::string CreatePassword(int count);

    // The file bytes for an IV text and a Base64 cipher text, and back.
    static std::string Pack(const Enciphered& data);
    static std::optional<Enciphered> Unpack(std::string_view bytes);

    static std::string EncryptKey();
    static std::string PasswordChars();
    static int PasswordCharsLength() { return static_cast<int>(PasswordChars().size()); }

private:
    static inline engine::Ref<EncryptionManager> _instance;
};
