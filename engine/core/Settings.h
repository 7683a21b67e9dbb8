#pragma once
// Settings: config/lumora.json (defaults, test servers only), the files it lists under
// "include", then the user's own file (--config or $LUMORA_CONFIG), merged key by key.
// Real servers' secrets live only in the user's file.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

class Settings {
public:
    // Loads the defaults folder's lumora.json and includes, then userFile when given.
    static bool Load(const std::string& defaultsDir, const std::string& userFile, std::string* error);
    static void LoadFromJson(nlohmann::json j);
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
