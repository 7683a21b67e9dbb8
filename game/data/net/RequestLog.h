#pragma once
// What the request log and the debug recordings may show of a request or an answer:
// the JSON with every secret value masked (passwords, access tokens, receipts and their
// signatures, the request tokens), and header lists without the identity and
// credential values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RequestLog {
public:
    static constexpr const char* MASK = "<masked>";

    // A key whose value is never written: passwd*, *password*, *token*, *receipt*,
    // *signature*, *hash.
    static bool IsSecretKey(std::string_view key);
    // The JSON text with each secret value replaced by MASK at any depth; a text that is
    // not JSON, or nests too deep to walk, is reduced to its length.
    static std::string MaskSecrets(std::string_view json);
    // "App-Id" and "Authorization" are replaced by MASK.
    static std::vector<std::pair<std::string, std::string>> MaskHeaders(
        const std::vector<std::pair<std::string, std::string>>& header);
};
