/*
 * Builds one JSON tree of settings and answers dotted-path lookups in it. Load reads the defaults
 * file and then the user's, with LoadTree following each file's includes; each text passes through
 * Parse for depth and syntax, then MergeChecked lays it over the earlier ones and refuses a
 * changed type. The tree is assembled in a local and reaches Root, the shared static behind Find,
 * Set and the getters, only when all files succeed. Failures come back as false, with the reason
 * in error when that pointer is not null.
 */
#include "engine/core/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Includes may include further files; a cycle or a runaway chain stops here.
constexpr int kMaxIncludeDepth = 8;

// Built on first use, so other static initialisers can already call into Settings. It holds an
// object at all times, since Load, LoadFromJson and Clear put nothing else in it, and Set relies
// on that.
nlohmann::json& Root() {
    static nlohmann::json j = nlohmann::json::object();
    return j;
}

// Wording for error messages, as in "must be a number, not a text". Numbers are tested first
// because the library has three separate number types.
const char* TypeName(const nlohmann::json& j) {
    if (j.is_number()) return "a number";
    switch (j.type()) {
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::null: return "null";
        default: return "a value";
    }
}

// A whole number can stand where the default is a fraction, not the other way round.
bool SameKind(const nlohmann::json& def, const nlohmann::json& v) {
    // A null default gives no type to hold to, so it takes any value.
    if (def.is_null()) return true;
    // The parser stores 5 as unsigned and -5 as signed, so comparing type() would refuse one in
    // place of the other. A float with a fraction is refused: 5.5 truncates to 5, which differs.
    if (def.is_number_integer()) {
        if (v.is_number_integer()) return true;
        return v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>()));
    }
    if (def.is_number()) return v.is_number();
    return def.type() == v.type();
}

std::string TooDeep(const std::string& name) {
    return "settings file " + name + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

// Lays from over into, key by key. Unknown keys are copied in whole, objects on both sides are
// merged a level deeper, and anything else, lists included, is replaced. A refusal returns at once
// and leaves the keys merged so far in into, so a caller must not use the tree after false.
bool MergeAt(nlohmann::json& into, const nlohmann::json& from, const std::string& prefix, const std::string& name,
             int depth, std::string* error) {
    // Each level is a call: a file nested past the limit would run the stack out.
    if (depth > kMaxJsonDepth) {
        if (error) *error = TooDeep(name);
        return false;
    }
    for (auto it = from.begin(); it != from.end(); ++it) {
        // Only the error text uses the dotted path: port inside servers.A is reported as
        // "servers.A.port".
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        auto found = into.find(it.key());
        if (found == into.end()) {
            into[it.key()] = *it;
            continue;
        }
        if (!SameKind(*found, *it)) {
            if (error)
                *error = "settings file " + name + ": \"" + key + "\" must be " + TypeName(*found) + ", not " +
                         TypeName(*it);
            return false;
        }
        if (it->is_object() && found->is_object()) {
            if (!MergeAt(*found, *it, key, name, depth + 1, error)) return false;
        } else {
            *found = *it;
        }
    }
    return true;
}

bool ReadFile(const std::string& file, nlohmann::json& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    // On some platforms a directory opens as a stream without complaint, so it is tested for by
    // itself.
    if (!in || fs::is_directory(file)) {
        if (error) *error = "cannot read settings file " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Settings::Parse(ss.str(), file, out, error);
}

// Reads file, then the files its "include" list names (relative to its own folder), each
// over what came before.
bool LoadTree(const std::string& file, nlohmann::json& into, int depth, std::string* error) {
    nlohmann::json j;
    if (!ReadFile(file, j, error)) return false;
    j.erase("_comment");
    nlohmann::json list = nlohmann::json::array();
    if (auto inc = j.find("include"); inc != j.end()) {
        // A single name is wrapped and then handled like a list of one. The value is copied out
        // before the erase, which invalidates inc and keeps the key out of the merged settings.
        list = inc->is_string() ? nlohmann::json::array({*inc}) : *inc;
        j.erase(inc);
        if (!list.is_array()) {
            if (error) *error = "settings file " + file + ": \"include\" must be a list of file names";
            return false;
        }
        // The first file has depth 0, so a file at depth 8 is still read but may not include more.
        // Visited names are not remembered; this limit is what ends a cycle.
        if (depth >= kMaxIncludeDepth && !list.empty()) {
            if (error) *error = "settings file " + file + ": includes nest too deep (a cycle?)";
            return false;
        }
    }
    // Merged before its includes, so an included file wins over the one that names it and has its
    // types checked against it.
    if (!Settings::MergeChecked(into, j, file, error)) return false;
    for (auto& name : list) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            if (error) *error = "settings file " + file + ": \"include\" must be a list of file names";
            return false;
        }
        // In config/lumora.json the name servers/a.json becomes config/servers/a.json.
        fs::path p = fs::path(file).parent_path() / name.get<std::string>();
        if (!fs::exists(p)) {
            if (error) *error = "settings file " + file + " includes " + p.string() + ", which does not exist";
            return false;
        }
        if (!LoadTree(p.string(), into, depth + 1, error)) return false;
    }
    return true;
}

}  // namespace

bool Settings::Parse(const std::string& text, const std::string& name, nlohmann::json& out, std::string* error) {
    // Copying and merging a tree recurse per level, so depth is refused before parsing.
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        if (error) *error = TooDeep(name);
        return false;
    }
    // The parser's exception stays here: a bad file is a message, not a crash.
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, column = 1;
        const size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        if (error)
            *error = "settings file " + name + " is not valid JSON (line " + std::to_string(line) + ", column " +
                     std::to_string(column) + ")";
        return false;
    }
    if (!out.is_object()) {
        if (error) *error = "settings file " + name + " must hold a JSON object, not " + TypeName(out);
        return false;
    }
    return true;
}

bool Settings::MergeChecked(nlohmann::json& base, const nlohmann::json& over, const std::string& name,
                            std::string* error) {
    if (!base.is_object()) base = nlohmann::json::object();
    return MergeAt(base, over, "", name, 1, error);
}

bool Settings::Load(const std::string& defaultsDir, const std::string& userFile, std::string* error) {
    // Cleared first, so a failed load leaves the settings empty instead of keeping the previous
    // ones.
    Clear();
    nlohmann::json all = nlohmann::json::object();
    if (!LoadTree((fs::path(defaultsDir) / "lumora.json").string(), all, 0, error)) return false;
    // The user's file starts again at depth 0 but merges into the same tree, which holds its
    // values to the defaults' types.
    if (!userFile.empty() && !LoadTree(userFile, all, 0, error)) return false;
    Root() = std::move(all);
    return true;
}

// Takes the tree as given, without following includes or checking types. Anything but an object
// leaves the settings empty.
void Settings::LoadFromJson(nlohmann::json j) {
    Clear();
    if (j.is_object()) Root() = std::move(j);
}

// Walks one key per dot: "a.b.c" looks up a in the root, b in a, then c in b. A missing key, or a
// step into something that is not an object, gives null. The pointer leads into the shared tree,
// so do not hold it across Set, Clear or a load.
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

// The typed getters do not convert: a missing path or a value of another type gives def.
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

// No type is checked here, unlike in a merge. Setting a.b while a holds 5 drops the 5 and makes a
// an object.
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
        // A missing key is added by [] as null, which also fails is_object and so becomes an empty
        // object.
        if (!(*cur)[key].is_object()) (*cur)[key] = nlohmann::json::object();
        cur = &(*cur)[key];
        start = dot + 1;
    }
}

const nlohmann::json& Settings::All() { return Root(); }

void Settings::Clear() { Root() = nlohmann::json::object(); }

}  // namespace engine
