#pragma once
// Protected credential storage: one text under a name, encrypted at rest.
//
// The texts live in "<data folder>/credentials/store.bin" as AES-256-CBC cipher text with
// an HMAC-SHA-256 over it, under a random per-install key in "credentials/store.key";
// both files (and the folder) are readable by the user only. Every write replaces the
// store atomically. A store that is damaged, or whose key is gone, is never guessed at:
// reads give nothing (logged), and the next write sets it aside and starts afresh.
// Nothing here ever touches the plain key-value store. Values are never logged.
// Main thread only.
#include <optional>
#include <string>

namespace platform {

class CredentialStore {
public:
    // False (logged) without a data folder or when the store cannot be written.
    static bool Store(const std::string& name, const std::string& value);
    // Nothing when the name has no value, or the store cannot be read.
    static std::optional<std::string> Read(const std::string& name);
    static bool Has(const std::string& name) { return Read(name).has_value(); }
    // True when the name has no value afterwards.
    static bool Delete(const std::string& name);
    // Removes every stored text (the key stays).
    static bool DeleteAll();

    // The files, for inspection.
    static std::string folder();
    static std::string storePath();
    static std::string keyPath();
};

}  // namespace platform
