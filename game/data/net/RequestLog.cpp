/*
 * Turns JSON texts and header lists into copies for the log with secret values overwritten.
 * MaskSecrets checks the depth, parses, lets Mask rewrite the tree in place and prints it again,
 * while MaskHeaders works on a flat list by exact name. Both compare names in lower case, and the
 * caller's input is left untouched.
 */
#include "game/data/net/RequestLog.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace {

using Json = nlohmann::ordered_json;

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void Mask(Json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A secret key loses its whole value, object or array included, so nothing below it
            // needs a visit.
            if (RequestLog::IsSecretKey(it.key())) it.value() = RequestLog::MASK;
            else Mask(it.value());
        }
    } else if (j.is_array()) {
        for (auto& e : j) Mask(e);
    }
}

}  // namespace

bool RequestLog::IsSecretKey(std::string_view key) {
    const std::string k = Lower(key);
    auto has = [&](const char* part) { return k.find(part) != std::string::npos; };
    // Only the end of the key counts here: "fileHash" is masked, "hashtag" is not. The size test
    // keeps the subtraction from wrapping for keys under four characters.
    const bool endsWithHash = k.size() >= 4 && k.compare(k.size() - 4, 4, "hash") == 0;
    return has("passwd") || has("password") || has("token") || has("receipt") || has("signature") || endsWithHash;
}

std::string RequestLog::MaskSecrets(std::string_view json) {
    // Masking and printing walk the document recursively; a hostile depth would end the
    // process there.
    if (engine::JsonNestingDepth(json) > engine::kMaxJsonDepth) {
        engine::Log::Warningf("RequestLog: a body nested deeper than {} levels is not shown", engine::kMaxJsonDepth);
        return "<" + std::to_string(json.size()) + " bytes, nested too deep>";
    }
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) return "<" + std::to_string(json.size()) + " bytes, not JSON>";
    Mask(doc);
    // Invalid UTF-8 is replaced while printing, where the default handler would throw.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::pair<std::string, std::string>> RequestLog::MaskHeaders(
    const std::vector<std::pair<std::string, std::string>>& header) {
    auto out = header;
    for (auto& [name, value] : out) {
        const std::string n = Lower(name);
        if (n == "app-id" || n == "authorization") value = MASK;
    }
    return out;
}
