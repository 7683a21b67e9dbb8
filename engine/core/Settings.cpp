#include "engine/core/Settings.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

nlohmann::json& Root() {
    static nlohmann::json j = nlohmann::json::object();
    return j;
}

void Merge(nlohmann::json& into, const nlohmann::json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object()) Merge(into[it.key()], *it);
        else into[it.key()] = *it;
    }
}

bool ReadJson(const std::string& file, nlohmann::json& out, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read settings file " + file;
        return false;
    }
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        if (error) *error = "settings file is not a JSON object: " + file;
        return false;
    }
    return true;
}

}  // namespace

bool Settings::Load(const std::string& defaultsDir, const std::string& userFile, std::string* error) {
    Clear();
    namespace fs = std::filesystem;
    nlohmann::json defaults;
    if (!ReadJson((fs::path(defaultsDir) / "lumora.json").string(), defaults, error)) return false;
    auto includes = defaults.value("include", nlohmann::json::array());
    defaults.erase("include");
    Merge(Root(), defaults);
    for (auto& inc : includes) {
        if (!inc.is_string()) continue;
        nlohmann::json j;
        std::string file = (fs::path(defaultsDir) / inc.get<std::string>()).string();
        if (!ReadJson(file, j, error)) return false;
        j.erase("_comment");
        Merge(Root(), j);
    }
    if (!userFile.empty()) {
        nlohmann::json j;
        if (!ReadJson(userFile, j, error)) return false;
        Merge(Root(), j);
    }
    return true;
}

void Settings::LoadFromJson(nlohmann::json j) {
    Clear();
    Merge(Root(), j);
}

const nlohmann::json* Settings::Find(const std::string& path) {
    const nlohmann::json* cur = &Root();
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(key);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

std::string Settings::GetString(const std::string& path, const std::string& def) {
    auto* j = Find(path);
    return j && j->is_string() ? j->get<std::string>() : def;
}

int Settings::GetInt(const std::string& path, int def) {
    auto* j = Find(path);
    return j && j->is_number_integer() ? j->get<int>() : def;
}

bool Settings::GetBool(const std::string& path, bool def) {
    auto* j = Find(path);
    return j && j->is_boolean() ? j->get<bool>() : def;
}

void Settings::Set(const std::string& path, nlohmann::json value) {
    nlohmann::json* cur = &Root();
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            (*cur)[key] = std::move(value);
            return;
        }
        if (!(*cur)[key].is_object()) (*cur)[key] = nlohmann::json::object();
        cur = &(*cur)[key];
        start = dot + 1;
    }
}

const nlohmann::json& Settings::All() { return Root(); }

void Settings::Clear() { Root() = nlohmann::json::object(); }

}  // namespace engine
