#pragma once
// Settings: config/lumora.json (defaults, test servers only), the files it lists under
// "include", then the user's own file (--config or $LUMORA_CONFIG) and the files that one
// includes, merged key by key. Real servers' secrets live only in the user's file.
//
// A file that cannot be read, is not JSON (the error names its line and column), names an
// include that is missing, or gives a known key a value of another type than the default
// (a text where the defaults have a number, say) is refused with a one-line reason.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

class Settings {
public:
    // Loads the defaults folder's lumora.json and includes, then userFile when given.
    static bool Load(const std::string& defaultsDir, const std::string& userFile, std::string* error);
    static void LoadFromJson(nlohmann::json j);
    // One settings text as a file of that name would be read (a JSON object; the error
    // names the line of a syntax error). Nothing is stored.
    static bool Parse(const std::string& text, const std::string& name, nlohmann::json& out, std::string* error);
    // Merges over into base, refusing a value whose type differs from the one it replaces.
    static bool MergeChecked(nlohmann::json& base, const nlohmann::json& over, const std::string& name,
                             std::string* error);
    // Dotted paths: "servers.DebugServer.api".
    static const nlohmann::json* Find(const std::string& path);
    static std::string GetString(const std::string& path, const std::string& def = {});
    static int GetInt(const std::string& path, int def = 0);
    static bool GetBool(const std::string& path, bool def = false);
    static void Set(const std::string& path, nlohmann::json value);
    static const nlohmann::json& All();
    static void Clear();
};

}  // namespace engine
